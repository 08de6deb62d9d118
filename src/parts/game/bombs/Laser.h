#pragma once
// The look of the gunner's beam: two flickering rays, white along the
// middle and cyan along the sides, over a soft cyan glow, with a spark
// emitter at the far end. The animation clock advances it.
//
// The glow is a glow filter on a still copy of the rays: its blur is
// rendered once and cached, while the live rays above it flicker every tick.
#include "engine/animation/Animatable.h"
#include "engine/display/Container.h"
#include "engine/display/Quad.h"
#include "engine/display/filters/GlowFilter.h"

namespace eng {
class ParticleSystem;
}

class Laser : public eng::Container, public eng::Animatable {
public:
    // The beam's particle description and texture (compiled in).
    static constexpr const char* PARTICLE_XML = "LASER_PARTICLE_XML";
    static constexpr const char* PARTICLE_IMG = "LASER_PARTICLE_IMG";
    static constexpr double RAY_THICKNESS = 10;
    static constexpr std::uint32_t GLOW_COLOR = 0x00FFFF;
    static constexpr double GLOW_ALPHA = 1, GLOW_BLUR = 20, GLOW_RESOLUTION = 3;

    Laser();
    ~Laser() override;

    void setPosition(double startX, double startY, double endX, double endY);
    // Joins the animation clock and starts the end emitter; again after stop().
    void start();
    // Leaves the clock and clears the end emitter, ready to start again.
    void stop();
    // Leaves the clock and releases the end emitter; a second call does nothing.
    void destroy();
    void advanceTime(double seconds) override;
    void dispose() override;

    double length() const { return length_; }
    double angle() const { return angle_; }
    double rayThickness() const { return rays_[0]->quadHeight(); }
    // Times the glow's cache was rendered.
    int glowBuilds() const { return glowFilter_->rebuildCount(); }

private:
    void layout();
    // The pair of rays, shaded, added to parent.
    static void addRays(eng::Container& parent, eng::Ref<eng::Quad> (&rays)[2]);

    // The glow: a filtered copy of the rays that stays still.
    eng::Ref<eng::Container> glow_, glowBody_;
    eng::Ref<eng::GlowFilter> glowFilter_;
    eng::Ref<eng::Quad> glowRays_[2];
    // The live rays, turned to the beam's angle on every tick.
    eng::Ref<eng::Container> body_;
    eng::Ref<eng::Quad> rays_[2];
    eng::Ref<eng::ParticleSystem> end_;
    double startX_ = 0, startY_ = 0, dirX_ = 0, dirY_ = 0, angle_ = 0, length_ = 0;
    bool started_ = false, destroyed_ = false;
};
