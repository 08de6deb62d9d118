#pragma once
// The layers of the running game that other parts of the game provide: the
// background, HUD and hints, enemies, enemy projectiles, player shots,
// explosions, effects and falling items. GameMain holds one of each and calls exactly these operations, in the
// frame order and on the game events of its routing table. Each layer is a
// display container that owns its actors.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/display/Container.h"
#include "vo/Point.h"

class GBall;

// What blocks, enemies and projectiles test of one player shot.
class ShotView {
public:
    virtual ~ShotView() = default;
    virtual std::int32_t shotKind() const = 0;  // 1 laser, 2 missile, 3 guided missile
    virtual bool isActive() const = 0;
    // The step segment the hit tests check (posPt -> endPt).
    virtual Point shotPosPt() const = 0;
    virtual Point shotEndPt() const = 0;
    virtual Point shotPosition() const = 0;
    virtual void deactivateShot() = 0;
    virtual void detonateMissile(double x, double y, std::int32_t exploId) = 0;
};

// What blocks and enemies test of one explosion.
class ExplosionView {
public:
    virtual ~ExplosionView() = default;
    virtual Point exploCentre() const = 0;
    virtual double exploRadiusNow() const = 0;
};

class GBgLayer : public eng::Container {
public:
    virtual void setBg() = 0;
    virtual void bgUpdate() = 0;
};

class GameGUILayer : public eng::Container {
public:
    virtual void updateTopGuiComplete() = 0;
    virtual void updateSlider(double paddleX) = 0;
    virtual void updateTopGuiLives() = 0;
    virtual void updateTopGuiScore() = 0;
    virtual void updateShotsIcos() = 0;
    virtual void updateLaserCount() = 0;
    virtual void playShopBtnAnim() = 0;
    // The challenger line (challenge mode only); a HUD without one ignores it.
    virtual void updateChallengerData(const std::string&) {}
};

class GHintLayer : public eng::Container {
public:
    virtual void showHintTxt(int hintId) = 0;
};

class GShotsLayer : public eng::Container {
public:
    // emptyAmmo: the paid continue also empties every weapon stock.
    virtual void resetPt(bool emptyAmmo) = 0;
    virtual void uPt() = 0;
    // Fires every stocked weapon from each paddle x; true when a shot left.
    virtual bool createShot(double tapX, double tapY, const std::vector<double>& paddleXs) = 0;
    virtual std::size_t shotCount() const = 0;
    virtual ShotView& shotAt(std::size_t i) = 0;
    // [{x, y, type}] of the live shots, for the driver's state.
    virtual eng::Value describe() const = 0;
};

class GExplosionsLayer : public eng::Container {
public:
    virtual void resetPt() = 0;
    virtual void uPt() = 0;
    // From Config.exploTempID / exploTempPoint.
    virtual void createExplosion() = 0;
    virtual std::size_t explosionCount() const = 0;
    virtual ExplosionView& explosionAt(std::size_t i) = 0;
    // Keeps at least these many block and rocket explosions ready, so that play makes none.
    virtual void prepare(std::size_t /*blockExplosions*/, std::size_t /*rocketExplosions*/) {}
};

class GEffectsLayer : public eng::Container {
public:
    // From Config.effectTempID / effectTempX / effectTempY.
    virtual void playEffect() = 0;
    // Keeps at least `count` effects of that id ready, so that play makes none.
    virtual void prepare(std::int32_t /*effectId*/, std::size_t /*count*/) {}
};

// The things a frame's hit tests look at: the balls, the shots, the explosions.
struct HitSources {
    const std::vector<eng::Weak<GBall>>& balls;
    GShotsLayer& shots;
    GExplosionsLayer& explosions;

    std::size_t shotCount() const { return shots.shotCount(); }
    ShotView& shotAt(std::size_t i) const { return shots.shotAt(i); }
    std::size_t explosionCount() const { return explosions.explosionCount(); }
    ExplosionView& explosionAt(std::size_t i) const { return explosions.explosionAt(i); }
};

// How many bombs and guided missiles may fly at once. (Lasers are made as
// they come: a new fire bolt takes a draw for its trail's name.)
struct ProjectileCounts {
    std::size_t bombs = 0, missiles = 0;
};

class GBombsLayer : public eng::Container {
public:
    // Keeps at least these many of each kind ready, so that play makes none.
    virtual void prepare(const ProjectileCounts& /*counts*/) {}
    virtual void resetPt() = 0;
    virtual void uPt(double paddleX, const HitSources& hits) = 0;
    virtual void createBomb() = 0;
    // kind "big" or "fire"; from Config.bombTempX / bombTempY.
    virtual eng::Ref<eng::DisplayObject> createLaser(const std::string& kind) = 0;
    virtual eng::Ref<eng::DisplayObject> createGuidedMissile() = 0;
    // [{x, y, type}] for the driver's state.
    virtual eng::Value describe() const = 0;
};

class GEnemiesLayer : public eng::Container {
public:
    virtual void resetPt() = 0;
    virtual void uPt(const HitSources& hits) = 0;
    virtual bool endCheck() = 0;
    virtual void rebuildEffect() = 0;
    virtual void idle() = 0;
    // The created beam / missile goes to the enemy in Config.currentEnemy.
    virtual void takeLaser(const eng::Ref<eng::DisplayObject>& laser) = 0;
    virtual void takeMissile(const eng::Ref<eng::DisplayObject>& missile) = 0;
    // [{x, y, kind}] for the driver's state.
    virtual eng::Value describe() const = 0;
    // Has the effects its enemies can play and the projectiles they can
    // fire made ahead.
    virtual void prepareFor(GEffectsLayer& /*effects*/, GBombsLayer& /*bombs*/) {}
};

class GBonusesLayer : public eng::Container {
public:
    // After the blocks' reset: hides the level's items in the new blocks.
    virtual void resetPt() = 0;
    // Returns a hint number to try, or 0.
    virtual int uPt(double paddleX) = 0;
    virtual bool endCheck() = 0;
    // From Config.bnsTempID / bnsTempX / bnsTempY.
    virtual void createBonus() = 0;
    // [{x, y, value}] for the driver's state.
    virtual eng::Value describe() const = 0;
};
