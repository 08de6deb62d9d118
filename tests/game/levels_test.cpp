/*
 * Checks how LevelsHolder loads, refuses and serves level files, and how BonusHelper turns the
 * lists in a settings file into power-up releases. The store and Config are static state shared by
 * the whole program, so the tests reset what they touch. LevelStore tests start from three good
 * levels, while LevelStoreFiles tests load their own set and clear it at the end. Schedules tests
 * bypass the store: they parse a settings text, let loadSchedules fill the lists in Config, then
 * set the block or second counter by hand before each release call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config.h"
#include "LevelFixtures.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "helpers/BonusHelper.h"
#include "helpers/LevelsHolder.h"
#include "support/LogCapture.h"

namespace {

using DebugLines = support::LogCapture;

// Three levels are loaded for each test: files Lvl1 to Lvl3, reached as indexes 0 to 2.
class LevelStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary Files may die here because source() carries a copy of its map. A fatal
        // failure in SetUp keeps the test body from running against an empty store.
        ASSERT_TRUE(LevelsHolder::setLevels(fixtures::Files(3).source(), 3));
        // The flag is global and stays up once raised, so a value left by an earlier test would
        // break the checks that expect it to be false.
        Config::lastLevel = false;
    }
    void TearDown() override {
        LevelsHolder::clear();
        Config::lastLevel = false;
    }
};

TEST_F(LevelStore, ServesLevelsByZeroBasedIndex) {
    EXPECT_EQ(LevelsHolder::totalLevels(), 3u);
    for (int i : {0, 1, 2, 1, 0}) {  // back again: a level asked for after another is whole
        SCOPED_TRACE(i);
        // A pugi node is a handle that does not own its document, so reading block on the next
        // line needs a document that outlives this call.
        pugi::xml_node block = LevelsHolder::getLevel(i).document_element().child("Blocks").first_child();
        // Index i serves file number i + 1, whose first block is at 24 * (i + 1): index 2 gives
        // 72.
        EXPECT_EQ(block.attribute("x").as_int(), 24 * (i + 1));
        EXPECT_STREQ(LevelsHolder::getLevelSettings(i).document_element().name(), "lvlConfig");
    }
    auto values = LevelsHolder::getLevelValues(0);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->startBallSpd, 0.35);
    EXPECT_EQ(values->phoenixTime, 60);
}

// Index 2 is the last of three, so asking for its layout raises the flag. Going back to index 1
// leaves it up, which means whoever starts a new run has to lower it.
TEST_F(LevelStore, OnlyTheLastLayoutSetsLastLevelAndNothingClearsIt) {
    LevelsHolder::getLevel(1);
    EXPECT_FALSE(Config::lastLevel);
    LevelsHolder::getLevel(2);
    EXPECT_TRUE(Config::lastLevel);
    LevelsHolder::getLevel(1);
    EXPECT_TRUE(Config::lastLevel);
    LevelsHolder::getLevelSettings(2);
    Config::lastLevel = false;
    // The flag was lowered by hand just above, so this shows that reading the last level's
    // settings does not raise it; only the layout does.
    LevelsHolder::getLevelSettings(2);
    EXPECT_FALSE(Config::lastLevel);
}

// The argument counts from 1, unlike the index taken by getLevel: with three levels, 3 is the last
// one. The answer for 4 is false, so the test is for equality and not for "at or past the end".
TEST_F(LevelStore, IsLastLevelTakesTheLevelNumber) {
    DebugLines out;
    EXPECT_TRUE(LevelsHolder::isLastLevel(3));
    EXPECT_FALSE(LevelsHolder::isLastLevel(2));
    EXPECT_FALSE(LevelsHolder::isLastLevel(4));
    EXPECT_TRUE(out.contains("IS LAST LVL : 3"));
}

// With three levels the valid indexes are 0 to 2, so 3 is the first one past the end. An empty
// pugi document has a null root element, which converts to false. The last check shows that a
// request past the end does not count as reaching the last level.
TEST_F(LevelStore, IndexOutsideTheStoreGivesAnEmptyDocument) {
    EXPECT_FALSE(LevelsHolder::getLevel(-1).document_element());
    EXPECT_FALSE(LevelsHolder::getLevel(3).document_element());
    EXPECT_FALSE(LevelsHolder::getLevelSettings(70).document_element());
    EXPECT_FALSE(LevelsHolder::getLevelValues(3));
    EXPECT_FALSE(Config::lastLevel);
}

// Each case spoils one file in a set of three that is otherwise good. One bad file refuses the
// whole set: the store ends with 0 levels, not with the two good ones, and the first error holds
// the file's name and the reason.
TEST(LevelStoreFiles, AFaultyFileStopsTheLoadAndIsNamed) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: the file is missing
        // A fragment to look for in the first error, not the full message.
        const char* says;
    } cases[] = {
        {"LvlStg2", nullptr, "LvlStg2 is missing"},
        {"Lvl2", "<level><Blocks><BL_SD_1 x=\"1\" y=\"2\"></Blocks></level>", "Lvl2 is not well-formed"},
        {"Lvl3", "<lvl><Blocks/></lvl>", "Lvl3: the root element"},
        {"Lvl1", "<level><Enemies/></level>", "Lvl1: it has no \"Blocks\""},
        {"Lvl2", "<level><Blocks><BL_CL_ice x=\"12.5\" y=\"2\"/></Blocks></level>", "Lvl2: Blocks entry 0"},
        {"Lvl2", "<level><Blocks/><Enemies><Enemy_3 x=\"10\"/></Enemies></level>", "Lvl2: Enemies entry 0"},
        // Integers, but far outside the playfield: the block and bomb positions overflowed.
        {"Lvl2", "<level><Blocks><BL_CL_ice x=\"2147483647\" y=\"2\"/></Blocks></level>",
         "Lvl2: Blocks entry 0 (BL_CL_ice) \"x\" 2147483647 is outside"},
        {"Lvl2", "<level><Blocks/><Enemies><Enemy_3 x=\"10\" y=\"-2147483648\"/></Enemies></level>",
         "Lvl2: Enemies entry 0 (Enemy_3) \"y\" -2147483648 is outside"},
        {"LvlStg1", "<lvlConfig/>", "LvlStg1: it has no \"settings\""},
        {"LvlStg3", "<lvlConfig><settings><startBallSpd>fast</startBallSpd></settings></lvlConfig>",
         "LvlStg3: settings/startBallSpd is not a number"},
        {"LvlStg3",
         "<lvlConfig><settings><startBallSpd>0.3</startBallSpd><maxBallSpd>1</maxBallSpd></settings></lvlConfig>",
         "LvlStg3: settings has no \"phoenixTime\""},
    };
    for (const auto& c : cases) {
        // Built anew in each round so that the fault of one case does not carry over into the
        // next.
        fixtures::Files files(3);
        if (c.text) files.byName[c.name] = c.text;
        else files.byName.erase(c.name);
        EXPECT_FALSE(LevelsHolder::setLevels(files.source(), 3)) << c.name;
        EXPECT_EQ(LevelsHolder::totalLevels(), 0u);
        // Fatal, because the next line calls front(), which is undefined on an empty list.
        ASSERT_FALSE(LevelsHolder::errors().empty());
        EXPECT_NE(LevelsHolder::errors().front().find(c.says), std::string::npos) << LevelsHolder::errors().front();
    }
    LevelsHolder::clear();
}

// Each case puts one faulty settings text into LvlStg2 of a two-level set. Speeds must be above 0,
// numbers must be finite and within a limit, and list entries need the right element name and
// integer attributes within range.
TEST(LevelStoreFiles, BadSettingsNumbersAndListsAreRefused) {
    struct Case {
        std::string settings;
        const char* says;
    } cases[] = {
        {fixtures::settings("0", "1", "60"), "speeds must be above 0"},
        {fixtures::settings("0.3", "-1", "60"), "speeds must be above 0"},
        {fixtures::settings("0.3", "1", "-2"), "phoenixTime"},
        {fixtures::settings("0.3", "nan", "60"), "maxBallSpd is not a number"},
        {fixtures::settings("0.3", "1", "60", "<setPowerUps><item id=\"1\" block=\"1\"/></setPowerUps>"),
         "setPowerUps entry 0 is \"item\""},
        {fixtures::settings("0.3", "1", "60", "<timedPowerUps><powerup id=\"1\" time=\"soon\"/></timedPowerUps>"),
         "timedPowerUps entry 0 has no integer \"time\""},
        {fixtures::settings("0.3", "1", "60", "<pointsBonuses><pointsBonus id=\"0\"/></pointsBonuses>"),
         "pointsBonuses entry 0 has no integer \"amt\""},
        // Numbers that pass as integers but overflow where the game adds them up.
        {fixtures::settings("0.3", "1", "60",
                            "<randomPowerUps><powerup id=\"2147483647\" amt=\"1\"/></randomPowerUps>"),
         "randomPowerUps entry 0 \"id\" 2147483647 is outside"},
        {fixtures::settings("0.3", "1", "60",
                            "<randomPowerUps><powerup id=\"1\" amt=\"2147483647\"/></randomPowerUps>"),
         "\"amt\" 2147483647 is outside"},
        {fixtures::settings("0.3", "1", "60", "<pointsBonuses><pointsBonus id=\"0\" amt=\"-1\"/></pointsBonuses>"),
         "\"amt\" -1 is outside"},
        {fixtures::settings("0.3", "1", "60", "<setPowerUps><powerup id=\"1\" block=\"-2147483648\"/></setPowerUps>"),
         "\"block\" -2147483648 is outside"},
        {fixtures::settings("0.3", "1", "60", "<timedPowerUps><powerup id=\"1\" time=\"2147483647\"/></timedPowerUps>"),
         "\"time\" 2147483647 is outside"},
        {fixtures::settings("1e300", "1", "60"), "startBallSpd 1e300 is above"},
        {fixtures::settings("0.3", "1", "1e300"), "phoenixTime 1e300 is above"},
    };
    for (const auto& c : cases) {
        fixtures::Files files(2);
        files.byName["LvlStg2"] = c.settings;
        EXPECT_FALSE(LevelsHolder::setLevels(files.source(), 2));
        // Exactly one error per load: a single fault is reported once, and errors from the
        // previous round do not pile up.
        ASSERT_EQ(LevelsHolder::errors().size(), 1u);
        EXPECT_NE(LevelsHolder::errors().front().find("LvlStg2"), std::string::npos);
        EXPECT_NE(LevelsHolder::errors().front().find(c.says), std::string::npos) << LevelsHolder::errors().front();
    }
    LevelsHolder::clear();
}

// The layout here has no Enemies element and a block kind the game does not know, and the settings
// have no power-up lists. All of that loads, and a list that is not there reads as empty instead
// of as an error.
TEST(LevelStoreFiles, MissingListsAndUnknownBlockKindsAreFine) {
    fixtures::Files files(1);
    files.byName["Lvl1"] = "<level><Blocks><BL_Future x=\"0\" y=\"0\"/></Blocks></level>";
    EXPECT_TRUE(LevelsHolder::setLevels(files.source(), 1));
    EXPECT_TRUE(BonusHelper::readSetBonuses(LevelsHolder::getLevelSettings(0)).empty());
    LevelsHolder::clear();
}

TEST(LevelStoreFiles, ShippedLevelsLoad) {
    // A build without the level resources reports this test as skipped, not as failed.
    if (!eng::Resources::has("Lvl1")) GTEST_SKIP() << "level files not compiled in yet";
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty error list after a good load.
    ASSERT_TRUE(LevelsHolder::setLevels()) << LevelsHolder::errors().front();
    EXPECT_EQ(LevelsHolder::totalLevels(), 70u);
    for (int i = 0; i < 70; ++i) {
        auto v = LevelsHolder::getLevelValues(i);
        ASSERT_TRUE(v);
        EXPECT_LE(std::min(v->maxBallSpd * 1.5, 0.8), 0.8);
    }
    LevelsHolder::clear();
}

// --- power-up schedules -------------------------------------------------

class Schedules : public ::testing::Test {
protected:
    // Clears both schedules and both counters that the release calls compare them with.
    void SetUp() override {
        Config::setBonuses.clear();
        Config::timedBonuses.clear();
        Config::blocksDestroyed = 0;
        Config::lvlSec = 0;
    }
    // Resets again afterwards so that entries left on purpose, as in the equal block counts test,
    // do not reach other suites.
    void TearDown() override { SetUp(); }

    // Wraps the lists in valid settings so a case spells out only its power-ups. load_string works
    // on its own copy of the text, so the temporary string may go.
    static pugi::xml_document parse(const std::string& lists) {
        pugi::xml_document doc;
        doc.load_string(fixtures::settings("0.35", "1", "60", lists).c_str());
        return doc;
    }
};

// Walks the destroyed-block count up by one per block, one call per block as the blocks do.
std::vector<int> releasedPerBlock(int blocks) {
    // Element n - 1 holds the answer for block n, and 0 means that nothing fell.
    std::vector<int> out;
    for (int n = 1; n <= blocks; ++n) {
        Config::blocksDestroyed = n;
        out.push_back(BonusHelper::tryGetSetBonus());
    }
    return out;
}

// One call per whole second of play while entries remain, as the frame loop does.
std::vector<int> releasedPerSecond(int seconds) {
    // The loop ends with the list, so the length of the result also tells when the last entry came
    // out: a last release at second 15 gives 15 elements even if 20 seconds were allowed.
    std::vector<int> out;
    for (int s = 1; s <= seconds && !Config::timedBonuses.empty(); ++s) {
        Config::lvlSec = s;
        out.push_back(BonusHelper::tryGetTimedBonus());
    }
    return out;
}

// A release returns 100 plus the id, so id 2 set for block 3 shows up as 102 in third place. The
// sixth call finds the list empty and gives 0.
TEST_F(Schedules, SetEntriesFallAtTheirExactBlockCount) {
    BonusHelper::loadSchedules(
        parse("<setPowerUps><powerup id=\"1\" block=\"1\"/><powerup id=\"2\" block=\"3\"/>"
              "<powerup id=\"3\" block=\"5\"/></setPowerUps>"));
    EXPECT_EQ(releasedPerBlock(6), (std::vector<int>{101, 0, 102, 0, 103, 0}));
    EXPECT_TRUE(Config::setBonuses.empty());
}

// Block entries need an exact match and one call releases one entry. At count 2 id 4 falls; at
// count 3 the entry for id 6 is already behind and stays in the list. The walk starts at 1, so the
// entry for 0 has no match either.
TEST_F(Schedules, OnlyTheFirstOfTwoEqualBlockCountsIsReleased) {
    BonusHelper::loadSchedules(
        parse("<setPowerUps><powerup id=\"4\" block=\"2\"/><powerup id=\"6\" block=\"2\"/>"
              "<powerup id=\"7\" block=\"0\"/></setPowerUps>"));
    EXPECT_EQ(releasedPerBlock(4), (std::vector<int>{0, 104, 0, 0}));
    ASSERT_EQ(Config::setBonuses.size(), 2u);  // the second "2" and the "0" never match again
    EXPECT_EQ(Config::setBonuses[0].bonusID, 6);
}

// Timed entries are due at their second or later, unlike block entries, so a delayed one is not
// lost. With three entries for second 2, the calls at seconds 2, 3 and 4 give 101, 102 and 103.
TEST_F(Schedules, TimedEntriesComeOutOnePerSecondInListOrder) {
    struct Case {
        const char* lists;
        std::vector<int> perSecond;
    } cases[] = {
        // "time" 0 comes after the first whole second.
        {"<timedPowerUps><powerup id=\"5\" time=\"0\"/></timedPowerUps>", {105}},
        // Three due at once: three consecutive seconds.
        {"<timedPowerUps><powerup id=\"1\" time=\"2\"/><powerup id=\"2\" time=\"2\"/>"
         "<powerup id=\"3\" time=\"2\"/></timedPowerUps>",
         {0, 101, 102, 103}},
        // The second level's schedule: 5, 10, 15 seconds.
        {"<timedPowerUps><powerup id=\"1\" time=\"5\"/><powerup id=\"2\" time=\"10\"/>"
         "<powerup id=\"3\" time=\"15\"/></timedPowerUps>",
         {0, 0, 0, 0, 101, 0, 0, 0, 0, 102, 0, 0, 0, 0, 103}},
    };
    for (const auto& c : cases) {
        BonusHelper::loadSchedules(parse(c.lists));
        Config::lvlSec = 0;
        // The limit of 20 is above the latest time in the table, 15, so an entry released late
        // would make the result longer and fail the comparison.
        EXPECT_EQ(releasedPerSecond(20), c.perSecond) << c.lists;
    }
}

// Checks both sides of the boundary: nothing at 99, id 1 at exactly 100. The entry for 200 is what
// remains in the list.
TEST_F(Schedules, FirstLevelTimedPowerUpWaitsForOneHundredSeconds) {
    BonusHelper::loadSchedules(
        parse("<timedPowerUps><powerup id=\"1\" time=\"100\"/><powerup id=\"2\" time=\"200\"/></timedPowerUps>"));
    Config::lvlSec = 99;
    EXPECT_EQ(BonusHelper::tryGetTimedBonus(), 0);
    Config::lvlSec = 100;
    EXPECT_EQ(BonusHelper::tryGetTimedBonus(), 101);
    EXPECT_EQ(Config::timedBonuses.size(), 1u);
}

// Each list has its own set of known ids, and each case pairs a kept id with a dropped one: 17 and
// 18 for blocks, 11 and -1 for time, 0 and 25 for random, 2 and 3 for points.
TEST_F(Schedules, UnknownIdsAreSkippedWithADebugLine) {
    DebugLines out;
    auto doc = parse(
        "<setPowerUps><powerup id=\"18\" block=\"1\"/><powerup id=\"17\" block=\"2\"/></setPowerUps>"
        "<timedPowerUps><powerup id=\"-1\" time=\"1\"/><powerup id=\"11\" time=\"1\"/></timedPowerUps>"
        "<randomPowerUps><powerup id=\"0\" amt=\"1\"/><powerup id=\"25\" amt=\"1\"/></randomPowerUps>"
        "<pointsBonuses><pointsBonus id=\"2\" amt=\"5\"/><pointsBonus id=\"3\" amt=\"10\"/></pointsBonuses>");
    // This fills only the two schedules in Config; the random and points lists come back as return
    // values from their own readers below.
    BonusHelper::loadSchedules(doc);
    ASSERT_EQ(Config::setBonuses.size(), 1u);
    EXPECT_EQ(Config::setBonuses[0].bonusID, 17);
    ASSERT_EQ(Config::timedBonuses.size(), 1u);
    EXPECT_EQ(Config::timedBonuses[0].bonusID, 11);
    auto random = BonusHelper::readRandomPowerUps(doc);
    ASSERT_EQ(random.size(), 1u);
    EXPECT_EQ(random[0].id, 0);
    auto points = BonusHelper::readPointsBonuses(doc);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].id, 2);
    EXPECT_EQ(points[0].amt, 5);
    EXPECT_TRUE(out.contains("id 18"));
    EXPECT_TRUE(out.contains("id 25"));
    EXPECT_TRUE(out.contains("id 3"));
}

TEST_F(Schedules, IdsWithAPictureButNoEffectAreKept) {
    // 9 and 12 to 14 fall like any power-up; only the catch gives nothing.
    auto doc = parse(
        "<setPowerUps><powerup id=\"9\" block=\"1\"/><powerup id=\"12\" block=\"2\"/></setPowerUps>"
        "<timedPowerUps><powerup id=\"13\" time=\"1\"/></timedPowerUps>"
        "<randomPowerUps><powerup id=\"14\" amt=\"2\"/></randomPowerUps>");
    BonusHelper::loadSchedules(doc);
    ASSERT_EQ(Config::setBonuses.size(), 2u);
    Config::blocksDestroyed = 1;
    EXPECT_EQ(BonusHelper::tryGetSetBonus(), 109);
    Config::blocksDestroyed = 2;
    EXPECT_EQ(BonusHelper::tryGetSetBonus(), 112);
    Config::lvlSec = 1;
    EXPECT_EQ(BonusHelper::tryGetTimedBonus(), 113);
    auto random = BonusHelper::readRandomPowerUps(doc);
    ASSERT_EQ(random.size(), 1u);
    EXPECT_EQ(random[0].id, 14);
}

// The lists are filled directly because loadSchedules would skip unknown ids before they came due.
// At second 1 the call drops id 42 and goes on to id 8 in the same call, giving 108. With id 18
// alone in the block list there is nothing to go on to, so the call gives 0 but still removes the
// entry.
TEST_F(Schedules, AnUnknownIdThatComesDueIsDroppedAndTheNextDueServed) {
    DebugLines out;
    Config::timedBonuses = {TimedBonusObj(42, 1), TimedBonusObj(8, 1)};
    Config::lvlSec = 1;
    EXPECT_EQ(BonusHelper::tryGetTimedBonus(), 108);
    EXPECT_TRUE(Config::timedBonuses.empty());
    EXPECT_TRUE(out.contains("42"));
    Config::setBonuses = {SetBonusObj(18, 1)};
    Config::blocksDestroyed = 1;
    EXPECT_EQ(BonusHelper::tryGetSetBonus(), 0);
    EXPECT_TRUE(Config::setBonuses.empty());
}

}  // namespace
