#pragma once
// What the lobby's popups share: the dimmed stage, the box centred on it and
// the X at the stage's top right.
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/ui/Button.h"

namespace multiplayerlayout {

constexpr double BACKDROP_ALPHA = 0.5;
constexpr double CLOSE_MARGIN = 20;
// The art's size, for a box whose texture is missing.
constexpr double BOX_W = 600, BOX_H = 620;

// Black at half opacity over the stage; being touchable, it keeps touches
// from whatever lies below.
eng::Ref<eng::Quad> backdrop(eng::Container& host, double stageW, double stageH);
// "login/Box_A" centred on the stage, and its size.
eng::Ref<eng::Image> box(eng::Container& host, double stageW, double stageH);
double boxWidth(const eng::Image& box);
double boxHeight(const eng::Image& box);
// "buttons/x" at the stage's top right, named for the driver.
eng::Ref<eng::Button> closeButton(eng::Container& host, double stageW, const std::string& name);

}  // namespace multiplayerlayout
