#pragma once
// The effects layer: one-shot animations by id (the paddle's explosion, the
// enemies' destruction). Each effect removes itself once played; the layer
// keeps it for the next of its id, so that play makes no new ones.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "parts/game/GameLayers.h"
#include "parts/game/effects/EffectBase.h"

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
    void prepare(std::int32_t effectId, std::size_t count) override;
    void dispose() override;

    // Effects of that id kept for the next plays.
    std::size_t spares(std::int32_t effectId) const;

private:
    eng::Ref<EffectBase> makeEffect(std::int32_t id, const Look& look);

    // Played effects by id.
    std::map<std::int32_t, std::vector<eng::Ref<EffectBase>>> spare_;
};
