/*
 * Builds the HUD once from fixed offsets to the play field's edges, then only refreshes it: the
 * update methods read the current values from Config and User and write them into texts, stars,
 * gauges and the score bar. Button taps leave as named events. The shop button has two movers that
 * must not overlap, the fly-in tween and the per-frame bob, and flyIn_ decides which one may place
 * it. The end of the fly-in hands over to the bob and adds a turning burst behind the button.
 */
#include "parts/game/GameGUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Config.h"
#include "Constantes.h"
#include "User.h"
#include "am/Assets.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "events/ButtonNames.h"
#include "events/Dispatch.h"
#include "helpers/SoundManager.h"

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr double BOTTOM_FRAME_H = 135;

// Rounds to the nearest whole number, halves away from zero: 12.5 gives "13". NaN and infinity
// give "0", since llround has no defined result for them.
std::string whole(double v) { return std::isfinite(v) ? std::to_string(std::llround(v)) : "0"; }

double fieldLeft() { return Config::padLeft; }
double fieldTop() { return Config::padTop; }
double fieldRight() { return Config::padLeft + Config::GAME_W; }
double fieldBottom() { return Config::padTop + Config::GAME_H; }

// A mirrored copy whose left edge lands on x.
eng::Ref<eng::Image> mirrored(const char* name, double x, double y) {
    auto img = eng::make<eng::Image>(Assets::getTexture(name));
    // The flip is about the picture's origin, so the picture extends leftwards from x. Given
    // fieldRight(), it lies inside the field's right edge.
    img->setScaleX(-1);
    img->setPosition(x, y);
    return img;
}

}  // namespace

GameGUI::StarBar GameGUI::starBar(double score, double total) {
    // Written as !(total > 0) so that a NaN total is caught together with zero and negative ones,
    // before the division.
    if (!(total > 0) || !std::isfinite(total) || !std::isfinite(score)) return {0, 0};
    const double ratio = score / total;
    // A score of 700 against 1000 gives 0.7, which is two stars and a fill of 0.7. A score of 1500
    // gives three stars, and the clamp below holds the fill at 1.
    const int stars = ratio >= 1 ? 3 : ratio >= 0.67 ? 2 : ratio >= 0.31 ? 1 : 0;
    return {std::clamp(ratio, 0.0, 1.0), stars};
}

void GameGUI::applyFixedReference(std::uint32_t level) {
    // A level without a fixed reference leaves the total as it was set elsewhere.
    if (auto fixed = Config::maxScoreOfLevel(level)) Config::lvlScoreTotal = *fixed;
}

GameGUI::GameGUI() {
    buildFrames();
    buildTop();
    buildCounters();
    buildButtons();
    // Texts over the pictures: the pictures, all of one atlas page, then go
    // out in one batch, and the texts of each font in the next.
    for (const auto& field : {score_, lives_, level_}) addChild(field);
    // addText has already made these fields children; adding them again moves them above the
    // pictures that were added after them.
    for (const auto& field : counters_) addChild(field);
    // With the setting off challenger_ stays null, which updateChallengerData checks for.
    if (Config::MULTIPLAYER) {
        challenger_ =
            addText(0, fieldTop() + 56, Config::stageW, 100, Constantes::MAINFRAME_FONT, 23, eng::HAlign::Center);
    }
}

GameGUI::~GameGUI() = default;

eng::Ref<eng::Image> GameGUI::addImage(const char* name, double x, double y) {
    auto img = eng::make<eng::Image>(Assets::getTexture(name));
    img->setPosition(x, y);
    addChild(img);
    return img;
}

eng::Ref<eng::TextField> GameGUI::addText(double x, double y, double w, double h, const char* font, double size,
                                          eng::HAlign align) {
    auto field = eng::make<eng::TextField>(w, h, "", font, size, WHITE);
    field->setHAlign(align);
    field->setTouchable(false);
    field->setPosition(x, y);
    addChild(field);
    return field;
}

void GameGUI::buildFrames() {
    addImage("mainSheet/bordersTop", fieldLeft(), fieldTop());
    addChild(mirrored("mainSheet/bordersTop", fieldRight(), fieldTop()));
    const double btmY = fieldBottom() - BOTTOM_FRAME_H;
    addImage("mainSheet/bordersBtm", fieldLeft(), btmY);
    addChild(mirrored("mainSheet/bordersBtm", fieldRight(), btmY));
    // Starts at the middle of the field, shifted left by SLDR_WH just as updateSlider shifts it
    // from the paddle's x.
    slider_ = addImage("mainSheet/padSlider", fieldLeft() + Config::GAME_W / 2.0 - SLDR_WH, btmY + 8);
    slider_->setTouchable(false);
}

void GameGUI::buildTop() {
    // Offsets in this method count from the field's top left corner. The bar's background must be
    // made before the fill and the stars, which take their positions from it.
    const double l = fieldLeft(), t = fieldTop();
    score_ = addText(l + 24, t + 6, 170, 40, "gameGuiFont", 33, eng::HAlign::Right);
    barBg_ = addImage("mainSheet/guiScoreBarBg", l + 24, t + 50);
    barFill_ = addImage("mainSheet/guiScoreBarFill", barBg_->x() + 4, barBg_->y() + 4);
    barFillW_ = barFill_->width();
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        stars_[i] = addImage("mainSheet/guiScoreBarStar", 0, 0);
        // With the pivot in its centre a star sits centred on its STAR_AT mark and on the bar's
        // middle height.
        stars_[i]->setPivot(stars_[i]->width() / 2, stars_[i]->height() / 2);
        stars_[i]->setPosition(barBg_->x() + STAR_AT[i], barBg_->y() + barBg_->height() / 2);
        stars_[i]->setVisible(false);
    }
    addImage("mainSheet/guiLifeIco", l + 214, t + 14);
    lives_ = addText(l + 250, t + 12, 70, 34, "gameGuiFont", 24, eng::HAlign::Left);
    // The width runs from 214 to 4 px short of the first gauge: 356 - 214 - 4 = 138, so the field
    // ends at 352.
    level_ = addText(l + 214, t + 50, METER_X - 214 - 4, 34, "gameGuiFont", 24, eng::HAlign::Left);
    for (std::size_t i = 0; i < meters_.size(); ++i) {
        meters_[i] = eng::make<ShotsMeter>(ShotsMeter::WEAPONS[i]);
        // The gauges' x offsets come to 356, 410, 464 and 518.
        meters_[i]->setPosition(l + METER_X + METER_PITCH * static_cast<double>(i), t + 20);
        addChild(meters_[i]);
    }
}

void GameGUI::buildCounters() {
    const double b = fieldBottom();
    // Clear of the frame's studs at both sides.
    const double inset = 30;
    // The right column subtracts the fields' width of 350 as well, so that its right-aligned texts
    // end 30 px inside the field's edge.
    const double leftX = fieldLeft() + inset, rightX = fieldRight() - inset - 350;
    counters_[0] = addText(leftX, b - 84, 350, 30, Constantes::MAINFRAME_FONT, 24, eng::HAlign::Left);
    counters_[1] = addText(leftX, b - 52, 350, 30, Constantes::MAINFRAME_FONT, 24, eng::HAlign::Left);
    counters_[2] = addText(rightX, b - 84, 350, 30, Constantes::MAINFRAME_FONT, 24, eng::HAlign::Right);
    counters_[3] = addText(rightX, b - 52, 350, 30, Constantes::MAINFRAME_FONT, 24, eng::HAlign::Right);
}

eng::Ref<eng::Button> GameGUI::addButton(const char* up, const char* down, const char* eventName,
                                         eng::Subscription& sub) {
    auto btn = eng::make<eng::Button>(Assets::getTexture(up), "", Assets::getTexture(down));
    btn->setName(eventName);
    btn->setPivot(btn->width() / 2, btn->height() / 2);
    addChild(btn);
    // The handler keeps this and the bare eventName pointer, so the name must outlive the button.
    // The subscription goes into a member that dispose resets.
    sub = btn->on("triggered", [this, eventName] {
        SoundManager::playClickSnd();
        events::raiseButton(this, eventName);
    });
    return btn;
}

void GameGUI::buildButtons() {
    const double t = fieldTop(), r = fieldRight();
    pauseBtn_ = addButton("mainSheet/pauseBtn_up", "mainSheet/pauseBtn_dn", btn::GuiPauseClick, pauseSub_);
    pauseBtn_->setPosition(r - 52, t + 46);
    shopBtn_ = addButton("mainSheet/gameShopBtn_up", "mainSheet/gameShopBtn_dn", btn::GuiShopClick, shopSub_);
    // The rest position is kept because the fly-in ends there, the bob swings around its y and the
    // burst is centred on it.
    shopRestX_ = r - 140;
    shopRestY_ = t + 46;
    shopBtn_->setPosition(shopRestX_, shopRestY_);
}

void GameGUI::updateTopGuiComplete() {
    updateTopGuiScore();
    updateTopGuiLives();
    updateTopGuiLevel();
    updateShotsIcos();
}

void GameGUI::updateTopGuiScore() {
    // Must come before starBar, which measures the score against this total.
    applyFixedReference(User::currentLevel);
    score_->setText(whole(Config::lvlScore));
    const StarBar bar = starBar(Config::lvlScore, Config::lvlScoreTotal);
    barFill_->setScaleX(bar.fill);
    for (std::size_t i = 0; i < stars_.size(); ++i) stars_[i]->setVisible(static_cast<int>(i) < bar.stars);
}

void GameGUI::updateTopGuiLives() { lives_->setText(std::string(1, 'x').append(whole(Config::lives))); }

void GameGUI::updateTopGuiLevel() { level_->setText("LEVEL " + std::to_string(User::currentLevel)); }

void GameGUI::updateShotsIcos() {
    for (auto& m : meters_) m->updateMtr();
    updateLaserCount();
}

void GameGUI::updateLaserCount() {
    setCount(*counters_[0], "LASER : ", User::shotSingle);
    setCount(*counters_[1], "DOUBLE LASER : ", User::shotDouble);
    setCount(*counters_[2], "MISSILE : ", User::shotMissile);
    setCount(*counters_[3], "GUIDED MISSILE : ", User::shotMisGuided);
}

// Written into one kept buffer: a count's update takes no heap.
void GameGUI::setCount(eng::TextField& field, const char* label, std::int64_t n) {
    countText_.assign(label);
    // The longest 64-bit value takes 20 characters with its sign, so to_chars always has room and
    // its error code needs no check.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    countText_.append(digits, end);
    field.setText(countText_);
}

void GameGUI::updateSlider(double paddleX) {
    slider_->setX(paddleX - SLDR_WH);
    // During the fly-in the tween owns the button's y, and a bob step would overwrite it. The
    // slider above follows the paddle regardless.
    if (flyIn_) return;
    // One step per running frame: the bob counts frames, not milliseconds.
    shopBtn_->setY(shopRestY_ + BOB_AMPLITUDE * std::sin(bobAngle_));
    // At 0.03 radians a frame one full swing takes about 209 frames.
    bobAngle_ += BOB_STEP;
}

void GameGUI::playShopBtnAnim() {
    // A replay during a running fly-in drops the old tween first, so that two tweens never pull at
    // the button and the old one's completion does not end the new flight.
    eng::Juggler::main().removeTweens(shopBtn_.get());
    flyIn_ = true;
    shopBtn_->setTouchable(false);
    shopBtn_->setScale(3);
    shopBtn_->setPosition(-500, fieldTop() + 200);
    auto tween = eng::Juggler::main().tween(shopBtn_, FLY_IN_S, "easeOut");
    tween->moveTo(shopRestX_, shopRestY_).scaleTo(1);
    // The juggler may hold the tween longer than the HUD lives, so the callback takes a weak
    // reference and does nothing once the HUD is gone.
    eng::Weak<eng::DisplayObject> self = weakRef();
    tween->onComplete = [self] {
        if (auto gui = std::static_pointer_cast<GameGUI>(self.lock())) gui->endFlyIn();
    };
}

void GameGUI::endFlyIn() {
    // The weak reference still locks while someone holds a disposed HUD, hence this second check.
    if (isDisposed()) return;
    // Made at the end of the first fly-in and kept; later ones only place it again, so there is
    // one burst and one enterFrame handler.
    if (!burst_) {
        burst_ = eng::make<eng::Image>(Assets::getTexture("White_Brust"));
        burst_->setPivot(burst_->width() / 2, burst_->height() / 2);
        burst_->setScale(0.4);
        burst_->setAlpha(0.4);
        burst_->setTouchable(false);
        burst_->setSnapsToPixels(true);  // a slow ambient turn: drawn anew only when a ray moves a pixel
        // Behind the button and the gauges, whose last one it reaches.
        addChildAt(burst_, getChildIndex(meters_.front().get()));
        // Turns on every display frame, also while the game is paused.
        burstSub_ = on("enterFrame", [this] { burst_->setRotation(burst_->rotation() + BURST_TURN); });
    }
    burst_->setPosition(shopRestX_, shopRestY_);
    shopBtn_->setTouchable(true);
    // The sine starts from 0, so the first bob step leaves the button where the tween put it,
    // without a jump.
    bobAngle_ = 0;
    flyIn_ = false;
}

void GameGUI::updateChallengerData(const std::string& text) {
    if (challenger_) challenger_->setText(text);
}

void GameGUI::dispose() {
    // Handlers and the button's tween go before the base class disposes the layer, so that no tap,
    // frame or tween step reaches the HUD afterwards.
    pauseSub_.reset();
    shopSub_.reset();
    burstSub_.reset();
    if (shopBtn_) eng::Juggler::main().removeTweens(shopBtn_.get());
    GameGUILayer::dispose();
}
