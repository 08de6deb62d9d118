// Falling items: every power-up's effect and cap, points and the level's
// reference total, catching and losing, and hiding items in blocks.
#include <functional>
#include <map>
#include <optional>

#include "WeaponsFixture.h"
#include "helpers/LevelsHolder.h"
#include "parts/game/blocks/GBlockBase.h"
#include "parts/game/bonuses/GBonuses.h"

namespace {

// Fixture for the layer of falling items. Inputs and results pass through static fields of Config
// and User: drop() leaves an item's value and place there, the level's blocks are reached through
// Config::hitBlocksVec, and scores are read back from there. A value is 100 + id for a power-up
// and 1000 + id for points; 0 on a block means it hides nothing.
class BonusesTest : public wfx::WeaponsTest {
protected:
    eng::Ref<GBonuses> layer;
    // Shares its blocks with Config::hitBlocksVec, so what the layer writes into them can be read
    // here.
    std::vector<eng::Ref<GBlockHit>> blocks;

    void SetUp() override {
        WeaponsTest::SetUp();
        layer = eng::make<GBonuses>();
        stage->addChild(layer);
    }
    // The static lists outlive the test, so blocks and levels are cleared here or the next test
    // would start with them.
    void TearDown() override {
        Config::hitBlocksVec.clear();
        LevelsHolder::clear();
        WeaponsTest::TearDown();
    }
    // Coordinates are cut to whole pixels, so a test that needs half a pixel moves the item
    // afterwards. The result is the newest item, which createBonus puts last.
    BonusItem& drop(std::int32_t value, double x, double y) {
        Config::bnsTempID = value;
        Config::bnsTempX = static_cast<std::int32_t>(x);
        Config::bnsTempY = static_cast<std::int32_t>(y);
        layer->createBonus();
        return *layer->items().back();
    }
    // Level 1's settings hold these lists; the blocks are `normal` normal and `ice` ice blocks.
    void level(const std::string& lists, int normal, int ice = 0) {
        const std::string settings =
            "<lvlConfig><settings><startBallSpd>0.3</startBallSpd><maxBallSpd>0.5"
            "</maxBallSpd><phoenixTime>10</phoenixTime></settings>" +
            lists + "</lvlConfig>";
        std::map<std::string, std::string> files{
            {"Lvl1", "<level width=\"768\" height=\"720\"><Blocks/><Enemies/></level>"}, {"LvlStg1", settings}};
        ASSERT_TRUE(LevelsHolder::setLevels(
            [files](const std::string& n) -> std::optional<std::string> {
                auto it = files.find(n);
                if (it == files.end()) return std::nullopt;
                return it->second;
            },
            1));
        blocks.clear();
        Config::hitBlocksVec.clear();
        // Normal blocks come first: 6 and 3 give indices 0 to 5 normal and 6 to 8 ice.
        for (int i = 0; i < normal + ice; ++i) {
            blocks.push_back(eng::make<GBlockHit>(i < normal ? GBlockBase::NORMAL_1 : GBlockBase::ICE));
            Config::hitBlocksVec.push_back(blocks.back());
        }
    }
    // Counts the blocks hiding the value, of the given kind if there is one; a value of 0 counts
    // those still free.
    int carrying(std::int32_t value, std::optional<std::int32_t> kind = std::nullopt) const {
        int n = 0;
        for (const auto& b : blocks) n += b->bnsID == value && (!kind || b->blockID == *kind);
        return n;
    }
};

// One entry asking for amt blocks to hide power-up id. A hidden one is found as 100 + id, so
// random(1, 9) is looked for with carrying(101).
std::string random(std::int32_t id, int amt) {
    return "<powerup id=\"" + std::to_string(id) + "\" amt=\"" + std::to_string(amt) + "\"/>";
}
// As random(), but for points: points(2, 2) is looked for as 1002.
std::string points(std::int32_t id, int amt) {
    return "<pointsBonus id=\"" + std::to_string(id) + "\" amt=\"" + std::to_string(amt) + "\"/>";
}

// One check: before sets the starting state, applyPowerUp(id) runs, and read fetches the result.
// Every counter is read as a double, so one type serves whole numbers and the ball's 0.5.
struct PowerUpCase {
    std::int32_t id;
    const char* what;
    std::function<void()> before;
    std::function<double()> read;
    double expected;
};

// The sum is cut to the cap: 40 + 10 single shots end at 45 and 8 + 3 missiles at 10, while 6 + 3
// guided ones stay 9.
TEST_F(BonusesTest, EveryPowerUpHasItsEffectAndCap) {
    const PowerUpCase cases[] = {
        {0, "extra life", [] { Config::lives = 3; }, [] { return Config::lives; }, 4},
        {0, "lives have no cap", [] { Config::lives = 99; }, [] { return Config::lives; }, 100},
        {2, "laser +10", [] { User::shotSingle = 0; }, [] { return User::shotSingle; }, 10},
        {2, "laser capped at 45", [] { User::shotSingle = 40; }, [] { return User::shotSingle; }, 45},
        {3, "double laser +10", [] { User::shotDouble = 20; }, [] { return User::shotDouble; }, 30},
        {3, "double laser capped", [] { User::shotDouble = 44; }, [] { return User::shotDouble; }, 45},
        {10, "missiles +3", [] { User::shotMissile = 0; }, [] { return User::shotMissile; }, 3},
        {10, "missiles capped at 10", [] { User::shotMissile = 8; }, [] { return User::shotMissile; }, 10},
        {11, "guided +3", [] { User::shotMisGuided = 6; }, [] { return User::shotMisGuided; }, 9},
        {11, "guided capped at 10", [] { User::shotMisGuided = 9; }, [] { return User::shotMisGuided; }, 10},
        {5, "slow ball", [] { Config::spdSlowVal = 1; }, [] { return Config::spdSlowVal; }, 0.5},
        {6, "wide paddle", [] { Config::paddleEnlargeTime = 0; }, [] { return Config::paddleEnlargeTime; }, 10000},
        {15, "one gem", [] { User::gems = 7; }, [] { return User::gems; }, 8},
        {16, "five gems", [] { User::gems = 7; }, [] { return User::gems; }, 12},
        {17, "ten gems", [] { User::gems = 7; }, [] { return User::gems; }, 17},
    };
    for (const PowerUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        GBonuses::applyPowerUp(c.id);
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_F(BonusesTest, PowerUpsCarriedOutElsewhereChangeNothingHere) {
    for (std::int32_t id : {1, 4, 7, 8, 9, 12, 13, 14}) {
        SCOPED_TRACE(id);
        Config::lives = 3;
        Config::spdSlowVal = 1;
        Config::paddleEnlargeTime = 0;
        // Starting at 1 and not 0 lets a reset to zero show up as well as a gain.
        User::shotSingle = User::shotDouble = User::shotMissile = User::shotMisGuided = 1;
        User::gems = 0;
        GBonuses::applyPowerUp(id);
        EXPECT_EQ(Config::lives, 3);
        EXPECT_EQ(Config::spdSlowVal, 1);
        EXPECT_EQ(Config::paddleEnlargeTime, 0);
        EXPECT_EQ(User::shotSingle + User::shotDouble + User::shotMissile + User::shotMisGuided, 4);
        EXPECT_EQ(User::gems, 0u);
    }
}

TEST_F(BonusesTest, CaughtPowerUpRaisesUseBonusWithItsId) {
    const double px = Config::padLeft + 384;
    User::shotSingle = 40;
    // Value 102 is power-up 2. The catch itself applies it, here 40 + 10 cut to 45, and also
    // leaves the id in Config::tempUseBonus for listeners of UseBonus.
    drop(102, px, Config::padY);
    EXPECT_EQ(layer->uPt(px), 0);
    EXPECT_EQ(User::shotSingle, 45);
    EXPECT_EQ(count("UseBonus"), 1);
    EXPECT_EQ(Config::tempUseBonus, 2);
    EXPECT_TRUE(layer->endCheck());
}

TEST_F(BonusesTest, PointsItemsScoreAndEveryCatchIsCounted) {
    const double px = Config::padLeft + 384;
    for (int kind = 0; kind < 3; ++kind) drop(1000 + kind, px, Config::padY);
    layer->uPt(px);
    EXPECT_EQ(Config::lvlScore, 1200);
    EXPECT_EQ(count("GuiUpdateScore"), 3);
    EXPECT_EQ(count("UseBonus"), 0);
}

TEST_F(BonusesTest, CatchZoneEdges) {
    Config::fDf = 0;  // items stand still: the test places them exactly
    // 22 is the item's bns_rad: the zone reaches half a paddle plus that margin to each side.
    // Vertically it runs from 21 above padY to 39 below, ends included; half a pixel more misses.
    const double px = Config::padLeft + 384, reach = Config::paddleWidth / 2.0 + 22;
    struct Case {
        double dx, dy;
        bool caught;
    };
    const Case cases[] = {{reach, 39, true}, {-reach, -21, true}, {reach + 0.5, 39, false},
                          {0, 39.5, false},  {0, -21.5, false},   {-reach - 0.5, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // Removes the item a missed case left falling, so that endCheck speaks for the current one
        // alone.
        layer->resetPt();
        events.clear();
        // Whole pixels: the arguments are integers.
        Config::bnsTempID = 1000;
        layer->createBonus();
        layer->items().back()->setPosition(px + c.dx, Config::padY + c.dy);
        layer->uPt(px);
        EXPECT_EQ(count("GuiUpdateScore"), c.caught ? 1 : 0);
        EXPECT_EQ(layer->endCheck(), c.caught);
    }
}

TEST_F(BonusesTest, LostItemsGoOnlyBelowTheField) {
    Config::fDf = 0;
    // The paddle stands 680 px away, so the item can only be lost, not caught.
    const double farX = Config::padLeft + 20, px = Config::padLeft + 700;
    const double bottom = Config::padTop + Config::GAME_H + 22;
    drop(101, farX, bottom);
    layer->uPt(px);
    EXPECT_FALSE(layer->endCheck());  // exactly 22 px below: still falling
    layer->items().back()->setY(bottom + 0.5);
    layer->uPt(px);
    EXPECT_TRUE(layer->endCheck());
    // Losing value 101 raises FireballCheck; losing 104 below leaves the count at 1. Neither is
    // applied, as UseBonus stays at 0.
    EXPECT_EQ(count("FireballCheck"), 1);
    drop(104, farX, bottom + 1);
    layer->uPt(px);
    EXPECT_TRUE(layer->endCheck());
    EXPECT_EQ(count("FireballCheck"), 1);
    EXPECT_EQ(count("UseBonus"), 0);
}

TEST_F(BonusesTest, GemCatchReturnsItsHintOnce) {
    const double px = Config::padLeft + 384;
    drop(115, px, Config::padY);
    drop(117, px, Config::padY);
    // Both items are caught in this one call: 1 + 10 gems, and a single hint for the two. The hint
    // is not kept, for the next catch without gems returns 0.
    EXPECT_EQ(layer->uPt(px), GBonuses::GEM_HINT);
    EXPECT_EQ(User::gems, 11u);
    drop(103, px, Config::padY);
    EXPECT_EQ(layer->uPt(px), 0);
}

TEST_F(BonusesTest, FallingItemHoldsUpTheLevel) {
    drop(1001, Config::padLeft + 100, Config::padTop - 50);
    EXPECT_FALSE(layer->endCheck());
    const eng::Value d = layer->describe();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["value"], 1001);
    layer->uPt(Config::padLeft + 700);
    // Items fall 0.2 px per millisecond of Config::fDf, about 3.3 px for a frame at sixty a
    // second.
    EXPECT_NEAR(layer->items()[0]->y(), Config::padTop - 50 + 0.2 * wfx::FRAME_MS, 1e-9);
}

TEST_F(BonusesTest, ValuesOutsideTheTexturesBuildNoPicture) {
    AssetsHolder::bonusPtsTxs = {wfx::texture(40, 40), wfx::texture(40, 40), wfx::texture(40, 40)};
    AssetsHolder::bonusTxs.assign(18, wfx::texture(50, 50));
    // Values outside both ranges: three points textures allow 1000 to 1002 and eighteen power-up
    // textures 100 to 117. The item is still made, only without a picture.
    for (std::int32_t v : {1003, 999, 118, 99, -5}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(drop(v, 300, 300).numChildren(), 0);
    }
    EXPECT_EQ(drop(1002, 300, 300).numChildren(), 1);
    BonusItem& tenGems = drop(117, 300, 300);
    ASSERT_EQ(tenGems.numChildren(), 1);
    EXPECT_EQ(tenGems.getChildAt(0)->scaleX(), 2);
    // Half the texture's 50 px, whatever the scale; the catch margin does not grow with the
    // picture either.
    EXPECT_EQ(tenGems.getChildAt(0)->x(), -25);
    EXPECT_EQ(tenGems.bns_rad, 22);
}

TEST_F(BonusesTest, PickIndexGivesTheEndsHalfAChance) {
    EXPECT_EQ(GBonuses::pickIndex(0, 5), 0u);
    EXPECT_EQ(GBonuses::pickIndex(0.124, 5), 0u);
    EXPECT_EQ(GBonuses::pickIndex(0.125, 5), 1u);  // halves go up
    EXPECT_EQ(GBonuses::pickIndex(0.999, 5), 4u);
    EXPECT_EQ(GBonuses::pickIndex(0.7, 1), 0u);
}

TEST_F(BonusesTest, PointsItemsBuildTheReferenceTotal) {
    level("<pointsBonuses>" + points(0, 10) + points(1, 10) + points(2, 10) + "</pointsBonuses>", 40);
    layer->resetPt();
    // The reference total counts 250, 330 and 400 per kind, 980 for one of each, while catching
    // them pays 1200. The two sums are thus kept apart: 9800 here against 12000 below.
    EXPECT_EQ(Config::lvlScoreTotal, 9800);
    EXPECT_EQ(carrying(1000), 10);
    EXPECT_EQ(carrying(1001), 10);
    EXPECT_EQ(carrying(1002), 10);
    EXPECT_EQ(carrying(0), 10);
    // Catching every one of them scores 12000.
    const double px = Config::padLeft + 384;
    for (const auto& b : blocks) {
        if (b->bnsID >= 1000) drop(b->bnsID, px, Config::padY);
    }
    layer->uPt(px);
    EXPECT_EQ(Config::lvlScore, 12000);
}

// Entries take free blocks in turn. Id 1 is kept out of ice, so its nine get the six normal blocks
// and three are dropped; id 2 takes the three ice blocks, and nothing is left for points, which
// then add nothing to the total.
TEST_F(BonusesTest, ShortageFillsTheFreeBlocksAndLaterEntriesFindIce) {
    level("<randomPowerUps>" + random(1, 9) + random(2, 4) +
              "</randomPowerUps>"
              "<pointsBonuses>" +
              points(0, 5) + "</pointsBonuses>",
          6, 3);
    layer->resetPt();
    EXPECT_EQ(carrying(101), 6);  // every normal block, never the ice
    EXPECT_EQ(carrying(101, GBlockBase::ICE), 0);
    EXPECT_EQ(carrying(102), 3);  // the ice blocks left free
    EXPECT_EQ(carrying(1000), 0);
    EXPECT_EQ(Config::lvlScoreTotal, 0);
}

// Id 1 finds no block it may use. The points go into ice: 2 × 400 make 800.
TEST_F(BonusesTest, IceOnlyLevelHidesPointsButNoFireball) {
    level("<randomPowerUps>" + random(1, 2) + "</randomPowerUps><pointsBonuses>" + points(2, 2) + "</pointsBonuses>", 0,
          3);
    layer->resetPt();
    EXPECT_EQ(carrying(101), 0);
    EXPECT_EQ(carrying(1002), 2);
    EXPECT_EQ(Config::lvlScoreTotal, 800);
}

TEST_F(BonusesTest, EntriesOutsideTheTablesAreSkippedAtLoad) {
    level("<randomPowerUps>" + random(20, 3) + random(-1, 2) + random(4, 1) +
              "</randomPowerUps>"
              "<pointsBonuses>" +
              points(3, 4) + points(1, 1) + "</pointsBonuses>",
          10);
    layer->resetPt();
    // The skipped entries would show up as 100 + 20, 100 − 1 and 1000 + 3. They take no blocks
    // either: 10 − 2 leaves 8 free.
    EXPECT_EQ(carrying(120) + carrying(99) + carrying(1003), 0);
    EXPECT_EQ(carrying(104), 1);
    EXPECT_EQ(carrying(1001), 1);
    EXPECT_EQ(carrying(0), 8);
    EXPECT_EQ(Config::lvlScoreTotal, 330);
}

TEST_F(BonusesTest, IdsWithoutAnEffectAreHiddenFallWithTheirPictureAndGiveNothing) {
    AssetsHolder::bonusTxs.assign(18, wfx::texture(50, 50));
    level("<randomPowerUps>" + random(9, 1) + random(12, 1) + random(13, 1) + random(14, 1) +
              "</randomPowerUps>"
              "<setPowerUps><powerup id=\"12\" block=\"2\"/></setPowerUps>"
              "<timedPowerUps><powerup id=\"9\" time=\"3\"/></timedPowerUps>",
          6);
    layer->resetPt();
    for (std::int32_t v : {109, 112, 113, 114}) EXPECT_EQ(carrying(v), 1) << v;
    ASSERT_EQ(Config::setBonuses.size(), 1u);
    EXPECT_EQ(Config::setBonuses[0].bonusID, 12);
    ASSERT_EQ(Config::timedBonuses.size(), 1u);
    EXPECT_EQ(Config::timedBonuses[0].bonusID, 9);

    const double px = Config::padLeft + 384;
    Config::lives = 3;
    User::gems = 0;
    User::shotSingle = User::shotDouble = User::shotMissile = User::shotMisGuided = 0;
    for (std::int32_t id : {9, 12, 13, 14}) {
        SCOPED_TRACE(id);
        // Dropped above the paddle so its picture can be checked before the catch.
        BonusItem& item = drop(100 + id, px, Config::padY - 200);
        ASSERT_EQ(item.numChildren(), 1) << "it shows its picture";
        EXPECT_EQ(item.getChildAt(0)->x(), -25);
        item.setY(Config::padY);
        layer->uPt(px);
        EXPECT_EQ(Config::tempUseBonus, id);
    }
    EXPECT_EQ(count("UseBonus"), 4);
    EXPECT_TRUE(layer->endCheck());
    EXPECT_EQ(Config::lives, 3);
    EXPECT_EQ(User::gems, 0u);
    EXPECT_EQ(User::shotSingle + User::shotDouble + User::shotMissile + User::shotMisGuided, 0);
}

// A reset makes one item ahead for each item the level hides; each drop
// takes one, which falls as a new item of its value would.
TEST_F(BonusesTest, ItemsMadeAheadAtAResetFallAsNewOnes) {
    AssetsHolder::bonusTxs.clear();
    // A separate texture for each slot, so comparing textures tells which slot was used; assign()
    // would repeat the same one.
    for (int i = 0; i < 18; ++i) AssetsHolder::bonusTxs.push_back(wfx::texture(50, 50));
    level("<randomPowerUps>" + random(1, 3) + random(2, 2) + "</randomPowerUps>", 8);
    layer->resetPt();
    ASSERT_EQ(carrying(101) + carrying(102), 5);
    EXPECT_EQ(layer->spares(), 5u);
    const double px = Config::padLeft + 384;
    // 117 and 116 are not hidden in this level, so a spare can take on a value the level never
    // asked for. The count goes 5, 4, 3, 2.
    for (std::int32_t value : {117, 102, 116}) {
        SCOPED_TRACE(value);
        const std::size_t before = layer->spares();
        BonusItem& item = drop(value, px, Config::padY - 300);
        EXPECT_EQ(layer->spares(), before - 1);
        EXPECT_EQ(item.bnsID, value);
        EXPECT_EQ(item.bns_rad, 22);
        ASSERT_EQ(item.numChildren(), 1);
        const auto& look = dynamic_cast<const eng::Image&>(*item.getChildAt(0));
        EXPECT_EQ(look.texture(), AssetsHolder::bonusTxs[std::size_t(value - 100)]);
        EXPECT_EQ(look.x(), -25);
        EXPECT_EQ(look.scaleX(), value == 117 ? 2 : value == 116 ? 1.5 : 1);
        EXPECT_EQ(item.scaleX(), 0) << "pops in";
        animate(1);
        EXPECT_DOUBLE_EQ(item.scaleX(), 1);
        // Compared with a fresh image of the same texture, so a size kept from the spare's earlier
        // picture would show.
        EXPECT_EQ(look.width(), eng::make<eng::Image>(look.texture())->width() * look.scaleX()) << "sized as new";
    }
}

TEST_F(BonusesTest, ResetBuildsTheSchedulesAndDropsFallingItems) {
    level(
        "<setPowerUps><powerup id=\"6\" block=\"3\"/></setPowerUps>"
        "<timedPowerUps><powerup id=\"7\" time=\"20\"/><powerup id=\"2\" time=\"40\"/></timedPowerUps>",
        2);
    drop(104, 300, 300);
    layer->resetPt();
    EXPECT_TRUE(layer->endCheck());
    ASSERT_EQ(Config::setBonuses.size(), 1u);
    EXPECT_EQ(Config::setBonuses[0].bonusID, 6);
    ASSERT_EQ(Config::timedBonuses.size(), 2u);
    // Index 1 is the second entry: the list keeps the level's order.
    EXPECT_EQ(Config::timedBonuses[1].bonusTime, 40);
}

}  // namespace

// A finished item, caught or lost, is the next one dropped, and starts as a
// new one of its new value: that value's picture (or none), margin and
// pop-in, and one catch of that value.
TEST_F(BonusesTest, AFinishedItemFallsAgainAsANewOneOfItsNewValue) {
    AssetsHolder::bonusPtsTxs = {wfx::texture(40, 40), wfx::texture(40, 40), wfx::texture(40, 40)};
    AssetsHolder::bonusTxs.clear();
    for (int i = 0; i < 18; ++i) AssetsHolder::bonusTxs.push_back(wfx::texture(50, 50));
    struct Case {
        std::int32_t first, next;
        bool caught;  // the first one, else lost below the field
        eng::Ref<eng::Texture> picture;
        double corner, size;
    };
    // Each next is the following case's first: 1002, 117, 1001, 999, 102. The item thus goes from
    // picture to picture, to none and back.
    const Case cases[] = {
        {1002, 117, true, AssetsHolder::bonusTxs[17], -25, 2},
        {117, 1001, false, AssetsHolder::bonusPtsTxs[1], -20, 1},
        {1001, 999, true, nullptr, 0, 0},
        {999, 102, false, AssetsHolder::bonusTxs[2], -25, 1},
    };
    const double px = Config::padLeft + 384;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        BonusItem& first = drop(c.first, px, c.caught ? Config::padY : Config::padTop + 1152 + 40);
        layer->uPt(px);
        ASSERT_TRUE(layer->endCheck());
        // Events pile up over all cases, so only the growth after this point counts.
        const int scored = count("GuiUpdateScore"), used = count("UseBonus");

        BonusItem& next = drop(c.next, px, Config::padY - 300);
        EXPECT_EQ(&next, &first);
        EXPECT_EQ(next.bnsID, c.next);
        EXPECT_EQ(next.bns_rad, 22);
        EXPECT_DOUBLE_EQ(next.y(), Config::padY - 300);
        ASSERT_EQ(next.numChildren(), c.picture ? 1 : 0);
        if (c.picture) {
            const auto& look = dynamic_cast<const eng::Image&>(*next.getChildAt(0));
            EXPECT_EQ(look.texture(), c.picture);
            EXPECT_EQ(look.x(), c.corner);
            EXPECT_EQ(look.scaleX(), c.size);
        }
        EXPECT_EQ(next.scaleX(), 0) << "pops in again";
        animate(1);
        EXPECT_DOUBLE_EQ(next.scaleX(), 1);
        next.setY(Config::padY);
        layer->uPt(px);
        // Asked after the catch, so a finished item must keep its value until the next drop.
        EXPECT_EQ(count("GuiUpdateScore") - scored, next.isPoints() ? 1 : 0);
        EXPECT_EQ(count("UseBonus") - used, next.isPoints() ? 0 : 1);
    }
}
