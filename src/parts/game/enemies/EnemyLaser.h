#pragma once
// The laser gunner (kind 7): patrols, shakes while it gathers energy, then
// fires a vertical beam and ends it 150 game frames later.
#include <cstdint>
#include <memory>
#include <string>

#include "parts/game/bombs/EnLaser.h"
#include "parts/game/enemies/EnemyBase.h"
#include "utils/Animation.h"

class EnemyLaser : public EnemyBase {
public:
    static constexpr double SPEED = 0.15;
    static constexpr int SHAKE_COUNTS = 10;
    static constexpr int FIRE_FRAME = 30, IDLE_FRAME = 180;

    EnemyLaser();
    ~EnemyLaser() override;

    void activateEnm() override;
    void deactivateEnm() override;
    void moveUpdate() override;
    void destroyEnm() override;

    // Ends a shake or a shot at once (the paddle was hit).
    void setIdle();
    // The beam the running game made on "CreateLaser".
    void laser(const eng::Ref<EnLaser>& beam);
    eng::Ref<EnLaser> laser() const;
    int moveDir() const { return dir_; }
    void moveDir(int d) { dir_ = d < 0 ? -1 : 1; }

    const std::string& state() const { return state_; }
    int shakeCount() const { return shakeCount_; }
    int shotTimer() const { return shotTimer_; }
    double shotInterval() const { return interval_; }
    double shotElapsed() const { return elapsed_; }
    const std::string& emitterName() const { return gatherName_; }
    bool gathering() const { return gathering_; }

protected:
    void setShipPts() override;

private:
    void toIdle();
    void onShakeEnd();
    void stopGathering();
    void dropBeam();
    void playLook(const std::string& key);

    eng::Ref<eng::Container> look_;
    std::unique_ptr<Animation> anim_;
    std::string gatherName_;
    std::string state_;
    EnLaser::Flight beam_;
    int shakeCount_ = 0, shotTimer_ = 0, dir_ = 1;
    double interval_ = 0, elapsed_ = 0;
    bool gathering_ = false;
};
