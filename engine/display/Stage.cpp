#include "engine/display/Stage.h"

#include <cmath>

#include "engine/display/RenderTexture.h"

namespace eng {

Stage::Stage(double width, double height, std::uint32_t color) : width_(width), height_(height), color_(color) {
    markStage();
    enterFrameListeners_.reserve(512);  // a busy level's worth: play never grows it
}

void Stage::setSize(double width, double height) {
    // Setting the same size again sends no resize event.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    dispatchEventWith("resize");
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Children come first; the stage itself takes only points that none of them claimed.
    if (DisplayObject* hit = Container::hitTest(local)) return hit;
    return Rect{0, 0, width_, height_}.contains(local) ? this : nullptr;
}

Rect Stage::getBounds(const DisplayObject* target) const {
    // Uses the stage's own rectangle, whatever its children cover.
    return getTransformationMatrix(target).transformRect({0, 0, width_, height_});
}

Bitmap Stage::drawToBitmap() {
    int w = int(std::ceil(width_ - 1e-9)), h = int(std::ceil(height_ - 1e-9));
    RenderTexture rt(w, h, 1);
    if (!rt.valid()) return {};
    rt.clear(color_, 1);
    rt.draw(*this);
    Bitmap b = rt.toBitmap();
    for (int y = 0; y < b.height(); ++y)  // opaque, whatever blending left in alpha
        for (int x = 0; x < b.width(); ++x) b.pixels()[(std::size_t(y) * b.width() + x) * 4 + 3] = 255;
    return b;
}

namespace {
void collectEnterFrame(DisplayObject& o, std::vector<Ref<DisplayObject>>& out) {
    if (o.hasEnterFrameListener()) out.push_back(o.ref());
    if (Container* c = o.asContainer())
        for (auto& ch : c->children()) collectEnterFrame(*ch, out);
}
}  // namespace

void Stage::broadcastEnterFrame(double passedTime) {
    // The list is kept between frames (no heap once it has grown); a nested
    // broadcast, should a listener start one, takes a list of its own.
    std::vector<Ref<DisplayObject>> nested;
    std::vector<Ref<DisplayObject>>& listeners = broadcasting_ ? nested : enterFrameListeners_;
    const bool outer = !broadcasting_;
    broadcasting_ = true;
    collectEnterFrame(*this, listeners);
    EnterFrameEvent e(passedTime);
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        DisplayObject& o = *listeners[i];
        if (o.isDisposed() || o.stage() != this) continue;  // left meanwhile
        o.dispatch(e);
    }
    listeners.clear();
    if (outer) broadcasting_ = false;
}

}  // namespace eng
