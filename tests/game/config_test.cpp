/*
 * Checks which of Config's static fields are reset at session, level and game start, using three
 * in-memory levels with chosen speeds. The tests share those fields, so the fixture loads the
 * levels and calls init before each test, then sets lives itself because init leaves them alone.
 * The remaining tests cover integer conversion, reference scores, the gem pack tables and the
 * sparse array.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <type_traits>

#include "Config.h"
#include "Constantes.h"
#include "LevelFixtures.h"
#include "engine/core/Value.h"

namespace {

// A handle to a block that no layer has built yet: aliasing an int keeps the
// type incomplete, and the handle is never dereferenced.
struct FakeBlock {
    // ref shares this pointer's count, so weak handles expire once the FakeBlock and any copies of
    // ref are gone. owner has to be declared first, because the initializer of ref reads it.
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    eng::Ref<GBlockHit> ref{owner, reinterpret_cast<GBlockHit*>(owner.get())};
};

class ConfigReset : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::Files files(3);
        // Level 1 keeps the default 0.35, 1 and 60. The edits come before source() is called,
        // since it copies the map.
        files.byName["LvlStg2"] = fixtures::settings("0.3", "0.7", "12.5");
        files.byName["LvlStg3"] = fixtures::settings("0.6", "0.5", "0");
        ASSERT_TRUE(LevelsHolder::setLevels(files.source(), 3));
        Config::init();
        Config::lives = 3;
    }
    void TearDown() override {
        LevelsHolder::clear();
        // init keeps this handle, so it is dropped here to stop it from reaching the next test.
        Config::rebuildBlock.reset();
    }
};

TEST_F(ConfigReset, LevelSpeedsAreScaledAndCapped) {
    // Start speeds are multiplied by 1.5: 0.35 gives 0.525, 0.3 gives 0.45, and 0.6 gives 0.9,
    // which is cut to 0.8. Level 3's limit becomes 0.5 x 1.5 = 0.75 and is not raised to match its
    // start speed. The phoenix time is multiplied by 1000, so 12.5 becomes 12500.
    struct Case {
        std::uint32_t level;
        double bSpd, bLvSpdLim, phoenixLimit;
    } cases[] = {
        {1, 0.525, 0.8, 60000},  // limit 1 x 1.5 is capped at 0.8
        {2, 0.45, 0.8, 12500},   // 0.7 x 1.5 = 1.05, capped too
        {3, 0.8, 0.75, 0},       // a start speed above the cap is capped; the limit below it stays
    };
    for (const auto& c : cases) {
        Config::resetLevelVars(c.level);
        EXPECT_DOUBLE_EQ(Config::bSpd, c.bSpd) << "level " << c.level;
        EXPECT_DOUBLE_EQ(Config::bLvSpdLim, c.bLvSpdLim) << "level " << c.level;
        EXPECT_DOUBLE_EQ(Config::phoenixLimit, c.phoenixLimit) << "level " << c.level;
        EXPECT_EQ(Config::spdSlowVal, 1);
    }
}

TEST_F(ConfigReset, LevelStartGivesTwoLivesOnlyAfterALostGame) {
    // Zero and below count as lost and become 2; a single remaining life is not topped up.
    struct Case {
        double before, after;
    } cases[] = {{0, 2}, {-1, 2}, {1, 1}, {3, 3}, {5, 5}};
    for (const auto& c : cases) {
        Config::lives = c.before;
        Config::resetLevelVars(1);
        EXPECT_EQ(Config::lives, c.after) << "lives before " << c.before;
    }
}

TEST_F(ConfigReset, LevelStartClearsTheLevelState) {
    FakeBlock block;
    // Every field below first gets a value other than its reset value, so a reset that misses one
    // shows up.
    Config::hitBlocksVec.push_back(block.ref);
    Config::phoenixVec.push_back(block.ref);
    Config::rebuildBlocksVec.push_back(block.ref);
    Config::hitBlcLvlTot = 12;
    Config::lvlTime = 0.5;
    Config::lvlSec = 40;
    Config::blocksDestroyed = 9;
    Config::lvlScore = 1200;
    Config::lvlScoreTotal = 5000;
    Config::spdSlowVal = 0.5;
    Config::resetLevelVars(1);
    EXPECT_TRUE(Config::hitBlocksVec.empty());
    EXPECT_TRUE(Config::phoenixVec.empty());
    EXPECT_TRUE(Config::rebuildBlocksVec.empty());
    EXPECT_EQ(Config::hitBlcLvlTot, 0);
    EXPECT_EQ(Config::lvlTime, 0);
    EXPECT_EQ(Config::lvlSec, 0);
    EXPECT_EQ(Config::blocksDestroyed, 0);
    EXPECT_EQ(Config::lvlScore, 0);
    EXPECT_EQ(Config::lvlScoreTotal, 0);
    EXPECT_EQ(Config::spdSlowVal, 1);
}

TEST_F(ConfigReset, LevelStartWithoutSettingsKeepsSpeedsFinite) {
    // With the store cleared there is no start speed to scale, and a NaN would pass through the
    // multiplication into the speed fields.
    LevelsHolder::clear();
    Config::resetLevelVars(1);
    EXPECT_TRUE(std::isfinite(Config::bSpd));
    EXPECT_GT(Config::bSpd, 0);
    EXPECT_LE(Config::bLvSpdLim, Config::MAX_BLL_SPD);
    Config::resetLevelVars(0);  // no level 0 either
    EXPECT_TRUE(std::isfinite(Config::bLvSpdLim));
}

TEST_F(ConfigReset, InitResetsTheSessionButKeepsLivesScoresGodmodeAndRebuildBlock) {
    FakeBlock block;
    // The fields from here to MAP_SLOTS have to survive init; the second group, from padLeft on,
    // has to return to its defaults.
    Config::lives = 1;
    Config::lvlScore = 2500;
    Config::lvlScoreTotal = 7000;
    Config::godmode = true;
    Config::rebuildBlock = block.ref;
    Config::CHALLENGE_MODE = true;
    Config::lvlStars.set(4, 3);
    Config::MAP_SLOTS.push_back(MapSlotVO{1, 10, 20});

    Config::padLeft = 20;
    Config::padY = 900;
    Config::dragZone = 260;
    Config::paddleWidth = 160;
    Config::paddleEnlargeTime = 30000;
    Config::gRun = true;
    Config::lastLevel = true;
    Config::barrierEnabled = true;
    Config::hintsDone = {true, true, true, true, true};
    Config::setBonuses.emplace_back(1, 1);
    Config::timedBonuses.emplace_back(1, 5);
    Config::ballsVec.emplace_back();
    Config::exploTempPoint = {5, 6};
    Config::rebuildEnPt = {7, 8};
    Config::spdSlowVal = 1;

    Config::init();

    EXPECT_EQ(Config::lives, 1);
    EXPECT_EQ(Config::lvlScore, 2500);
    EXPECT_EQ(Config::lvlScoreTotal, 7000);
    EXPECT_TRUE(Config::godmode);
    EXPECT_EQ(Config::rebuildBlock.lock(), block.ref);
    EXPECT_TRUE(Config::CHALLENGE_MODE);
    EXPECT_EQ(Config::lvlStars.get(4), 3);
    EXPECT_EQ(Config::MAP_SLOTS.size(), 1u);

    EXPECT_EQ(Config::padLeft, 0);
    EXPECT_EQ(Config::padY, 0);
    EXPECT_EQ(Config::dragZone, 220);
    EXPECT_EQ(Config::paddleWidth, 100);
    EXPECT_EQ(Config::paddleEnlargeTime, 10000);
    EXPECT_FALSE(Config::gRun);
    EXPECT_FALSE(Config::lastLevel);
    EXPECT_FALSE(Config::barrierEnabled);
    // init leaves 0, while resetLevelVars sets 1, so the value depends on which of them ran last.
    EXPECT_EQ(Config::spdSlowVal, 0);
    for (bool done : Config::hintsDone) EXPECT_FALSE(done);
    EXPECT_TRUE(Config::setBonuses.empty());
    EXPECT_TRUE(Config::timedBonuses.empty());
    EXPECT_TRUE(Config::ballsVec.empty());
    EXPECT_EQ(Config::exploTempPoint, Point{});
    EXPECT_EQ(Config::rebuildEnPt, Point{});

    // init keeps these fields, so they are undone by hand or later tests would see them.
    Config::MAP_SLOTS.clear();
    Config::lvlStars.clear();
    Config::CHALLENGE_MODE = false;
    Config::godmode = false;
}

TEST_F(ConfigReset, KeptRebuildBlockExpiresWithItsBlock) {
    auto block = std::make_unique<FakeBlock>();
    Config::rebuildBlock = block->ref;
    Config::init();
    // This releases both owner and ref. Config's handle is weak and keeps nothing alive, so it
    // expires even though init preserved it.
    block.reset();  // the block layer frees its blocks
    EXPECT_TRUE(Config::rebuildBlock.expired());
}

TEST_F(ConfigReset, GameStartClearsOnlyLastLevel) {
    Config::lastLevel = true;
    Config::lives = 1;
    Config::padLeft = 20;
    Config::resetGameVars();
    EXPECT_FALSE(Config::lastLevel);
    EXPECT_EQ(Config::lives, 1);
    EXPECT_EQ(Config::padLeft, 20);
}

TEST(ConfigValues, IntegerFieldsTruncateAsTheirTypes) {
    static_assert(std::is_same_v<decltype(Config::paddleEnlargeTime), std::int32_t>);
    Config::paddleEnlargeTime = eng::toInt32(0.7 * 2147483647);
    // 0.7 x 2147483647 is about 1503238552.9, and the fraction is cut off, not rounded.
    EXPECT_EQ(Config::paddleEnlargeTime, 1503238552);
    // This test runs without the fixture, so it restores the default itself.
    Config::paddleEnlargeTime = 10000;
}

TEST(ConfigValues, ReferenceScoresStopAtLevelSixteen) {
    EXPECT_EQ(Config::maxScoreOfLevel(1), 3000);
    EXPECT_EQ(Config::maxScoreOfLevel(8), 10400);
    EXPECT_EQ(Config::maxScoreOfLevel(16), 6000);
    // Levels on either side of the table give no value at all, which a caller can tell apart from
    // a score of 0.
    EXPECT_FALSE(Config::maxScoreOfLevel(17).has_value());
    EXPECT_FALSE(Config::maxScoreOfLevel(0).has_value());
}

TEST(ConfigValues, GemPacksMatchTheirProductsAndTotals) {
    struct Case {
        const char* id;
        const char* product;
        double total;
    } cases[] = {
        {"cup", "com.brenholt.Nimbrax.nmx_1000_gems", 1000},
        {"tub", "com.brenholt.Nimbrax.nmx_2000_gems", 2200},
        {"crate", "com.brenholt.Nimbrax.nmx_5000_gems", 5500},
        {"handcart", "com.brenholt.Nimbrax.nmx_10000_gems", 11000},
        {"wagon", "com.brenholt.Nimbrax.nmx_20000_gems", 23000},
        {"chest", "com.brenholt.Nimbrax.nmx_30000_gems", 36000},
        {"treasure", "com.brenholt.Nimbrax.nmx_50000_gems", 62500},
    };
    // The two tables are paired by index, so an entry added or moved in one needs the same change
    // in the other. A total may exceed the number in its product id, as with 2200 against 2000.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Constantes::GEMS_SHOP_VO[i].id, cases[i].id);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(Constantes::IN_APP_ITEMS[i], cases[i].product);
        EXPECT_EQ(Constantes::GEMS_SHOP_VO[i].total, cases[i].total) << cases[i].id;
    }
}

TEST(SparseArrayTest, HolesReadAsAbsent) {
    SparseArray a;
    a.set(2, 3);
    // The size is the highest index plus one, not the number of values set: one value at index 2
    // gives 3.
    EXPECT_EQ(a.size(), 3u);
    EXPECT_FALSE(a.has(0));
    EXPECT_FALSE(a.has(7));
    // A hole returns the fallback passed by the caller.
    EXPECT_EQ(a.get(0, -1), -1);
    EXPECT_EQ(a.get(2), 3);
}

}  // namespace
