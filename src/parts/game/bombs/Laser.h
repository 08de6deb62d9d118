#pragma once
// The look of the gunner's beam: two flickering rays, white along the
// middle and cyan along the sides, over a soft cyan glow that is built once
// and never redrawn, with a spark emitter at the far end. The animation
// clock advances it.
#include "engine/animation/Animatable.h"
#include "engine/display/Container.h"
#include "engine/display/Quad.h"

namespace eng {
class ParticleSystem;
}

class Laser : public eng::Container, public eng::Animatable {
public:
    // The beam's particle description and texture (compiled in).
    static constexpr const char* PARTICLE_XML = "LASER_PARTICLE_XML";
    static constexpr const char* PARTICLE_IMG = "LASER_PARTICLE_IMG";
    static constexpr double RAY_THICKNESS = 10;
    static constexpr double GLOW_WIDTH = 20;

    Laser();
    ~Laser() override;

    void setPosition(double startX, double startY, double endX, double endY);
    // Joins the animation clock and starts the end emitter.
    void start();
    // Leaves the clock and releases the end emitter; a second call does nothing.
    void destroy();
    void advanceTime(double seconds) override;
    void dispose() override;

    double length() const { return length_; }
    double angle() const { return angle_; }
    double rayThickness() const { return rays_[0]->quadHeight(); }

private:
    void layout();

    eng::Ref<eng::Container> body_;
    eng::Ref<eng::Quad> glow_[2];
    eng::Ref<eng::Quad> rays_[2];
    eng::Ref<eng::ParticleSystem> end_;
    double startX_ = 0, startY_ = 0, dirX_ = 0, dirY_ = 0, angle_ = 0, length_ = 0;
    bool started_ = false, destroyed_ = false;
};
