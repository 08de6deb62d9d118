#pragma once
// The enemy projectile layer: bombs, the laser gunner's beams, the fire
// gunner's bolts and the boss's guided missiles. It moves them once per game
// frame, takes a life when one reaches the paddle, drops those that leave the
// field, and lets balls and laser shots destroy guided missiles.
#include <string>
#include <vector>

#include "engine/app/Timers.h"
#include "parts/game/GameLayers.h"
#include "parts/game/bombs/EnBomb.h"
#include "parts/game/bombs/EnGuidedMissile.h"
#include "parts/game/bombs/EnLaser.h"

class GBombs : public GBombsLayer {
public:
    // A laser is harmless (and still) this long after its release.
    static constexpr double ARMING_MS = 300;

    GBombs();
    ~GBombs() override;

    void resetPt() override;
    void uPt(double paddleX, const HitSources& hits) override;
    // At Config::bombTempX / bombTempY.
    void createBomb() override;
    eng::Ref<eng::DisplayObject> createLaser(const std::string& kind) override;
    eng::Ref<eng::DisplayObject> createGuidedMissile() override;
    // Every projectile: [{x, y, type}], type "bomb", "big", "fire" or "guided".
    eng::Value describe() const override;
    void prepare(const ProjectileCounts& counts) override;
    void dispose() override;

    // The paddle's catch zone around padX, and the beam's (any height).
    static bool inPaddleZone(double px, double py, double padX);
    static bool inBeamZone(double beamX, double padX);
    static bool hasLeftField(double py);

    const std::vector<eng::Ref<EnBomb>>& bombs() const { return bombs_; }
    const std::vector<eng::Ref<EnLaser>>& armedLasers() const { return lasers_; }
    const std::vector<eng::Ref<EnGuidedMissile>>& missiles() const { return missiles_; }
    std::size_t pendingLasers() const { return pending_.size(); }

private:
    struct Pending {
        eng::Ref<EnLaser> laser;
        eng::ScopedTimer timer;
    };
    void arm(EnLaser* laser);
    void clearAll();
    template <class T>
    void paddleHit(std::vector<eng::Ref<T>>& list, const eng::Ref<T>& item);
    // A destroyed projectile waits to fly again as the next of its kind.
    void keep(const eng::Ref<EnBomb>& bomb) { spareBombs_.push_back(bomb); }
    void keep(const eng::Ref<EnGuidedMissile>& missile) { spareMissiles_.push_back(missile); }
    void keep(const eng::Ref<EnLaser>& laser) { (laser->isBig() ? spareBeams_ : spareBolts_).push_back(laser); }
    template <class T>
    bool fallingStep(std::vector<eng::Ref<T>>& list, const eng::Ref<T>& item, double padX);

    // One container per kind, so that each kind's looks, drawn from one
    // texture page, go out in one batch: bombs (game atlas), guided missiles
    // (collision-sprite atlas), fire bolts, then beams over everything.
    enum Group { Bombs, Missiles, Bolts, Beams, GROUPS };
    eng::Ref<eng::Container> groups_[GROUPS];
    std::vector<eng::Ref<EnBomb>> bombs_;
    std::vector<eng::Ref<EnBomb>> spareBombs_;  // destroyed ones, to fly again
    std::vector<eng::Ref<EnGuidedMissile>> spareMissiles_;
    std::vector<eng::Ref<EnLaser>> spareBeams_, spareBolts_;
    static constexpr std::size_t kLasersAhead = 64;
    std::vector<eng::Ref<EnLaser>> lasers_;
    std::vector<eng::Ref<EnGuidedMissile>> missiles_;
    std::vector<Pending> pending_;  // in firing order
};
