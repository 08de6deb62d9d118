#pragma once
// The map on a headless stage: plain textures of the art's sizes, a map
// description of 70 slots (ids 1..70 in order, level 1 at the bottom), 70
// minimal levels and a guest profile over an in-memory store.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Config.h"
#include "User.h"
#include "engine/animation/Juggler.h"
#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/app/Timers.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/Bitmap.h"
#include "engine/services/Services.h"
#include "engine/store/KeyValueStore.h"
#include "helpers/LevelsHolder.h"
#include "helpers/ParticlesManager.h"
#include "states/Map.h"
#include "engine/particles/ParticleSystem.h"
#include "states/map/FloatingItem.h"
#include "states/map/LevelPopup.h"
#include "engine/ui/ScrollContainer.h"
#include "states/map/Slot.h"
#include "utils/Cookie.h"

namespace maptest {

struct Art {
    std::string name;
    int w, h;
};

inline std::vector<Art> art() {
    std::vector<Art> a = {
        {"Level", 72, 72},
        {"locked level", 72, 72},
        {"paddleNormal", 122, 32},
        {"buttons/x", 64, 64},
        {"login/Box_B", 560, 420},
        {"levelComplete_star@4x", 90, 90},
        {"buttons/btnBgUp", 260, 80},
        {"buttons/btnBgDn", 260, 80},
        {"shop/gems/gemShop_gemBar@4x", 240, 56},
        {"shopBallanceBg", 240, 56},
        {"shop/gems/gemShop_gemBar_plus@4x", 56, 56},
        {"anims/ship/0001", 160, 110},
        {"anims/ship/0002", 160, 110},
        {"anims/aliens/red0001", 110, 110},
        {"anims/aliens/red0002", 110, 110},
        {"anims/rocket1/0001", 32, 48},
        {"anims/rocket2/0001", 32, 48},
    };
    for (int n = 1; n <= 6; ++n) a.push_back({"part" + std::to_string(n), 768, 512});
    for (int n = 1; n <= 8; ++n) a.push_back({"anims/star000" + std::to_string(n), 32, 32});
    return a;
}

inline void loadArt() {
    auto& set = eng::AssetManager::get();
    for (const Art& a : art()) set.addTexture(a.name, eng::Texture::fromBitmap(eng::Bitmap(a.w, a.h), 1));
}

// Level 1 near the bottom of the map, each next one 28 px higher, five columns.
inline std::vector<MapSlotVO> shippedSlots(std::uint32_t count = 70) {
    std::vector<MapSlotVO> slots;
    for (std::uint32_t id = 1; id <= count; ++id)
        slots.push_back({id, 100.0 + ((id - 1) % 5) * 120, 2640.0 - (id - 1) * 28});
    return slots;
}

inline void loadLevels() {
    LevelsHolder::setLevels([](const std::string& name) -> std::optional<std::string> {
        if (name.rfind("LvlStg", 0) == 0)
            return "<lvlConfig><settings><startBallSpd>0.3</startBallSpd><maxBallSpd>0.5</maxBallSpd>"
                   "<phoenixTime>10</phoenixTime></settings></lvlConfig>";
        return "<level width=\"768\" height=\"720\"><Blocks><Block_1 x=\"0\" y=\"0\"/></Blocks><Enemies/></level>";
    });
}

class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([this](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
        static const bool artLoaded = (loadArt(), true);
        (void)artLoaded;
        eng::Random::seedAll(7);
        eng::Options o;
        o.headless = true;
        app = std::make_unique<eng::App>(eng::AppConfig{}, o);
        ASSERT_TRUE(app->init());
        eng::Services::configure({});
        loadLevels();
        eng::KeyValueStore::closeAll();
        Cookie::close();
        User::init(backend);
        Config::init();
        Config::UNLOCK_ALL_LVLS = false;
        Config::lvlUnlocked.clear();
        Config::lvlStars.clear();
        Config::lvlScores.clear();
        for (std::size_t i = 0; i < 3; ++i) Config::lvlUnlocked.set(i, 1);
        User::currentLevel = 1;
        Config::MAP_SLOTS = shippedSlots();
        Config::MAP_ITEMS = {{"anims/ship/", 0.8, 300, 2400}, {"anims/aliens/red", 0.6, 500, 2000}};
        driver = std::make_unique<eng::Driver>(*app);
    }
    void TearDown() override {
        if (map && !map->isDisposed()) {
            map->destroy();
            map->removeFromParent(true);
        }
        map.reset();
        driver.reset();
        app.reset();
        eng::Timers::main().clearAll();
        eng::Juggler::main().purge();
        Config::MAP_SLOTS.clear();
        Config::MAP_ITEMS.clear();
        Config::UNLOCK_ALL_LVLS = false;
        Config::lvlUnlocked.clear();
        Config::lvlStars.clear();
        Config::lvlScores.clear();
        User::currentLevel = 1;
        eng::KeyValueStore::closeAll();
        Cookie::close();
        LevelsHolder::clear();
        eng::Services::configure({});
        eng::setLogSink(nullptr);
    }

    // The map as the current state, after its first frame of its own (the
    // switch happens at the end of a frame).
    Map& open() {
        map = eng::make<Map>();
        app->setState(map);
        frames(2);
        return *map;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->runFrame();
    }
    // Headless frames are 1/60 s.
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    Slot& slot(std::uint32_t id) { return *map->slots().at(id - 1); }
    // Where the pointer rests on a slot.
    std::pair<double, double> spot(std::uint32_t id) {
        Slot& s = slot(id);
        return {s.x() + s.width() / 2, s.y() - 30 + s.height() / 2};
    }
    eng::Value click(const std::string& name) { return driver->execute("click " + name); }

    eng::Ref<eng::MemoryStoreBackend> backend = eng::make<eng::MemoryStoreBackend>();
    std::vector<std::string> lines;
    std::unique_ptr<eng::App> app;
    std::unique_ptr<eng::Driver> driver;
    eng::Ref<Map> map;
};

}  // namespace maptest
