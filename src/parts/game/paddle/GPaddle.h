#pragma once
// The player's paddle on the paddle line: eases to the goal a touch gives,
// widens for a while, shows a mount per stocked weapon, and after a hit
// hides, fades back and is invulnerable for 2000 ms.
#include <cstdint>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/app/Timers.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/events/Subscription.h"
#include "vo/Point.h"

class GPaddle : public eng::Container {
public:
    static constexpr int WIDE_W = 160;
    static constexpr std::int32_t GODMODE_MS = 2000;
    // The invulnerable paddle's glow.
    static constexpr std::uint32_t GLOW_COLOR = 0x00FFFF;
    static constexpr double GLOW_ALPHA = 1, GLOW_BLUR = 12;

    GPaddle();
    ~GPaddle() override;

    // The box a ball's step is tested against, for a paddle (or the ghost) centred
    // at x: 3 px past each end of the collision width, from 7 px above the paddle
    // line to 10 px below it, so a ball grazing an end still bounces.
    struct HitBox {
        Point topLeft, bottomRight;
    };
    static HitBox hitBox(double x);

    virtual void resetPt();
    void updateCanon();
    // newX is already clamped to the field; ease starts an eased move.
    void updateX(double newX, bool ease);
    virtual void uPaddle();
    void enlargePaddle(bool enlarge, bool playAnim = false);
    void disablePaddle();
    void godMode();
    void destroy();

    double goalX() const { return goal_; }
    bool snapped() const { return snapped_; }
    bool enlarged() const { return enlarged_; }
    // Kept in 64 bits: two shop widenings pass the 32-bit range.
    std::int64_t enlargeTimeLeft() const { return timeLeft_; }
    std::size_t pendingGodTimers() const;

protected:
    // Only the main paddle writes the shared collision width.
    virtual bool ownsPaddleWidth() const { return true; }
    void cancelTweens();
    eng::Ref<eng::Tween> fade_;

private:
    void buildLooks();
    eng::Ref<eng::Image> addLook(const char* name, double x, double y);
    void setGlow(bool on);
    void renewEngines();

    double goal_ = 0;
    bool snapped_ = true, enlarged_ = false;
    std::int64_t timeLeft_ = 0;
    eng::Ref<eng::Image> normal_, wide_, sideL_, sideR_, missile_, guided_, middle_;
    std::vector<eng::ScopedTimer> godTimers_;
    eng::Subscription addedSub_;
    bool built_ = false;
};
