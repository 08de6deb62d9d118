// The whole road through the map with the shipped assets, as the driver
// plays it: main menu, START, the map, level 2 (unlocked first), PLAY, and
// the level starting.
#include <filesystem>

#include <gtest/gtest.h>

#include <unistd.h>

#include "Config.h"
#include "LocalPortal.h"
#include "Main.h"
#include "User.h"
#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/app/PlatformSetup.h"
#include "parts/game/GameMain.h"
#include "parts/game/NbxGame.h"
#include "states/Home.h"
#include "states/Map.h"

namespace {

class MapRoad : public ::testing::Test {
protected:
    void SetUp() override {
        data = (std::filesystem::temp_directory_path() / ("nimbrax-map-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(data);
        eng::Options o;
        o.headless = true;
        o.assetsDir = NIMBRAX_APP_DIR;
        o.dataDir = data;
        // Wired as the process entry wires it.
        eng::configurePlatform(o);
        app = std::make_unique<eng::App>(Main::appConfig(), o);
        root = eng::make<Main>(MainOptions{.portal = portal.baseUrl()});
        ASSERT_TRUE(app->init());
        eng::connectPlatform(*app);
        app->start(root);
        driver = std::make_unique<eng::Driver>(*app);
    }
    void TearDown() override {
        driver.reset();
        app.reset();
        std::filesystem::remove_all(data);
    }
    // Frames until the condition holds (at most n).
    template <class F>
    bool until(F done, int n = 900) {
        for (int i = 0; i < n; ++i) {
            if (done()) return true;
            app->runFrame();
        }
        return done();
    }
    std::string stateName() { return app->currentState() ? app->currentState()->stateName() : ""; }
    eng::Value run(const std::string& cmd) { return driver->execute(cmd); }

    online_test::LocalPortal portal;
    std::string data;
    std::unique_ptr<eng::App> app;
    eng::Ref<Main> root;
    std::unique_ptr<eng::Driver> driver;
};

TEST_F(MapRoad, StartThenLevelTwoThenPlayStartsTheLevel) {
    ASSERT_TRUE(until([&] { return root->step() == Main::Step::Complete && stateName() == "Home"; }))
        << int(root->step()) << " " << run("state").dump();
    ASSERT_TRUE(run("click START")["ok"].get<bool>()) << run("state").dump();
    ASSERT_TRUE(until([&] { return stateName() == "Map"; }));
    app->runFrame();

    eng::Value state = run("state");
    ASSERT_TRUE(state.contains("map")) << state.dump();
    EXPECT_EQ(state["map"]["pointerLevel"], 1);
    EXPECT_DOUBLE_EQ(state["map"]["scroll"].get<double>(), state["map"]["maxScroll"].get<double>());
    EXPECT_EQ(Map::current()->slots().size(), 70u);

    // A new player has levels 1 to 3; level 2 is unlocked here before the tap
    // the same way a won level 1 would leave it.
    Config::lvlUnlocked.set(1, 1);
    EXPECT_FALSE(run("click slot4")["ok"].get<bool>());  // locked: not a button
    ASSERT_TRUE(run("click slot2")["ok"].get<bool>());
    ASSERT_TRUE(until([&] { return Map::current() && Map::current()->pointerLevel() == 2; }, 120));
    app->runFrame();
    state = run("state");
    EXPECT_EQ(state["map"]["popupLevel"], 2) << state.dump();
    run("frames 70");

    ASSERT_TRUE(run("click PLAY")["ok"].get<bool>()) << run("state").dump();
    ASSERT_TRUE(until([&] { return stateName() == "Home"; }, 10));
    auto home = std::dynamic_pointer_cast<Home>(app->currentState());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->startLevel(), 2u);
    EXPECT_EQ(Map::current(), nullptr);
    ASSERT_TRUE(until([&] { return home->game() && home->game()->gameMain() && home->game()->gameMain()->built(); }));
    EXPECT_EQ(User::currentLevel, 2u);
    state = run("state");
    EXPECT_FALSE(state.contains("map"));
    // The level is laid out and waits behind its shop (menu 6).
    EXPECT_EQ(state["menu"], 6) << state.dump();
    EXPECT_GT(state["config"]["hitBlcLvlTot"].get<double>(), 0);
}

}  // namespace
