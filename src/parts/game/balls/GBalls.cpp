/*
 * Moves the balls each frame, takes out the lost ones and settles what a lost ball costs.
 * addBall() and removeBall() change balls_ and Config::ballsVec together, which keeps their order
 * equal. Held balls follow the paddle in uPt() until tryReleaseBalls() aims and frees them. The
 * power-ups work on the same list, with ball 0 as the model for new balls.
 */
#include "parts/game/balls/GBalls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Config.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "parts/game/GameLinks.h"

namespace {
// 18 degrees, the turn given to balls 1 and 2 from ball 0's bRot().
constexpr double SPREAD = std::numbers::pi / 10;
}

GBalls::GBalls() {
    setTouchable(false);
    balls_.reserve(3);
    Config::ballsVec.reserve(3);
}

void GBalls::resetPt() {
    for (auto& b : balls_) b->destroyItem();
    balls_.clear();
    Config::ballsVec.clear();
    addBall(true, Config::padLeft + Config::GAME_W / 2, Config::padY - Config::BALL_R);
}

// The ball has no velocity yet: a free one must be aimed by the caller, a held one is aimed on
// release.
void GBalls::addBall(bool padLocked, int sX, int sY) {
    auto ball = eng::make<GBall>(padLocked, sX, sY);
    addChild(ball);
    balls_.push_back(ball);
    Config::ballsVec.push_back(ball);
}

void GBalls::removeBall(std::size_t i) {
    // This reference keeps the ball alive after its slot is erased, so that it can still be
    // compared and torn down.
    eng::Ref<GBall> ball = balls_[i];
    balls_.erase(balls_.begin() + static_cast<std::ptrdiff_t>(i));
    auto& list = Config::ballsVec;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const eng::Weak<GBall>& w) { return w.expired() || w.lock() == ball; }),
               list.end());
    ball->destroyItem();
}

void GBalls::uPt(const std::vector<double>& padXV) {
    const double p0 = padXV.empty() ? Config::padLeft + Config::GAME_W / 2.0 : padXV.front();
    const double halfW = Config::paddleWidth / 2.0;
    // From the last to the first: a lost ball leaves the list inside the loop,
    // and the handlers of the events below may change it too.
    for (std::size_t k = balls_.size(); k-- > 0;) {
        if (k >= balls_.size()) continue;
        eng::Ref<GBall> ball = balls_[k];
        if (ball->padLocked) {
            // With a paddle 100 wide at 400, a held ball stays between 357 and 443. std::clamp
            // needs its lower bound not above the upper, so the paddle must be at least 14 wide.
            ball->setX(std::clamp(ball->x(), p0 + BLL_SNAP_PAD - halfW, p0 - BLL_SNAP_PAD + halfW));
            ball->setY(Config::padY - Config::BALL_R);
            continue;
        }
        ball->moveBall(padXV);
        // A ball counts as lost once it is more than 100 px below the paddle's line.
        if (ball->y() <= Config::padY + 100) continue;

        links::playBallFallSnd();
        // Losing a ball costs a life only if it is the last one, so the count is read before the
        // removal.
        if (balls_.size() == 1) {
            if (!Config::godmode && Config::lives > 0) Config::lives -= 1;
            events::raiseGame(this, gameevt::GuiUpdateLives);
            if (ball->isFireball()) events::raiseGame(this, gameevt::FireballCheck);
        }
        // The handlers just raised may have changed the list, so the ball is looked up again
        // instead of trusting k.
        auto at = std::find(balls_.begin(), balls_.end(), ball);
        if (at != balls_.end()) removeBall(static_cast<std::size_t>(at - balls_.begin()));
        // With no life left the layer stays empty.
        if (balls_.empty() && Config::lives >= 1) {
            addBall(true, static_cast<int>(p0), Config::padY - Config::BALL_R);
        }
    }
}

void GBalls::tryReleaseBalls(double padX) {
    if (balls_.empty() || !balls_[0]->padLocked) return;
    GBall& b0 = *balls_[0];
    b0.setHitAngle(padX);
    b0.padLocked = false;
    // Balls 1 and 2 exist only after a multi-ball; each is released if present.
    const double offsets[] = {0, SPREAD, -SPREAD};
    for (std::size_t i = 1; i < balls_.size() && i < 3; ++i) {
        balls_[i]->setBRot(b0.bRot() + offsets[i]);
        balls_[i]->padLocked = false;
    }
    links::playPlHitSnd();
}

void GBalls::activateBallsBonus() {
    if (balls_.empty()) return;  // the last ball fell in this very frame
    eng::Ref<GBall> b0 = balls_[0];
    int added = 0;
    while (balls_.size() < 3) {
        // Copies of a held ball are held too and wait at the paddle for the same release.
        addBall(b0->padLocked, static_cast<int>(b0->x()), static_cast<int>(b0->y()));
        ++added;
    }
    // With two balls in play only the new one, at index 2, is aimed; ball 1 keeps its course.
    if (added == 1) {
        balls_[2]->setBRot(b0->bRot() - SPREAD);
    } else if (added == 2) {
        balls_[1]->setBRot(b0->bRot() + SPREAD);
        balls_[2]->setBRot(b0->bRot() - SPREAD);
    }
    if (b0->isFireball()) {
        for (std::size_t i = 1; i < balls_.size(); ++i) balls_[i]->setFireball(true);
    }
}

void GBalls::activateFireballs() {
    for (std::size_t i = 0; i < balls_.size(); ++i) balls_[i]->setFireball(true);
}

void GBalls::stopParticles() {
    for (auto& b : balls_) b->stopParticles();
}
