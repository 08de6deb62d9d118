#pragma once
// The effects layer: one-shot animations by id (the paddle's explosion, the
// enemies' destruction). It keeps no list; each effect removes itself.
#include <cstdint>
#include <optional>
#include <string>

#include "parts/game/GameLayers.h"

class GEffects : public GEffectsLayer {
public:
    static constexpr double FPS = 15;

    struct Look {
        const char* prefix;
        double anchorX, anchorY;
    };
    // The frames and anchor of an effect id; none for an unknown id.
    static std::optional<Look> lookOf(std::int32_t effectId);

    GEffects();
    // From Config::effectTempID at (effectTempX, effectTempY).
    void playEffect() override;
};
