/*
 * Waits for a stage before building its parts, since the cover and the centring need the stage's
 * size. Progress set earlier is held in ratio_ and applied when the bar is made.
 */
#include "display/NMXLoader.h"

#include <algorithm>
#include <cmath>

#include "Config.h"
#include "am/Embed.h"
#include "engine/display/Stage.h"

NMXLoader::NMXLoader() {
    setTouchable(false);
    added_ = on("addedToStage", [this] { build(); });
}

void NMXLoader::build() {
    // The cover is made on every build, so it marks the work as done when the view is added to a
    // stage again.
    if (cover_) return;
    eng::Stage* st = stage();
    const double w = st ? st->stageWidth() : Config::DESIGN_W;
    const double h = st ? st->stageHeight() : Config::DESIGN_H;
    cover_ = eng::make<eng::Quad>(w, h, 0xFFFFFF);
    addChild(cover_);
    if (auto tex = Embed::texture("preloaderBg")) {
        bg_ = eng::make<eng::Image>(tex);
        bg_->setPosition(std::round((w - tex->width()) / 2), std::round((h - tex->height()) / 2));
        addChild(bg_);
    }
    if (auto tex = Embed::texture("preloaderBar")) {
        bar_ = eng::make<eng::Image>(tex);
        // The bar sits at a fixed offset from the background's top left corner; without that
        // picture a centred origin stands in.
        const double bx = bg_ ? bg_->x() : std::round((w - tex->width()) / 2);
        const double by = bg_ ? bg_->y() : std::round(h / 2);
        bar_->setPosition(bx + 2, by + 465);
        bar_->setScaleX(ratio_);
        addChild(bar_);
    }
}

void NMXLoader::setRatio(double ratio) {
    // Out-of-range progress is held to the ends: 1.2 gives a full bar, not a stretched one.
    ratio_ = std::clamp(ratio, 0.0, 1.0);
    if (bar_) bar_->setScaleX(ratio_);
}
