#pragma once
// The fire gunner (kind 8): patrols and, every 5000 to 10000 ms, plays its
// attack and drops one fire bolt on the attack's 41st game frame.
#include <memory>
#include <string>

#include "parts/game/enemies/EnemyBase.h"
#include "utils/Animation.h"

class EnemyFire : public EnemyBase {
public:
    static constexpr double SPEED = 0.15;
    static constexpr int FIRE_FRAME = 40;

    EnemyFire();
    ~EnemyFire() override;

    void moveUpdate() override;
    int moveDir() const { return dir_; }
    void moveDir(int d) { dir_ = d < 0 ? -1 : 1; }

    const std::string& state() const { return state_; }
    int shotTimer() const { return shotTimer_; }
    double shotInterval() const { return interval_; }

protected:
    void setShipPts() override;

private:
    void onShootEnd();

    eng::Ref<eng::Container> look_;
    std::unique_ptr<Animation> anim_;
    std::string state_ = "idle";
    int shotTimer_ = 0, dir_ = 1;
    double interval_ = 0, elapsed_ = 0;
};
