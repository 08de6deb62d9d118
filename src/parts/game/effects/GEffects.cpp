#include "parts/game/effects/GEffects.h"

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

void GEffects::playEffect() {
    const std::int32_t id = Config::effectTempID;
    auto look = lookOf(id);
    if (!look) {
        eng::debugOut("Undefined eefect ID - " + std::to_string(id));
        return;
    }
    eng::Ref<EffectBase> effect = takeSpare(spare_[id]);
    if (!effect) {
        auto frames = Assets::getTextures(look->prefix);
        if (frames.empty()) return;  // atlas not loaded: nothing to show
        effect = eng::make<EffectBase>(std::move(frames), look->anchorX, look->anchorY, FPS);
        eng::Weak<eng::DisplayObject> self = ref();
        effect->onDone([this, self, id](const eng::Ref<EffectBase>& done) {
            if (!self.expired() && !isDisposed()) spare_[id].push_back(done);
        });
    }
    effect->setPosition(Config::effectTempX, Config::effectTempY);
    addChild(effect);
    effect->start();
}

void GEffects::dispose() {
    spare_.clear();
    GEffectsLayer::dispose();
}
