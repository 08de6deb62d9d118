/*
 * Draws a bolt that stretches in as it enters the stage, carries it up by the frame's share of
 * SPEED, and puts a spark clip in its place on impact. After destroyShot the shot is inactive but
 * stays in its layer until the burst's "complete" listener removes it.
 */
#include "parts/game/shots/LaserShot.h"

#include "Config.h"
#include "am/Assets.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "utils/TovraClip.h"

LaserShot::LaserShot() : UserShotBase(LASER) {}

void LaserShot::setLook() {
    auto frames = Assets::getTextures("laser/newLaser");
    if (frames.empty()) return;
    look_ = TovraClip::create(frames, 25);
    look_->setPivotX(look_->width() / 2);
    look_->setLoop(false);  // once, then held on its last frame
    look_->play();
    look_->setScaleY(0);
    addChild(look_);
    eng::Juggler::main().tween(look_, STRETCH_S, "easeOut")->animate("scaleY", 1);
}

// Up is towards smaller y: with fDf at 20 the step is 0.8 * 20 = 16 px.
void LaserShot::moveShot() { stepTo(x(), y() - SPEED * Config::fDf); }

void LaserShot::destroyShot() {
    deactivate();
    if (look_) {
        removeChild(look_, true);
        look_.reset();
    }
    auto frames = Assets::getTextures("laser/hit/newLaserHit");
    // A second call during the burst leaves it running; without hit frames the base removes the
    // shot at once.
    if (frames.empty() || hit_) {
        if (!hit_) UserShotBase::destroyShot();
        return;
    }
    hit_ = TovraClip::create(frames, 25);
    hit_->setPivot(hit_->width() / 2, hit_->height() / 2);
    hit_->setLoop(false);
    addChild(hit_);
    // The layer has let go of the shot: the display list keeps it until the burst ends.
    eng::Weak<eng::DisplayObject> self = weakRef();
    hit_->on("complete",
             [self] {
                 if (auto shot = self.lock()) shot->removeFromParent(true);
             })
        .detach();
    hit_->play();
}
