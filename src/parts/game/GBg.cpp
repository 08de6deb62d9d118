#include "parts/game/GBg.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Config.h"
#include "User.h"
#include "am/Assets.h"
#include "utils/Utils.h"

namespace {

// The index is the theme number, and setBg adds 1 to it for the picture's name, so the order
// matters.
const std::array<GBg::Theme, 5> THEMES{{
    {"bgSts/1_planet", 197, 896, 304, 304, "bgSts/1_over", 0, 0},
    {"bgSts/2_planet", 202, 723, 239, 238.5, "bgSts/2_over", 0, 447},
    {"bgSts/3_planet", 392, 1110, 386.5, 386.5, "bgSts/3_over", 0, 168},
    {"bgSts/4_planet", 132, 503, 269.5, 269, "bgSts/4_over", 0, 185},
    {nullptr, 0, 0, 0, 0, nullptr, 0, 0},
}};

}  // namespace

// Levels count from 1 and the themes repeat: level 5 gives 4, level 6 gives 0 again.
int GBg::themeOf(std::uint32_t level) { return level == 0 ? 0 : static_cast<int>((level - 1) % 5); }

const GBg::Theme& GBg::themeTable(int theme) { return THEMES[static_cast<std::size_t>(std::clamp(theme, 0, 4))]; }

double GBg::coverScale(double stageW, double stageH) { return std::max({stageW / BG_W, stageH / BG_H, 1.0}); }

GBg::GBg() : art_(eng::make<eng::Container>()) {
    setTouchable(false);
    // The stage's own size, fractions kept: a whole-unit cut would leave a
    // sliver of the stage bare along its edge.
    const double w = Utils::screenW(), h = Utils::screenH(), s = coverScale(w, h);
    art_->setScale(s);
    art_->setPosition((w - BG_W * s) / 2, (h - BG_H * s) / 2);
    picture_ = eng::make<eng::Image>(Assets::getTexture("m1_bg"));
    art_->addChild(picture_);
    addChild(art_);
    // Side frames, unscaled, 3 px above the top wall.
    const double y = Config::topBorder - 3;
    auto left = eng::make<eng::Image>(Assets::getTexture("mainSheet/bordersMiddle"));
    left->setPosition(Config::padLeft, y);
    auto right = eng::make<eng::Image>(Assets::getTexture("mainSheet/bordersMiddle"));
    right->setScaleX(-1);
    right->setPosition(Config::padLeft + Config::GAME_W, y);
    addChild(left);
    addChild(right);
}

void GBg::setBg() {
    theme_ = themeOf(User::currentLevel);
    const Theme& t = themeTable(theme_);
    const std::string backdrop = std::string(1, 'm').append(std::to_string(theme_ + 1)).append("_bg");
    // Each theme's art has a page of its own: only the one shown is live.
    std::vector<std::string> art{backdrop};
    if (t.planet) art.insert(art.end(), {t.planet, t.overlay});
    Assets::getInstance().keepPagesFor(art);
    picture_->setTexture(Assets::getTexture(backdrop));
    picture_->readjustSize();
    if (planet_) art_->removeChild(planet_, true);
    if (overlay_) art_->removeChild(overlay_, true);
    planet_.reset();
    overlay_.reset();
    if (!t.planet) return;
    planet_ = eng::make<eng::Image>(Assets::getTexture(t.planet));
    planet_->setPivot(t.pivotX, t.pivotY);
    planet_->setPosition(t.planetX, t.planetY);
    planet_->setSnapsToPixels(true);  // it turns a pixel in several frames: drawn anew only when it has
    art_->addChild(planet_);
    overlay_ = eng::make<eng::Image>(Assets::getTexture(t.overlay));
    overlay_->setPosition(t.overlayX, t.overlayY);
    art_->addChild(overlay_);
}

void GBg::bgUpdate() {
    if (planet_) planet_->setRotation(planet_->rotation() + Config::fDf * TURN);
}
