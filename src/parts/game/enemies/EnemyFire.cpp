/*
 * Alternates between patrolling and a standing attack, with the state string deciding which branch
 * a move takes. The interval clock starts an attack and the shoot clip's end callback returns to
 * idle, while a separate count of moves picks the moment of the bolt. The enemy does not patrol
 * while it shoots.
 */
#include "parts/game/enemies/EnemyFire.h"

#include <cmath>

#include "Config.h"
#include "engine/core/Random.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "parts/game/enemies/EnemyLooks.h"

namespace {
constexpr double LOOK_X = 18, LOOK_SCALE = 0.6;
constexpr std::uint32_t LOOK_FPS = 10;
}  // namespace

EnemyFire::EnemyFire() : EnemyBase(8, 100, 150) {
    look_ = eng::make<eng::Container>();
    look_->setX(LOOK_X);
    anim_ = std::make_unique<Animation>(look_.get());
    auto clipOf = [this](const std::string& prefix) {
        auto c = ownClip(enemylooks::centredClip(enemylooks::frames(prefix), LOOK_FPS));
        // A prefix without frames gives null, so the clip is left out and the plays below ask
        // getClip first.
        if (c) c->setScale(LOOK_SCALE);
        return c;
    };
    if (auto idle = clipOf("aliens/fire/alienShooter02")) anim_->add("idle", idle);
    if (auto shoot = clipOf("aliens/fire/attack/alienShooter02attack")) {
        shoot->addEndCallback([this] { onShootEnd(); });
        anim_->add("shoot", shoot);
    }
    if (anim_->getClip("idle")) anim_->play("idle");
    auto holder = eng::make<eng::Container>();
    holder->addChild(look_);
    setLook(holder);
}

EnemyFire::~EnemyFire() = default;

void EnemyFire::setShipPts() { setHitBox(-37, -77, 70, 80); }

void EnemyFire::onShootEnd() {
    // Runs while the last frame shows; the switch detaches the shoot look,
    // so once per attack.
    if (state_ != "shoot") return;
    state_ = "idle";
    if (anim_->getClip("idle")) anim_->play("idle");
}

void EnemyFire::moveUpdate() {
    elapsed_ += Config::fDf;
    // The interval starts at 0, so the first move with a positive frame time begins an attack;
    // later ones wait 5000 to 10000 ms.
    if (elapsed_ > interval_) {
        interval_ = std::round(5000 + eng::Random::game().next() * 5000);
        elapsed_ = 0;
        shotTimer_ = 0;
        state_ = "shoot";
        if (anim_->getClip("shoot")) anim_->play("shoot");
    }
    if (state_ == "idle") {
        patrol(SPEED, dir_, enmW);
    } else if (state_ == "shoot") {
        // Tested before the increment, so the value 40 comes up on the 41st move of the attack,
        // and once per attack.
        if (shotTimer_ == FIRE_FRAME) {
            Config::bombTempX = static_cast<std::int32_t>(x() + 13);
            Config::bombTempY = static_cast<std::int32_t>(y() + 58);
            events::raiseGame(this, gameevt::CreateFireLaser);
        }
        ++shotTimer_;
    }
}
