#pragma once
// A particle emitter on the display list: one quad per particle, all in one
// batch, in the system's own space (its transform moves every particle;
// emitterX/Y only where new ones start). Advanced by a juggler or by hand.
// Never hit by touches.
#include <string>
#include <string_view>

#include "engine/animation/Animatable.h"
#include "engine/core/Ref.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Texture.h"
#include "engine/particles/ParticleEmitter.h"

namespace eng {

class ParticleSystem : public DisplayObject, public Animatable {
public:
    static constexpr double kForever = ParticleEmitter::kForever;

    // Null, with the reason in error (and a log line), for a malformed file.
    static Ref<ParticleSystem> fromXml(std::string_view xml, Ref<Texture> texture, std::string* error = nullptr);

    ParticleSystem(ParticleConfig config, Ref<Texture> texture);

    // Emit for that long (renews while emitting); start() uses the file's
    // duration when it has one, else emits until stopped.
    void start();
    void start(double seconds) { emitter_.start(seconds); }
    void stop(bool clear = false) { emitter_.stop(clear); }
    bool isEmitting() const { return emitter_.isEmitting(); }
    int numParticles() const { return emitter_.numParticles(); }

    double emitterX() const { return emitter_.emitterX; }
    double emitterY() const { return emitter_.emitterY; }
    void setEmitterX(double x) { emitter_.emitterX = x; }
    void setEmitterY(double y) { emitter_.emitterY = y; }
    // Run-time colours (components may exceed 1: they saturate when drawn).
    void setStartColor(ParticleColor c) { emitter_.startColor = c; }
    void setEndColor(ParticleColor c) { emitter_.endColor = c; }
    ParticleColor startColor() const { return emitter_.startColor; }
    ParticleColor endColor() const { return emitter_.endColor; }

    void advanceTime(double seconds) override;
    void render(Painter& painter) override;
    DisplayObject* hitTest(Point) override { return nullptr; }
    void dispose() override;

    const ParticleEmitter& emitter() const { return emitter_; }

protected:
    Rect localBounds() const override;

private:
    ParticleEmitter emitter_;
    Ref<Texture> texture_;
};

}  // namespace eng
