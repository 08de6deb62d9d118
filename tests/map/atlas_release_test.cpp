// The atlas groups over a whole run with the shipped assets: the menu's
// atlases are gone while a level plays and the game's once the player is
// back on the map, and no picture on the stage draws from a freed page; a
// level holds its own theme's page alone, another theme's level after it
// its own; an atlas picture cut short is logged and left out, and the menu
// still comes.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalPortal.h"
#include "Main.h"
#include "User.h"
#include "am/Assets.h"
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "events/AppEvents.h"
#include "parts/game/GameMain.h"
#include "parts/game/NbxGame.h"
#include "states/Home.h"
#include "support/LogCapture.h"
#include "support/WholeProgram.h"

namespace {

const std::vector<std::string> kMenuAtlases = {"menu0", "menu1", "menu_background"};
const std::vector<std::string> kGameAtlases = {"game0",           "game1", "game2", "game-hd0", "game_background1",
                                               "game_background2"};

// Names of the loaded atlases among `names`.
std::vector<std::string> loaded(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (Assets::getInstance().manager().getTextureAtlas(n)) out.push_back(n);
    return out;
}

// The backdrops whose theme pages hold pixels now ("m1_bg" for the first theme's).
std::vector<std::string> livePages() {
    std::vector<std::string> out;
    if (auto hd = Assets::getInstance().manager().getTextureAtlas("game-hd0"))
        for (const auto& d : hd->demandPages())
            for (const std::string& n : d.names)
                if (d.page->holdsPixels() && n.ends_with("_bg")) out.push_back(n);
    return out;
}

// Every picture the stage would draw whose page is freed or not loaded, by name path.
void freedPictures(const eng::DisplayObject& obj, const std::string& path, std::vector<std::string>& out) {
    if (!obj.visible()) return;
    const std::string here = path + "/" + (obj.name().empty() ? "?" : obj.name());
    if (auto* image = dynamic_cast<const eng::Image*>(&obj);
        image && image->texture() && image->texture()->drawsNothing())
        out.push_back(here);
    if (auto* c = dynamic_cast<const eng::Container*>(&obj))
        for (int i = 0; i < c->numChildren(); ++i) freedPictures(*c->getChildAt(i), here, out);
}

class AtlasRelease : public ::testing::Test {
protected:
    void TearDown() override {
        program.reset();
        std::filesystem::remove_all(data);
    }
    std::vector<std::string> freedOnStage() {
        std::vector<std::string> out;
        freedPictures(program->app().stage(), "", out);
        return out;
    }
    std::shared_ptr<Home> home() { return std::dynamic_pointer_cast<Home>(program->app().currentState()); }
    void untilHome() {
        Main& root = program->root();
        ASSERT_TRUE(
            program->until([&] { return root.step() == Main::Step::Complete && program->stateName() == "Home"; }));
    }
    // From the main menu through the map to level 1 in play.
    void playFirstLevel() {
        ASSERT_TRUE(program->run("click START")["ok"].get<bool>());
        ASSERT_TRUE(program->until([&] { return program->stateName() == "Map"; }));
        program->run("frames 120");
        ASSERT_TRUE(program->run("click slot1")["ok"].get<bool>()) << program->run("state").dump();
        program->run("frames 70");
        ASSERT_TRUE(program->run("click PLAY")["ok"].get<bool>()) << program->run("state").dump();
        ASSERT_TRUE(program->until([&] {
            auto h = home();
            return h && h->game() && h->game()->gameMain() && h->game()->gameMain()->built();
        }));
    }

    online_test::LocalPortal portal;
    std::string data = e2e::scratchDir("atlas-release");
    std::unique_ptr<e2e::WholeProgram> program = std::make_unique<e2e::WholeProgram>(data, portal.baseUrl());
};

}  // namespace

TEST_F(AtlasRelease, MenuAtlasesGoInPlayAndGameAtlasesOnTheMap) {
    ASSERT_NO_FATAL_FAILURE(untilHome());
    EXPECT_EQ(loaded(kMenuAtlases), kMenuAtlases);
    EXPECT_TRUE(loaded(kGameAtlases).empty());
    EXPECT_EQ(loaded({"common", "common-hd"}).size(), 2u);

    ASSERT_NO_FATAL_FAILURE(playFirstLevel());
    EXPECT_TRUE(loaded(kMenuAtlases).empty());
    EXPECT_EQ(loaded(kGameAtlases), kGameAtlases);
    EXPECT_EQ(loaded({"common", "common-hd"}).size(), 2u);
    for (int frame = 0; frame < 3; ++frame, program->run("frames 30")) {
        EXPECT_EQ(freedOnStage(), std::vector<std::string>{});
        EXPECT_TRUE(program->run("screenshot " + data + "/play.png")["ok"].get<bool>());
    }

    home()->game()->routeApp(appevt::PauseQuitGame);  // the pause menu's confirmed QUIT LEVEL
    ASSERT_TRUE(program->until([&] { return program->stateName() == "Map"; }));
    EXPECT_TRUE(loaded(kGameAtlases).empty());
    EXPECT_EQ(loaded(kMenuAtlases), kMenuAtlases);
    for (int frame = 0; frame < 3; ++frame, program->run("frames 30")) {
        EXPECT_EQ(freedOnStage(), std::vector<std::string>{});
        EXPECT_TRUE(program->run("screenshot " + data + "/map.png")["ok"].get<bool>());
    }
}

TEST_F(AtlasRelease, EachLevelHoldsItsOwnThemesArtAlone) {
    ASSERT_NO_FATAL_FAILURE(untilHome());
    ASSERT_NO_FATAL_FAILURE(playFirstLevel());
    EXPECT_EQ(livePages(), std::vector<std::string>{"m1_bg"});
    EXPECT_EQ(freedOnStage(), std::vector<std::string>{});
    // Levels one after another in the same game, as the result box's next level goes on.
    const std::pair<std::uint32_t, const char*> levels[] = {
        {2, "m2_bg"}, {5, "m5_bg"}, {9, "m4_bg"}, {13, "m3_bg"}, {6, "m1_bg"}};
    const std::uint32_t first = User::currentLevel;
    for (const auto& [level, backdrop] : levels) {
        SCOPED_TRACE(level);
        User::currentLevel = level;
        home()->game()->gameMain()->startLevel();
        program->run("frames 10");
        EXPECT_EQ(livePages(), std::vector<std::string>{backdrop});
        EXPECT_EQ(freedOnStage(), std::vector<std::string>{});
        EXPECT_TRUE(program->run("screenshot " + data + "/level.png")["ok"].get<bool>());
    }
    User::currentLevel = first;  // the tests after this one start where a player starts
    home()->game()->routeApp(appevt::PauseQuitGame);
    ASSERT_TRUE(program->until([&] { return program->stateName() == "Map"; }));
    EXPECT_EQ(livePages(), std::vector<std::string>{});
}

TEST(AtlasFiles, ACutShortAtlasIsLoggedAndLeftOutAndTheMenuStillComes) {
    namespace fs = std::filesystem;
    // The shipped files, each linked, but the first menu atlas's picture cut in half.
    const fs::path app = e2e::scratchDir("cut-atlas-app"), cut = "atlas/menu/4/menu0.png";
    for (const auto& e : fs::recursive_directory_iterator(NIMBRAX_APP_DIR)) {
        const fs::path rel = fs::relative(e.path(), NIMBRAX_APP_DIR);
        if (e.is_directory()) fs::create_directories(app / rel);
        else if (rel != cut) fs::create_symlink(e.path(), app / rel);
    }
    std::ifstream in(fs::path(NIMBRAX_APP_DIR) / cut, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(app / cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);

    Assets::getInstance().manager().purge();  // nothing left from a run before in this process
    support::LogCapture log;
    online_test::LocalPortal portal;
    const std::string data = e2e::scratchDir("cut-atlas");
    {
        e2e::Launch launch;
        launch.assetsDir = app.string();
        e2e::WholeProgram program(data, portal.baseUrl(), launch);
        Main& root = program.root();
        ASSERT_TRUE(
            program.until([&] { return root.step() == Main::Step::Complete && program.stateName() == "Home"; }));
        EXPECT_TRUE(log.contains("asset failed: menu0: image does not decode")) << "no reason logged";
        EXPECT_EQ(loaded(kMenuAtlases), (std::vector<std::string>{"menu1", "menu_background"}));
        program.run("frames 60");
        EXPECT_TRUE(program.run("screenshot " + data + "/menu.png")["ok"].get<bool>());
        EXPECT_TRUE(program.run("click START")["ok"].get<bool>()) << program.run("state").dump();
        EXPECT_TRUE(program.until([&] { return program.stateName() == "Map"; }));
    }
    fs::remove_all(app);
    fs::remove_all(data);
}
