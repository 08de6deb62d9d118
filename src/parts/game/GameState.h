#pragma once
// The running game as the driver's `state` reports it: the members config,
// balls, paddle and blocks (and enemies, items, projectiles once their
// layers exist). The app's state provider merges them into its object.
#include "engine/core/Value.h"

// An object with those members; empty when no game runs.
eng::Value describeGame();
