// The whole road through the map with the shipped assets, as the driver
// plays it: main menu, START, the map, level 2 (unlocked first), PLAY, and
// the level starting.
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include "Config.h"
#include "LocalPortal.h"
#include "Main.h"
#include "User.h"
#include "engine/app/App.h"
#include "parts/game/GameMain.h"
#include "parts/game/NbxGame.h"
#include "states/Home.h"
#include "states/Map.h"
#include "support/WholeProgram.h"

namespace {

class MapRoad : public ::testing::Test {
protected:
    void TearDown() override {
        program.reset();
        std::filesystem::remove_all(data);
    }
    template <class F>
    bool until(F done, int n = 900) {
        return program->until(done, n);
    }
    std::string stateName() { return program->stateName(); }
    eng::Value run(const std::string& cmd) { return program->run(cmd); }

    online_test::LocalPortal portal;
    std::string data = e2e::scratchDir("map");
    std::unique_ptr<e2e::WholeProgram> program = std::make_unique<e2e::WholeProgram>(data, portal.baseUrl());
    eng::App* app = &program->app();
    Main* root = &program->root();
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

// The screen's pixels as they stand (headless: the software surface).
std::vector<std::uint8_t> screenPixels(eng::App& app) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(app.renderer(), &w, &h);
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    SDL_RenderReadPixels(app.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
    return px;
}

// The desktop's present step leaves out what the screen's opaque background
// covers and skips repeated frames; what it shows must be what a full
// drawing of the stage shows.
TEST_F(MapRoad, PresentedFramesShowWhatTheWholeStageDraws) {
    ASSERT_TRUE(until([&] { return root->step() == Main::Step::Complete && stateName() == "Home"; }));
    run("frames 120");
    for (const char* screen : {"menu", "map"}) {
        if (std::string(screen) == "map") {
            ASSERT_TRUE(run("click START")["ok"].get<bool>());
            ASSERT_TRUE(until([&] { return stateName() == "Map"; }));
            run("frames 120");
        }
        app->requestPresent();
        ASSERT_TRUE(app->presentIfChanged()) << screen;
        const auto presented = screenPixels(*app);
        app->renderNow();
        EXPECT_TRUE(presented == screenPixels(*app)) << screen;
    }
}

}  // namespace
