/*
 * Shows one-shot animations by id and recycles them. playEffect() takes a spare of the id or makes
 * one, and the callback set in makeEffect() puts it back in spare_ when it has played. prepare()
 * fills the same lists ahead of play.
 */
#include "parts/game/effects/GEffects.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "Config.h"
#include "am/Assets.h"
#include "engine/core/Log.h"
#include "parts/game/effects/EffectBase.h"
#include "utils/Spares.h"

std::optional<GEffects::Look> GEffects::lookOf(std::int32_t effectId) {
    switch (effectId) {
        case 1: return Look{"mainSheet/explosionPaddle", 155, 155};
        case 201: return Look{"enemiesSheet/e_1_ex", 52, 52};
        case 202: return Look{"enemiesSheet/e_2_ex", 55, 60};
        case 203: return Look{"enemiesSheet/e_3_ex", 6, 99};
        case 204: return Look{"enemiesSheet/e_4_ex", 47, 50};
        case 205: return Look{"enemiesSheet/e_5_ex", 30, 23};
        case 206: return Look{"enemiesSheet/e_6_ex", 51, 56};
        default: return std::nullopt;
    }
}

GEffects::GEffects() { setTouchable(false); }

eng::Ref<EffectBase> GEffects::makeEffect(std::int32_t id, const Look& look) {
    auto frames = Assets::getTextures(look.prefix);
    if (frames.empty()) return nullptr;  // atlas not loaded: nothing to show
    auto effect = eng::make<EffectBase>(std::move(frames), look.anchorX, look.anchorY, FPS);
    // The callback uses a bare this, so the weak reference tells it whether the layer still
    // exists; a strong one would make layer and effects keep each other alive.
    eng::Weak<eng::DisplayObject> self = ref();
    effect->onDone([this, self, id](const eng::Ref<EffectBase>& done) {
        if (!self.expired() && !isDisposed()) spare_[id].push_back(done);
    });
    return effect;
}

void GEffects::prepare(std::int32_t id, std::size_t count) {
    auto look = lookOf(id);
    if (!look) return;
    // (with room for every one of them back at once)
    stockSpares(spare_[id], count, [&] { return makeEffect(id, *look); });
    // and on the layer together with all the others
    std::size_t all = std::size_t(numChildren());
    // Effects on the layer and kept ones of every id are added up, since all of them could be
    // showing at once.
    for (const auto& [kind, kept] : spare_) all += kept.size();
    reserveChildren(all);
}

std::size_t GEffects::spares(std::int32_t id) const {
    // find() keeps a mere query from adding an empty list for the id, as operator[] would.
    auto it = spare_.find(id);
    return it == spare_.end() ? 0 : it->second.size();
}

void GEffects::playEffect() {
    const std::int32_t id = Config::effectTempID;
    auto look = lookOf(id);
    if (!look) {
        char line[48];  // no heap for a line that some enemies raise at every death
        const int n = std::snprintf(line, sizeof line, "Undefined eefect ID - %d", int(id));
        // snprintf returns the length the full text would need, or a negative value on failure, so
        // it is clamped to what the buffer holds.
        eng::debugOut(std::string_view(line, std::size_t(std::clamp(n, 0, int(sizeof line) - 1))));
        return;
    }
    eng::Ref<EffectBase> effect = takeSpare(spare_[id]);
    if (!effect) effect = makeEffect(id, *look);
    if (!effect) return;
    effect->setPosition(Config::effectTempX, Config::effectTempY);
    addChild(effect);
    effect->start();
}

void GEffects::dispose() {
    // Kept effects are not children of the layer, so the base dispose would not reach them.
    spare_.clear();
    GEffectsLayer::dispose();
}
