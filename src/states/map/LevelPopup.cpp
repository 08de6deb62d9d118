/*
 * Builds the popup of a level around its own origin, so its parts are placed by offsets from the
 * middle of the box. The constructor lays out the parts and starts the pulse, then open() puts the
 * middle on the screen and scales the whole up from 0.2. Taps on the two buttons are passed on to
 * onPlay and onClose. destroy() ends the tweens, subscriptions and callbacks, and should come
 * before the owner lets the popup go.
 */
#include "states/map/LevelPopup.h"

#include <string>

#include "Config.h"
#include "am/Assets.h"
#include "am/Embed.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/filters/CachedFilter.h"
#include "events/ButtonNames.h"
#include "parts/menus/MenuBtnBase.h"
#include "states/map/MapLayout.h"
#include "states/map/MapLooks.h"

namespace {
constexpr double BOX_W = 560, BOX_H = 420;  // the art's size, used when the picture is missing
constexpr double TOP_GAP = 50;
constexpr double STAR_PITCH = 120, STAR_Y = -20, STAR_RAISE = 20;
constexpr double PULSE_LOW = 1.3, PULSE_HIGH = 1.5, PULSE_TIME = 0.8;

// The pivot is the middle of the field, so callers position a label by its centre: size 48 gives a
// height of 76.8 and a pivot y of 38.4.
eng::Ref<eng::TextField> label(double width, const std::string& text, double size) {
    auto t = eng::make<eng::TextField>(width, size * 1.6, text, Embed::MainFrameFont, size, 0xFFFFFF);
    t->setPivot(width / 2, size * 0.8);
    t->setTouchable(false);
    return t;
}
}  // namespace

LevelPopup::LevelPopup(std::uint32_t level) : level_(level), stars_(maplayout::bestStars(level)) {
    setName("levelPopup");
    // A missing or empty entry reads as no stars from now on.
    if (level_ > 0 && stars_ == 0) Config::lvlStars.set(level_ - 1, 0);

    // Fallback size, replaced by the picture's own when it loads. The offsets below derive from
    // it, so the box must come first.
    double boxW = BOX_W;
    boxH_ = BOX_H;
    if (auto tex = Assets::getTexture("login/Box_B")) {
        box_ = eng::make<eng::Image>(tex);
        boxW = box_->width(), boxH_ = box_->height();
        box_->setPivot(boxW / 2, boxH_ / 2);
        addChild(box_);
    }
    title_ = label(boxW, "Level " + std::to_string(level_), 48);
    title_->setY(-boxH_ / 2 + 50);
    addChild(title_);
    addStars();
    score_ = label(boxW, "Your best score : " + maplayout::bestScoreText(level_), 28);
    score_->setY(boxH_ / 2 - 110);
    addChild(score_);

    play_ = eng::make<MenuBtnBase>("PLAY", "");
    play_->setPivot(play_->width() / 2, play_->height() / 2);
    // Centred on the bottom edge of the box, so its lower half hangs out below.
    play_->setPosition(0, boxH_ / 2);
    play_->setScale(PULSE_LOW);
    // One picture on the text page, face and label: the map's pointer lies
    // under it, on that page too, and the face's atlas between the two would
    // cost a draw call. Kept at the pulse's largest size.
    play_->setFilter(eng::make<eng::SnapshotFilter>(PULSE_HIGH));
    addChild(play_);
    auto pulse = eng::Juggler::main().tween(play_, PULSE_TIME, "easeInOutBack");
    pulse->scaleTo(PULSE_HIGH);
    // Zero means repeat without end, so only removing the tween stops the pulse.
    pulse->setRepeatCount(0);
    pulse->setReverse(true);
    // onPlay is looked up at the tap, so it may be set after construction; an empty one is
    // skipped.
    playSub_ = play_->on("triggered", [this] {
        if (onPlay) onPlay();
    });

    close_ = eng::make<eng::Button>(Assets::getTexture("buttons/x"));
    close_->setName(btn::MapPopupClose);
    close_->setPosition(boxW / 2 - close_->width(), -boxH_ / 2);
    addChild(close_);
    closeSub_ = close_->on("triggered", [this] {
        if (onClose) onClose();
    });
}

void LevelPopup::addStars() {
    auto tex = Assets::getTexture("levelComplete_star@4x");
    // Without the picture the array keeps its null entries, which starGrey() checks for.
    if (!tex) return;
    for (std::uint32_t k = 1; k <= 3; ++k) {
        auto star = eng::make<eng::Image>(tex);
        star->setPivot(star->width() / 2, star->height() / 2);
        // Star 1 stands at (-120, -20), star 2 at (0, -40), star 3 at (120, -20).
        star->setPosition((double(k) - 2) * STAR_PITCH, STAR_Y - (k == 2 ? STAR_RAISE : 0));
        star->setTouchable(false);
        // With 2 stars earned, only k = 3 satisfies 2 < k and turns grey.
        maplooks::grey(*star, stars_ < k);
        addChild(star);
        starImgs_[k - 1] = star;
    }
}

void LevelPopup::open(double screenW) {
    // At full scale the top edge lies TOP_GAP below the screen's: a box 420 high is centred at y
    // 260.
    setPosition(screenW / 2, TOP_GAP + boxH_ / 2);
    setScale(0.2);
    // shared_from_this() needs a shared pointer that already owns the popup, so open() can't be
    // called from the constructor.
    eng::Juggler::main().tween(std::static_pointer_cast<eng::DisplayObject>(shared_from_this()), 1.0)->scaleTo(1);
}

void LevelPopup::destroy() {
    auto& j = eng::Juggler::main();
    j.removeTweens(play_.get());
    j.removeTweens(this);
    playSub_.reset();
    closeSub_.reset();
    onPlay = onClose = nullptr;
}
