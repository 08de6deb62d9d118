/*
 * Scrolls by moving a content layer behind a fixed clip rectangle. Jumps and eased scrolls both
 * end in place(), which stores the position, moves the layer and sends "scroll". The position is
 * taken as given, so callers keep it in range.
 */
#include "states/map/MapScrollView.h"

#include <algorithm>

#include "engine/animation/Juggler.h"

namespace {
constexpr const char* POSITION = "mapScrollPosition";

void registerPosition() {
    // The static's initialiser runs once, however many views are built.
    static const bool done = [] {
        eng::Tween::registerProperty(
            POSITION,
            [](eng::DisplayObject& o) {
                // The property is registered for display objects in general, so another type reads
                // as 0 and ignores writes.
                auto* v = dynamic_cast<MapScrollView*>(&o);
                return v ? v->verticalScrollPosition() : 0.0;
            },
            [](eng::DisplayObject& o, double y) {
                if (auto* v = dynamic_cast<MapScrollView*>(&o)) v->setVerticalScrollPosition(y);
            });
        return true;
    }();
    (void)done;
}
}  // namespace

MapScrollView::MapScrollView(double width, double height) : content_(eng::make<eng::Container>()), height_(height) {
    registerPosition();
    setClipRect(eng::Rect{0, 0, width, height});
    addChild(content_);
}

void MapScrollView::setPaddingTop(double p) {
    paddingTop_ = p;
    place(position_);
}

void MapScrollView::place(double y) {
    position_ = y;
    // With a top padding of 520, position 100 puts the layer at y = 420.
    content_->setY(paddingTop_ - y);
    dispatchEventWith("scroll");
}

void MapScrollView::setVerticalScrollPosition(double y) { place(y); }

double MapScrollView::maxVerticalScrollPosition() const {
    // Measured in the layer's own coordinates, so the current scroll offset does not count.
    const eng::Rect b = content_->getBounds(content_.get());
    const double contentH = std::max(0.0, b.y + b.height);
    return std::max(0.0, contentH + paddingTop_ + paddingBottom_ - height_);
}

void MapScrollView::scrollToPosition(double y, double seconds) {
    auto& j = eng::Juggler::main();
    // Otherwise the old tween and the new one would both write the position.
    if (scroll_) j.remove(scroll_.get());
    scroll_ = j.tween(std::static_pointer_cast<eng::DisplayObject>(shared_from_this()), seconds, "easeOut");
    scroll_->animate(POSITION, y);
}
