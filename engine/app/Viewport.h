#pragma once
// The full-screen viewport rule: the whole screen shows the stage, no
// letterbox. scale = min(screenW / designW, screenH / designH) and the stage
// is the screen divided by it (kept as doubles), so one side equals the
// design size and the other is at least as large.
namespace eng {

struct Viewport {
    double scale = 1;  // screen pixels per stage unit (contentScale)
    double stageWidth = 0, stageHeight = 0;

    static Viewport compute(double screenWidth, double screenHeight, double designWidth, double designHeight);
};

}  // namespace eng
