#pragma once
// The player's shot layer: a tap fires every weapon that still has
// ammunition, from every paddle in play, and each firing weapon's stock falls
// by exactly one whatever the number of paddles. Shots move in running frames
// and end above the stage or once used up.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Value.h"
#include "parts/game/GameLayers.h"
#include "parts/game/shots/UserShotBase.h"

class GShots : public GShotsLayer {
public:
    static constexpr double DOUBLE_DX = 43, DOUBLE_DY = 11;
    static constexpr double GUIDED_DX = 32;
    // A guided missile needs a tap more than this far above the paddle line.
    static constexpr double GUIDED_MIN_RISE = 100;
    static constexpr double TOP_LIMIT = -50;

    GShots();

    bool createShot(double tapX, double tapY, const std::vector<double>& paddleXs) override;
    void uPt() override;
    // clear: the paid continue also empties all four stocks.
    void resetPt(bool clear = false) override;

    std::size_t shotCount() const override { return shotsVec_.size(); }
    ShotView& shotAt(std::size_t i) override { return *shotsVec_[i]; }
    const std::vector<eng::Ref<UserShotBase>>& shotsVec() const { return shotsVec_; }

    // [{x, y, type}] of the live shots, for the driver's state (projectiles).
    eng::Value describe() const override;

private:
    using MakeShots = std::function<void(double paddleX)>;
    // Fires one weapon when its stock allows; true when it fired.
    bool fire(std::int32_t& stock, const std::vector<double>& paddleXs, const MakeShots& make);
    void addShot(const eng::Ref<UserShotBase>& shot);

    eng::Ref<eng::Container> drawn_;
    std::vector<eng::Ref<UserShotBase>> shotsVec_;
};
