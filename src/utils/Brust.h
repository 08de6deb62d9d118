#pragma once
// The turning burst of rays behind a reward: two "White_Brust" images
// centred on one point, the faint one underneath turning one way and the
// opaque one on top turning the other, by a fixed step per display frame.
// Each owner keeps its own burst, so two on screen at once turn on their own
// and destroying one leaves the other alone.
#include "engine/core/Ref.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/events/Subscription.h"

class Brust {
public:
    static constexpr const char* TEXTURE = "White_Brust";
    // Radians per display frame, not scaled by time.
    static constexpr double BACK_TURN = 0.01;
    static constexpr double FRONT_TURN = -0.005;
    static constexpr double BACK_ALPHA = 0.5;

    Brust() = default;
    ~Brust() { destroy(); }
    // The frame handler holds this object's address.
    Brust(const Brust&) = delete;
    Brust& operator=(const Brust&) = delete;

    // Puts both images at (x, y) in the target and turns them on its frame
    // event. A burst already running is destroyed first. With a reach, the
    // turning images stay within that distance of (x, y) on both axes.
    void init(eng::Container& target, double x, double y, double reach = 0);
    // Stops turning, removes and disposes both images; safe to repeat.
    void destroy();

    bool active() const { return back_ != nullptr; }
    // The faint image underneath and the opaque one on top, or null.
    const eng::Ref<eng::Image>& back() const { return back_; }
    const eng::Ref<eng::Image>& front() const { return front_; }

private:
    void turn();

    eng::Ref<eng::Image> back_, front_;
    eng::Subscription frameSub_;
};
