/*
 * Climbs straight up behind a rocket clip that stretches in. Ending the shot raises no blast by
 * itself; that takes a call to detonateMissile.
 */
#include "parts/game/shots/MissileShot.h"

#include "Config.h"
#include "am/Assets.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "utils/TovraClip.h"

MissileShot::MissileShot() : UserShotBase(MISSILE) {}

eng::Ref<TovraClip> MissileShot::makeRocket() {
    auto frames = Assets::getTextures("mainSheet/rocketNormal");
    // Callers must accept null: the shot then flies without a picture.
    if (frames.empty()) return nullptr;
    auto rocket = TovraClip::create(frames);
    rocket->setPivotX(rocket->width() / 2);
    rocket->setScaleX(LOOK_SCALE);
    // Starts flat; the tween stretches it to the same 0.6 as its width.
    rocket->setScaleY(0);
    rocket->play();
    eng::Juggler::main().tween(rocket, STRETCH_S, "easeOut")->animate("scaleY", LOOK_SCALE);
    return rocket;
}

void MissileShot::setLook() {
    look_ = makeRocket();
    if (look_) addChild(look_);
}

void MissileShot::moveShot() { stepTo(x(), y() - SPEED * Config::fDf); }

void MissileShot::destroyShot() {
    if (look_) {
        look_->stop();
        removeChild(look_, true);
        look_.reset();
    }
    UserShotBase::destroyShot();
}
