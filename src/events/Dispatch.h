#pragma once
// Raising the game's named events on the stage. The sender passes itself:
// the event goes to the stage it is connected to (the running app's stage
// when it passes null). A sender off the display list finds no listener and
// the event is dropped, as the controller expects.
#include <string_view>

#include "engine/display/DisplayObject.h"

namespace events {

// from's stage, or the running app's stage when from is null; may be null.
eng::DisplayObject* stageOf(const eng::DisplayObject* from);

void raiseButton(const eng::DisplayObject* from, std::string_view buttonName);
void raiseApp(const eng::DisplayObject* from, std::string_view eventName);
void raiseGame(const eng::DisplayObject* from, std::string_view eventName);

}  // namespace events
