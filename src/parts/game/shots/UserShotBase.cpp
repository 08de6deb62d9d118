/*
 * Takes a shot from its arrival on the stage, where enterStage activates it once and then has the
 * subclass build its picture, through stepTo's moves to its removal.
 */
#include "parts/game/shots/UserShotBase.h"

#include "Config.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"

UserShotBase::UserShotBase(std::int32_t type) : shotType(type) {
    setTouchable(false);
    addedSub_ = on("addedToStage", [this] { enterStage(); });
}

void UserShotBase::enterStage() {
    if (entered_) return;
    entered_ = true;
    addedSub_.reset();
    active_ = true;
    posPt = endPt = {x(), y()};
    setLook();
}

void UserShotBase::stepTo(double nx, double ny) {
    setPosition(nx, ny);
    // Reads posPt before the next line overwrites it: a move from y 500 to 484 gives a segment
    // from 484 to 523.
    endPt = {nx, posPt.y + SEGMENT_TAIL};
    posPt = {nx, ny};
}

void UserShotBase::detonateMissile(double px, double py, std::int32_t exploId) {
    Config::exploTempID = exploId;
    Config::exploTempPoint = {px, py};
    events::raiseGame(this, gameevt::CreateExplosion);
}

void UserShotBase::destroyShot() {
    active_ = false;
    removeFromParent(true);
}
