#pragma once
// The game's members of the test driver's `state` answer.
#include "engine/core/Value.h"

// currentLevel, gems, socialPoints, the four weapon stocks and the progress arrays.
eng::Value describeUser();
// Every game member: user, menu, and the running game's config, balls, paddle...
void addGameReport(eng::Value& state);
