/*
 * Moves a map decoration in a random walk: step() nudges the speed on both axes, then moves the
 * clip unless that would take it out of its box. show() ties step() to the frame event, and
 * destroy() drops that tie, as the handler holds a bare this.
 */
#include "states/map/FloatingItem.h"

#include "engine/core/Random.h"

FloatingItem::FloatingItem(const std::vector<eng::Ref<eng::Texture>>& textures, double speedMultiplier, double limit)
    : TovraClip(textures, 10), multiplier_(speedMultiplier), limit_(limit) {
    stopAtFrame(1 + static_cast<std::uint32_t>(eng::Random::game().nextInt(static_cast<int>(totalFrames))));
    setSnapsToPixels(true);  // it drifts a fraction of a pixel a frame
}

eng::Ref<FloatingItem> FloatingItem::create(const std::vector<eng::Ref<eng::Texture>>& textures, double speedMultiplier,
                                            double limit) {
    auto item = eng::make<FloatingItem>(textures, speedMultiplier, limit);
    item->onCreated();
    return item;
}

void FloatingItem::show() {
    frameSub_ = on("enterFrame", [this] { step(); });
}

void FloatingItem::step() {
    // Read on the first step, so a position set after create() counts: x 100 with limit 8 gives 92
    // to 108.
    if (!boxFixed_) {
        boxFixed_ = true;
        minX_ = x() - limit_, maxX_ = x() + limit_;
        minY_ = y() - limit_, maxY_ = y() + limit_;
    }
    auto& rnd = eng::Random::game();
    // Taking off half centres the nudge: at multiplier 0.5 a draw of 0.5 adds nothing, 0.9 adds
    // 0.2.
    speedX_ += rnd.next() * multiplier_ - multiplier_ / 2;
    speedY_ += rnd.next() * multiplier_ - multiplier_ / 2;
    const double nx = x() + speedX_, ny = y() + speedY_;
    // The bounds are exclusive; a refused move also zeroes that axis's speed, so the clip doesn't
    // keep pushing at the edge.
    if (nx > minX_ && nx < maxX_) setX(nx);
    else speedX_ = 0;
    if (ny > minY_ && ny < maxY_) setY(ny);
    else speedY_ = 0;
}

void FloatingItem::destroy() {
    frameSub_.reset();
    stop();
}
