/*
 * Gives the display tree a fixed-size root that catches touches, can be drawn to a bitmap and
 * passes frame events to the objects listening for them.
 */
#include "engine/display/Stage.h"

#include <cmath>

#include "engine/display/RenderTexture.h"

namespace eng {

Stage::Stage(double width, double height, std::uint32_t color) : width_(width), height_(height), color_(color) {}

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
// Collects depth first, so a parent hears the event before its children.
void collectEnterFrame(const Ref<DisplayObject>& o, std::vector<Ref<DisplayObject>>& out) {
    if (o->hasListener("enterFrame")) out.push_back(o);
    if (auto* c = dynamic_cast<Container*>(o.get()))
        for (auto& ch : c->children()) collectEnterFrame(ch, out);
}
}  // namespace

void Stage::broadcastEnterFrame(double passedTime) {
    // Listeners may change the tree while the event goes round, so it runs over a list of
    // references gathered beforehand.
    std::vector<Ref<DisplayObject>> listeners;
    collectEnterFrame(ref(), listeners);
    EnterFrameEvent e(passedTime);
    for (auto& o : listeners) {
        if (o->isDisposed() || o->stage() != this) continue;  // left meanwhile
        o->dispatch(e);
    }
}

}  // namespace eng
