#pragma once
// The boss of levels 60 to 70: materialises for 120 game frames in a cloud
// of particles, floats about the upper field and launches guided missiles.
// Of kind 7 it can be destroyed; of kind 9 it cannot.
#include <cstdint>
#include <memory>
#include <string>

#include "parts/game/enemies/EnemyBase.h"
#include "utils/Animation.h"

class EnGuidedMissile;

class DrBrain : public EnemyBase {
public:
    static constexpr std::uint32_t SPAWNING_TIME = 120;
    static constexpr int W = 130, H = 180;

    explicit DrBrain(std::int32_t kind);
    ~DrBrain() override;

    void activateEnm() override;
    void deactivateEnm() override;
    void moveUpdate() override;
    void destroyEnm() override;

    void missile(const eng::Ref<EnGuidedMissile>& m) { missile_ = m; }
    eng::Ref<EnGuidedMissile> missile() const { return missile_.lock(); }

    const std::string& state() const { return state_; }
    double spawnCountdown() const { return countdown_; }
    Point velocity() const { return {vx_, vy_}; }
    Point destination() const { return dest_; }
    double shotInterval() const { return interval_; }
    bool spawnEmitterShown() const { return spawnShown_; }
    const std::string& emitterName() const { return spawnName_; }

protected:
    void setShipPts() override;

private:
    void fly();
    void spawnStep();
    void showSpawn(bool shown);

    eng::Ref<eng::Container> look_;
    std::unique_ptr<Animation> anim_;
    std::string spawnName_;
    std::string state_ = "spawn";
    eng::Weak<EnGuidedMissile> missile_;
    double countdown_ = SPAWNING_TIME;
    double vx_ = 0.15, vy_ = 0;
    Point dest_;
    double depth_;
    double interval_, elapsed_ = 0;
    bool spawnShown_ = false;
};
