#pragma once
// A round ammunition gauge: two copies of a half-disc fill, each seen only
// through its own half window and turned about the gauge's centre, so that
// the right half fills over the first half of the stock and the left half
// over the second.
#include <array>
#include <cstdint>

#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "vo/PowerUp.h"

class ShotsMeter : public eng::Container {
public:
    static constexpr double MTR_W = 50;
    static constexpr double DIMMED = 0.3;

    // How the gauge shows a fill f.
    struct Look {
        double alpha;
        bool firstShown;
        double firstTurn;
        bool secondShown;
        double secondTurn;
    };
    // stock / limit, clamped to [0, 1] (a loaded progression may hold more).
    static double fillOf(double stock, double limit);
    static Look lookOf(double fill);

    // The gauges from left to right; a gauge's place is its `mtrID`.
    static constexpr std::array<PowerUp, 4> WEAPONS = {PowerUp::Laser, PowerUp::DoubleLaser, PowerUp::Missile,
                                                       PowerUp::GuidedMissile};

    explicit ShotsMeter(PowerUp weapon);
    const PowerUp weapon;
    const int mtrID;

    void updateMtr();
    double fill() const { return fill_; }
    const eng::Ref<eng::Image>& firstFill() const { return first_; }
    const eng::Ref<eng::Image>& secondFill() const { return second_; }

    // The stock and limit of the gauge's weapon.
    double stock() const;
    double limit() const;

private:
    eng::Ref<eng::Image> addHalf(double windowX, double turn);

    eng::Ref<eng::Image> first_, second_;
    double fill_ = 0;
};
