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
#include "engine/app/Timers.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/services/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ScrollContainer.h"
#include "helpers/LevelsHolder.h"
#include "helpers/ParticlesManager.h"
#include "states/Map.h"
#include "states/map/FloatingItem.h"
#include "states/map/LevelPopup.h"
#include "states/map/MapLayout.h"
#include "states/map/Slot.h"
#include "support/HeadlessGame.h"
#include "utils/Cookie.h"

namespace maptest {

using headless::Art;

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

// Level 1 near the bottom of the map, each next one 28 px higher, five columns.
inline std::vector<MapSlotVO> shippedSlots(std::uint32_t count = 70) {
    std::vector<MapSlotVO> slots;
    for (std::uint32_t id = 1; id <= count; ++id)
        slots.push_back({id, 100.0 + ((id - 1) % 5) * 120, 2640.0 - (id - 1) * 28});
    return slots;
}

class MapTest : public headless::HeadlessGame {
protected:
    void SetUp() override {
        keepLog();
        headless::once([] { headless::addArt(art()); });
        eng::Random::seedAll(7);
        ASSERT_NO_FATAL_FAILURE(openApp());
        eng::Services::configure({});
        headless::loadMinimalLevels();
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
        openDriver();
    }
    void TearDown() override {
        if (map && !map->isDisposed()) {
            map->destroy();
            map->removeFromParent(true);
        }
        map.reset();
        closeApp();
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
        dropLog();
    }

    // The map as the current state, after its first frame of its own (the
    // switch happens at the end of a frame).
    Map& open() {
        map = eng::make<Map>();
        app->setState(map);
        frames(2);
        return *map;
    }
    Slot& slot(std::uint32_t id) { return *map->slots().at(id - 1); }
    // Where the pointer rests on a slot.
    std::pair<double, double> spot(std::uint32_t id) {
        Slot& s = slot(id);
        return {s.x() + s.width() / 2, s.y() - maplayout::POINTER_OFFSET + s.height() / 2};
    }

    eng::Ref<Map> map;
};

}  // namespace maptest
