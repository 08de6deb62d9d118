#pragma once
// A headless stage laid out like the game's, a recorder of the game events
// raised on it, and stand-in textures for the frame sequences the layers
// play, so clip endings can be driven by the animation clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config.h"
#include "User.h"
#include "am/Assets.h"
#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "events/GameEvent.h"
#include "helpers/AssetsHolder.h"
#include "parts/game/NbxGame.h"

namespace wfx {

inline constexpr double FRAME_MS = 1000.0 / 60;

// A texture of a size without GPU memory.
inline eng::Ref<eng::Texture> texture(double w, double h) {
    auto page = eng::make<eng::TexturePage>(nullptr, static_cast<int>(w), static_cast<int>(h));
    return eng::make<eng::Texture>(page, eng::Rect{0, 0, w, h});
}

class WeaponsTest : public ::testing::Test {
protected:
    eng::Ref<eng::Stage> stage = eng::make<eng::Stage>(768, 1152);
    std::vector<std::string> events;
    eng::Subscription eventSub;
    std::vector<std::string> added;

    void SetUp() override {
        eng::Random::game().seed(1);
        Config::init();
        NbxGame::layOut(768, 1152);
        Config::resetGameVars();
        Config::lvlScore = Config::lvlScoreTotal = 0;
        Config::spdSlowVal = 1;
        Config::lives = 3;
        Config::fDf = FRAME_MS;
        User::shotSingle = User::shotDouble = User::shotMissile = User::shotMisGuided = 0;
        User::currentLevel = 1;
        User::gems = 0;
        eventSub = stage->on<GameEvent>(GameEvent::GAME_EVT, [this](GameEvent& e) { events.push_back(e.eventName); });
    }
    void TearDown() override {
        eng::Juggler::main().purge();
        for (const auto& name : added) Assets::getInstance().manager().removeTexture(name, false);
        AssetsHolder::clear();
    }

    // Frames prefix_0001 .. prefix_000n.
    void addFrames(const std::string& prefix, int n, double w = 40, double h = 40) {
        for (int i = 1; i <= n; ++i) {
            char suffix[8];
            std::snprintf(suffix, sizeof suffix, "_%04d", i);
            addTexture(prefix + suffix, w, h);
        }
    }
    void addTexture(const std::string& name, double w = 40, double h = 40) {
        Assets::getInstance().manager().addTexture(name, texture(w, h));
        added.push_back(name);
    }
    // The animation clock, as the display list drives it.
    void animate(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) eng::Juggler::main().advanceTime(1.0 / 60);
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name;
        return n;
    }
};

}  // namespace wfx
