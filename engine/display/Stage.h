#pragma once
// The root of the display list: its size is the stage size in stage units
// (at least the design size, see App), its colour fills the background.
#include <optional>

#include "engine/display/Bitmap.h"
#include "engine/display/Container.h"

namespace eng {

class Stage : public Container {
public:
    Stage(double width, double height, std::uint32_t color = 0x000000);

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    // Raises "resize" when the size changes.
    void setSize(double width, double height);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c) { color_ = c; }

    // Anything touchable under the point, else the stage itself (inside it).
    DisplayObject* hitTest(Point local) override;
    Rect getBounds(const DisplayObject* targetSpace) const override;

    // Renders the display list now into an opaque bitmap of ceil(stage size)
    // pixels at scale 1; empty without a renderer.
    Bitmap drawToBitmap();

    // "enterFrame" to every listener connected to the stage: the stage first,
    // then depth-first, parents before children (list taken at the start).
    void broadcastEnterFrame(double passedTime);

private:
    double width_, height_;
    std::uint32_t color_;
    std::vector<Ref<DisplayObject>> enterFrameListeners_;
    bool broadcasting_ = false;
};

}  // namespace eng
