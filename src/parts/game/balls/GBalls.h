#pragma once
// The ball layer: owns the balls; Config::ballsVec lists the same balls, in
// the same order, without owning them. Ball 0 is the one that is held and
// released, that new balls copy and that the ghost paddle follows.
#include <vector>

#include "engine/display/Container.h"
#include "parts/game/balls/GBall.h"

class GBalls : public eng::Container {
public:
    // Within this margin inside the paddle's ends a held ball stays.
    static constexpr int BLL_SNAP_PAD = 7;

    GBalls();

    // Drops every ball and puts one held ball on the field's centre.
    void resetPt();
    void addBall(bool padLocked, int sX, int sY);
    // One frame, from the last ball to the first; padXV[0] is the paddle.
    void uPt(const std::vector<double>& padXV);
    void tryReleaseBalls(double padX);
    // The multi-ball power-up.
    void activateBallsBonus();
    void activateFireballs();
    void stopParticles();

    std::size_t count() const { return balls_.size(); }
    const eng::Ref<GBall>& ballAt(std::size_t i) const { return balls_[i]; }

private:
    void removeBall(std::size_t i);
    std::vector<eng::Ref<GBall>> balls_;
};
