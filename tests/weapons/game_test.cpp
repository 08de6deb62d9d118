// The layers inside a running game: hints once per Home entry, a tap that
// fires and refreshes the HUD, a caught item routed to its reaction.
#include <map>
#include <optional>

#include "WeaponsFixture.h"
#include "helpers/LevelsHolder.h"
#include "parts/game/GHintTxt.h"
#include "parts/game/GameGUI.h"
#include "parts/game/GameMain.h"
#include "parts/game/bonuses/GBonuses.h"
#include "parts/game/shots/GShots.h"

namespace {

// Logs each id before handing it on to the real layer, so the log shows which hints were asked
// for, and in what order, even if the layer puts up no line for one. The vector is only pointed
// to, so it has to outlive the layer.
struct RecordingHints : GHintTxt {
    std::vector<int>* log;
    explicit RecordingHints(std::vector<int>* l) : log(l) {}
    void showHintTxt(int id) override {
        log->push_back(id);
        GHintTxt::showHintTxt(id);
    }
};

class InGameTest : public wfx::WeaponsTest {
protected:
    eng::Ref<GameMain> game;
    // Kept across start() calls and not cleared, so a second game in the same test appends to what
    // the first one logged.
    std::vector<int> hintLog;

    void SetUp() override {
        WeaponsTest::SetUp();
        std::map<std::string, std::string> files{
            {"Lvl1",
             "<level width=\"768\" height=\"720\"><Blocks><BL_CL_Normal_1 x=\"100\" y=\"200\"/>"
             "<BL_CL_Normal_1 x=\"300\" y=\"200\"/></Blocks><Enemies/></level>"},
            {"LvlStg1",
             "<lvlConfig><settings><startBallSpd>0.3</startBallSpd><maxBallSpd>0.5</maxBallSpd>"
             "<phoenixTime>10</phoenixTime></settings><pointsBonuses><pointsBonus id=\"2\" amt=\"1\"/>"
             "</pointsBonuses></lvlConfig>"}};
        // The reader holds its own copy of the map, as the local one is gone once SetUp returns. A
        // name not in the map gives nullopt.
        ASSERT_TRUE(LevelsHolder::setLevels(
            [files](const std::string& n) -> std::optional<std::string> {
                auto it = files.find(n);
                if (it == files.end()) return std::nullopt;
                return it->second;
            },
            1));
        start();
    }
    void start() {
        GameMain::Setup setup;
        setup.loadAtlases = false;
        setup.layers = [this] {
            GameLayerSet set = makeGameLayers();
            set.hints = eng::make<RecordingHints>(&hintLog);
            return set;
        };
        game = eng::make<GameMain>(setup);
        stage->addChild(game);
    }
    // Runs even when the ASSERT in SetUp failed before a game was made, hence the null check. The
    // game goes first, while the levels and the base fixture it was built on still stand.
    void TearDown() override {
        if (game) game->destroy();
        game.reset();
        LevelsHolder::clear();
        WeaponsTest::TearDown();
    }
    // These casts are unchecked: they hold only while the layer set puts a GShots and a GameGUI in
    // these two slots.
    GShots& shots() { return static_cast<GShots&>(*game->layers.shots); }
    GameGUI& gui() { return static_cast<GameGUI&>(*game->layers.gui); }
};

TEST_F(InGameTest, EachHintShowsOncePerHomeEntry) {
    ASSERT_TRUE(game->built());
    EXPECT_EQ(hintLog, std::vector<int>{0});
    game->startLevel();
    game->restartGame();
    EXPECT_EQ(hintLog, std::vector<int>{0});
    // Two laser items and a gem: hint 2 once, hint 4 once.
    const double px = game->paddle()->x();
    // All three items are put on the paddle itself, so the single frame below catches them
    // together. 102 and 103 share hint 2, which is logged once.
    for (std::int32_t v : {102, 103, 115}) {
        Config::bnsTempID = v;
        Config::bnsTempX = static_cast<std::int32_t>(px);
        Config::bnsTempY = Config::padY;
        game->layers.bonuses->createBonus();
    }
    game->frame(1.0 / 60);
    EXPECT_EQ(hintLog, (std::vector<int>{0, 2, 4}));
    // A new visit to Home clears the flags.
    game->destroy();
    Config::init();
    start();
    EXPECT_EQ(hintLog, (std::vector<int>{0, 2, 4, 0}));
}

TEST_F(InGameTest, TapFiresAndTheHudShowsTheNewStock) {
    User::shotSingle = 1;
    User::shotMissile = 2;
    // One tap fires every kind in stock: the laser goes from 1 to 0 and the missile from 2 to 1,
    // giving two shots. Only an empty stock dims its gauge.
    game->touchBegan(game->paddle()->x(), Config::padY - 300);
    EXPECT_EQ(shots().shotCount(), 2u);
    EXPECT_EQ(User::shotSingle, 0);
    EXPECT_EQ(gui().counterText(0).text(), "LASER : 0");
    EXPECT_EQ(gui().counterText(2).text(), "MISSILE : 1");
    EXPECT_EQ(gui().meter(0).alpha(), ShotsMeter::DIMMED);
}

TEST_F(InGameTest, LevelReferenceCountsThePlacedPointsItem) {
    // Level 1 uses the fixed table; the item layer's own total is still built.
    EXPECT_EQ(Config::lvlScoreTotal, 3000);
    // The test level has two blocks and one points item of id 2, which a block carries as 1002, so
    // exactly one of them may match.
    int carrying = 0;
    for (const auto& b : game->blocks()->blocks()) carrying += b->bnsID == 1002;
    EXPECT_EQ(carrying, 1);
}

TEST_F(InGameTest, MissileExplosionReachesTheExplosionLayer) {
    User::shotMissile = 1;
    game->touchBegan(game->paddle()->x(), Config::padY - 300);
    auto& missile = shots().shotAt(0);
    // Set off by hand with no frame run in between, so the blast has to reach the explosion layer
    // within this call.
    missile.detonateMissile(250, 300, 1);
    EXPECT_EQ(game->layers.explosions->explosionCount(), 1u);
}

}  // namespace
