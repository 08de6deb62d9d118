/*
 * Moves and draws the paddle, and holds its timed states: widening, the fade back after a hit, and
 * invulnerability. Touches only set a goal through updateX(); uPaddle() then moves toward it once
 * per running frame and counts down the widening. Collision width and godmode live in Config,
 * shared with the rest of the game, while the images only mirror them. The images are built when
 * the paddle first reaches the stage, so code that touches them allows for null.
 */
#include "parts/game/paddle/GPaddle.h"

#include <cmath>
#include <string>

#include "Config.h"
#include "engine/animation/Juggler.h"
#include "engine/display/filters/GlowFilter.h"
#include "parts/game/GameLinks.h"

namespace {
// Kept as strings: renewed every frame, they must not be rebuilt each time.
const std::string LEFT_ENGINE = "game_left_engine";
const std::string RIGHT_ENGINE = "game_right_engine";
}  // namespace

// With a paddleWidth of 160 and x at 240 the box runs from 157 to 323.
GPaddle::HitBox GPaddle::hitBox(double x) {
    const double halfW = Config::paddleWidth / 2.0;
    return {{x - 3 - halfW, double(Config::padY) - 7}, {x + 3 + halfW, double(Config::padY) + 10}};
}

GPaddle::GPaddle() {
    setTouchable(false);
    addedSub_ = on("addedToStage", [this] {
        links::particlesAdd(LEFT_ENGINE, links::Emitter::PaddleEngine);
        links::particlesAdd(RIGHT_ENGINE, links::Emitter::PaddleEngine);
        Config::godmode = false;
        buildLooks();
    });
}

GPaddle::~GPaddle() { cancelTweens(); }

eng::Ref<eng::Image> GPaddle::addLook(const char* name, double lx, double ly) {
    auto tx = links::texture(name);
    if (!tx) return nullptr;
    auto img = eng::make<eng::Image>(tx);
    img->setPosition(lx, ly);
    addChild(img);
    return img;
}

void GPaddle::buildLooks() {
    // addedToStage can fire again when the paddle is put back on stage; the images must not be
    // added twice.
    if (built_) return;
    built_ = true;
    normal_ = addLook("mainSheet/paddleNormal", 0, -6);
    if (normal_) normal_->setPivotX(61);
    wide_ = addLook("mainSheet/paddleDouble", 0, -6);
    if (wide_) {
        wide_->setPivotX(81);
        // The paddle may have been widened before its images existed, so the current state is
        // applied here.
        wide_->setVisible(enlarged_);
        if (normal_) normal_->setVisible(!enlarged_);
    }
    sideL_ = addLook("mainSheet/laserSide", -47, 11);
    sideR_ = addLook("mainSheet/laserSide", 47, 11);
    if (sideR_) sideR_->setScaleX(-1);
    missile_ = addLook("mainSheet/paddleMissileLauncherNormal", -38, 1);
    guided_ = addLook("mainSheet/paddleMissileLauncherGuided", 7, 1);
    middle_ = addLook("mainSheet/laserMiddle", -14, -3);
    updateCanon();
}

void GPaddle::resetPt() {
    setPosition(Config::padLeft + Config::GAME_W / 2, Config::padY);
    updateCanon();
    setVisible(true);
    // The goal moves with the paddle, or the next uPaddle() would pull it back to the old one.
    goal_ = x();
    snapped_ = true;
    enlargePaddle(false);
}

void GPaddle::updateCanon() {
    auto show = [](const eng::Ref<eng::Image>& img, bool on) {
        if (img) img->setVisible(on);
    };
    show(middle_, links::shotSingle() > 0);
    show(sideL_, links::shotDouble() > 0);
    show(sideR_, links::shotDouble() > 0);
    show(missile_, links::shotMissile() > 0);
    show(guided_, links::shotMisGuided() > 0);
}

void GPaddle::updateX(double newX, bool ease) {
    goal_ = newX;
    // Without ease the flag is left alone: a resting paddle jumps to the goal on the next
    // uPaddle(), and one already easing goes on easing toward the new goal.
    if (ease) snapped_ = false;
}

void GPaddle::uPaddle() {
    if (enlarged_) {
        // Truncate the difference, not the frame time: 60 fps frames then take 17 ms each.
        timeLeft_ = static_cast<std::int64_t>(static_cast<double>(timeLeft_) - Config::fDf);
        if (timeLeft_ <= 0) enlargePaddle(false);
    }
    if (snapped_) {
        setX(goal_);
    } else {
        // Covers a quarter of the remaining distance per call: from 100 px away it moves 25, then
        // 18.75. Such steps never quite arrive, so below 0.5 px, less than 2 px from the goal, it
        // snaps.
        const double step = (goal_ - x()) * 0.25;
        if (std::abs(step) < 0.5) {
            snapped_ = true;
            setX(goal_);
        } else {
            setX(x() + step);
        }
    }
    // Comes after the move so that the engine flames sit at this frame's position.
    renewEngines();
}

void GPaddle::renewEngines() {
    const double w = width(), h = height();
    links::particlesStart(LEFT_ENGINE, x() - w / 2 + 30, y() + h - 10, 0.1);
    links::particlesStart(RIGHT_ENGINE, x() + w / 2 - 30, y() + h - 10, 0.1);
}

void GPaddle::enlargePaddle(bool enlarge, bool) {
    if (enlarge) {
        // Time adds up: a second widening during the first extends it, and the return below skips
        // the width and images, already set.
        timeLeft_ += Config::paddleEnlargeTime;
        if (enlarged_) return;
        enlarged_ = true;
        if (ownsPaddleWidth()) Config::paddleWidth = WIDE_W;
    } else {
        if (!enlarged_) return;
        enlarged_ = false;
        if (ownsPaddleWidth()) Config::paddleWidth = Config::INIT_PADDLE_W;
    }
    if (wide_) wide_->setVisible(enlarged_);
    if (normal_) normal_->setVisible(!enlarged_);
}

void GPaddle::cancelTweens() {
    if (fade_) {
        eng::Juggler::main().remove(fade_.get());
        fade_.reset();
    }
}

void GPaddle::disablePaddle() {
    // The paddle stays where it is while hidden (it goes on playing); only
    // its look goes and comes back.
    setVisible(false);
    setAlpha(0);
    cancelTweens();
    fade_ = eng::make<eng::Tween>(ref(), 0.2);
    fade_->setDelay(0.4);
    fade_->fadeTo(1);
    // The callback holds the paddle weakly, so a fade still waiting does not keep it alive.
    eng::Weak<DisplayObject> self = ref();
    fade_->onStart = [self] {
        // With no lives left the paddle stays hidden, although the fade still runs.
        if (auto p = self.lock(); p && Config::lives > 0) p->setVisible(true);
    };
    eng::Juggler::main().add(fade_);
    godMode();
}

void GPaddle::godMode() {
    Config::godmode = true;
    setGlow(true);
    // Each call has its own timer and the first to end clears the state.
    std::erase_if(godTimers_, [](const eng::ScopedTimer& t) { return !t.isPending(); });
    godTimers_.emplace_back(eng::Timers::main().setTimeout(GODMODE_MS, [this] {
        Config::godmode = false;
        setGlow(false);
    }));
}

std::size_t GPaddle::pendingGodTimers() const {
    std::size_t n = 0;
    for (auto& t : godTimers_) n += t.isPending() ? 1 : 0;
    return n;
}

void GPaddle::setGlow(bool on) {
    // A cyan glow around the whole paddle, mounts included, marks it invulnerable.
    if (on == (filter() != nullptr)) return;
    setFilter(on ? eng::make<eng::GlowFilter>(GLOW_COLOR, GLOW_ALPHA, GLOW_BLUR) : nullptr);
}

void GPaddle::destroy() {
    godTimers_.clear();
    cancelTweens();
    // The flag belongs to Config and outlives the paddle, so it is cleared here along with the
    // timers that would have done it.
    Config::godmode = false;
    links::particlesDispose(LEFT_ENGINE);
    links::particlesDispose(RIGHT_ENGINE);
}
