// The result box: stars against the reference total, gems for stars newly
// won, the best score, the number formats, the level advance and the save,
// and where its buttons lead.
#include <gtest/gtest.h>

#include "PortalSession.h"
#include "ScreensFixture.h"
#include "engine/net/CurlTransport.h"
#include "parts/menus/ResultBox.h"
#include "support/ResultBoxStandIn.h"

using screens::ScreenTest;

namespace {

class ResultBoxTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        links.install();
    }
    headless::ResultBoxStandIn links;

    // Finishes level `level` with `score` and shows the box.
    std::shared_ptr<ResultBox> finish(std::uint32_t level, double score, double computedTotal = 0) {
        // Level, score and computed total go in before the box is shown, because showing it is
        // what works out the result, stores it and moves the level on. The events of the showing
        // are thrown away, so a later takeEvents() returns only what a click raised. Earlier stars
        // and gems are left alone; a test that needs a fresh start resets them itself.
        User::currentLevel = level;
        Config::lvlScore = score;
        Config::lvlScoreTotal = computedTotal;
        auto box = show<ResultBox>(MenuOvers::RESULT_BOX);
        takeEvents();
        return box;
    }
};

}  // namespace

TEST_F(ResultBoxTest, StarsFollowTheRatioToTheReferenceTotal) {
    struct Case {
        std::uint32_t level;
        double score, computedTotal;
        std::uint32_t stars;
        double total;  // the reference the box settled on
    };
    // Two stars start at a ratio of 0.67 and one at 0.31, both inclusive: 2010 / 3000 is 0.67 and
    // earns two, 2009 falls just short. Against 980, 657 gives 0.6704 and two stars, 656 gives
    // 0.6694 and one. Levels 1 and 16 settle on 3000 and 6000 whatever total is passed in; the
    // rows from level 17 on keep the computed one.
    const Case cases[] = {
        {1, 3000, 0, 3, 3000},      {1, 4500, 0, 3, 3000},  {1, 2010, 0, 2, 3000},  // 0.67 exactly
        {1, 2009, 0, 1, 3000},      {1, 930, 0, 1, 3000},   {1, 929, 0, 0, 3000},   // 0.31 exactly
        {16, 6000, 99999, 3, 6000},  // the table wins over the computed total
        {17, 657, 980, 2, 980},     {17, 656, 980, 1, 980}, {40, 980, 980, 3, 980},
        {17, 0, 0, 0, 0},    // nothing placed: no ratio, no star
        {18, 500, 0, 0, 0},  // a score against a total of 0 is not three stars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " score " + std::to_string(c.score));
        Config::lvlStars.clear();
        auto box = finish(c.level, c.score, c.computedTotal);
        EXPECT_EQ(box->stars(), c.stars);
        // The box writes the reference it chose back to Config, so a computed total of 99999 at
        // level 16 reads 6000 afterwards.
        EXPECT_EQ(Config::lvlScoreTotal, c.total);
        // starWon() counts from 1 and is cumulative: with two stars, stars 1 and 2 are won and
        // star 3 is not.
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(box->starWon(k), c.stars >= std::uint32_t(k)) << "star " << k;
        // The static rule has to agree with the shown box, the zero total included.
        EXPECT_EQ(ResultBox::starsFor(c.score, c.total), c.stars);
    }
}

TEST_F(ResultBoxTest, GemsPayOnlyForMoreStarsThanBefore) {
    struct Case {
        std::optional<double> before;
        double score;  // level 1, reference 3000
        std::uint32_t gems, newStars;
        double bestAfter;
        const char* description;
    };
    // A result with more stars than before pays ten gems for every star it has, not for every star
    // added: going from one to three pays 30 while newStars is 2. With no improvement it pays
    // nothing, and newStars stays at 0 instead of going negative, as with 930 after two stars.
    const Case cases[] = {
        {std::nullopt, 3000, 30, 3, 3, "YOU WON\n30 GEMS!"},
        {1, 3000, 30, 2, 3, "YOU WON\n30 GEMS!"},  // 30, not the 20 of the difference
        {0, 930, 10, 1, 1, "YOU WON\n10 GEMS!"},
        {3, 3000, 0, 0, 3, "YOU ALREADY\nWON GEMS ON\nTHIS LEVEL."},
        {2, 930, 0, 0, 2, "YOU ALREADY\nWON GEMS ON\nTHIS LEVEL."},  // fewer stars keep the best
        {std::nullopt, 0, 0, 0, 0, "YOU ALREADY\nWON GEMS ON\nTHIS LEVEL."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description + std::string(" from ") + (c.before ? std::to_string(*c.before) : "none"));
        Config::lvlStars.clear();
        // Stars are stored by level minus one, so level 1 is slot 0. Without a value the slot
        // stays unset, which must count the same as no stars.
        if (c.before) Config::lvlStars.set(0, *c.before);
        // A starting balance of 5 shows that the gems are added to what the player had and do not
        // replace it.
        User::gems = 5;
        auto box = finish(1, c.score);
        EXPECT_EQ(box->gemsWon(), c.gems);
        EXPECT_EQ(User::gems, 5 + c.gems);
        EXPECT_EQ(box->currency()->gemsText(), std::to_string(5 + c.gems));
        EXPECT_EQ(box->result().stars, c.newStars);
        EXPECT_EQ(box->result().difficulty, 1u);
        EXPECT_EQ(Config::lvlStars.get(0), c.bestAfter);
        EXPECT_EQ(box->description(), c.description);
    }
}

TEST_F(ResultBoxTest, NumbersAreZeroPaddedAndGrouped) {
    struct Case {
        double score;
        const char* text;
    };
    // Scores are filled up to six digits and grouped in threes, so 12 becomes 000,012. From a
    // million on the text simply grows, with no padding in the leading group.
    const Case cases[] = {{0, "000,000"},      {12, "000,012"},     {1234, "001,234"},      {99999, "099,999"},
                          {100000, "100,000"}, {999999, "999,999"}, {1234567, "1,234,567"}, {12345678, "12,345,678"}};
    for (const Case& c : cases) EXPECT_EQ(ResultBox::scoreText(c.score), c.text) << c.score;
    EXPECT_EQ(ResultBox::levelText(5), "LEVEL 05");
    EXPECT_EQ(ResultBox::levelText(12), "LEVEL 12");
    EXPECT_EQ(ResultBox::levelText(70), "LEVEL 70");

    auto box = finish(5, 1234);
    EXPECT_EQ(box->levelLabel(), "LEVEL 05");
    EXPECT_EQ(box->scoreLabel(), "001,234");
    EXPECT_EQ(box->bestLabel(), "BEST SCORE : 001,234");
}

TEST_F(ResultBoxTest, TheBestScoreRisesOnlyWhenBeaten) {
    Config::lvlStars.set(0, 3);
    // The stored best of three stars and 5000 points rules out gems in both runs, so only the
    // score decides what changes. 3100 leaves the stored 5000 in place and the label shows that,
    // not the score just played.
    Config::lvlScores.set(0, 5000);
    auto lower = finish(1, 3100);
    EXPECT_EQ(lower->bestLabel(), "BEST SCORE : 005,000");
    EXPECT_EQ(Config::lvlScores.get(0), 5000);

    auto higher = finish(1, 6200);  // three stars again: no gems, but a new best
    EXPECT_EQ(higher->bestLabel(), "BEST SCORE : 006,200");
    EXPECT_EQ(Config::lvlScores.get(0), 6200);
    EXPECT_EQ(higher->gemsWon(), 0u);
}

TEST_F(ResultBoxTest, TheReferrerIsThankedForTheGems) {
    User::referrersName = "bob";
    auto box = finish(1, 3000);
    EXPECT_EQ(box->description(), "YOU WON\n30 GEMS!\nFrom your friend\nbob");
    // The friend's name appears only together with gems; with 0 gems the text is the same as
    // without a referrer.
    EXPECT_EQ(ResultBox::descriptionText(0, "bob"), "YOU ALREADY\nWON GEMS ON\nTHIS LEVEL.");
}

TEST_F(ResultBoxTest, AGuestsResultIsSavedWithTheNextLevelCurrent) {
    Config::lvlUnlocked.set(1, 1);  // the running game opened level 2
    auto box = finish(1, 3000);
    // finish() set level 1, so the 2 comes from showing the box. The save is made after that step,
    // which is why the stored currentLevel below is 2 as well.
    EXPECT_EQ(User::currentLevel, 2u);
    EXPECT_FALSE(popup().isShown()) << "a guest's save completes at once";
    const eng::Value saved = storedProgression();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["currentLevel"], 2);
    EXPECT_EQ(saved["gems"], 30);
    EXPECT_EQ(saved["lvlStars"][0], 3);
    EXPECT_EQ(saved["lvlScores"][0], 3000);
    EXPECT_EQ(saved["lvlUnlocked"][1], 1);
    // A second showing of the same box counts nothing twice.
    box->showMenu();
    EXPECT_EQ(User::gems, 30u);
    EXPECT_EQ(User::currentLevel, 2u);
}

TEST_F(ResultBoxTest, NextAndRetryRaiseTheirEvents) {
    auto box = finish(4, 100);
    EXPECT_EQ(User::currentLevel, 5u);
    // The level moved from 4 to 5 when the box was shown, so Next only has to raise its event.
    // Retry has to take that step back, from 5 to 4.
    ASSERT_TRUE(click("btnLvlCompNext")["ok"].get<bool>());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"btn:btnLvlCompNext"}));
    EXPECT_EQ(User::currentLevel, 5u);

    ASSERT_TRUE(click("btnLvlRetry")["ok"].get<bool>());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"btn:btnLvlRetry"}));
    EXPECT_EQ(User::currentLevel, 4u) << "retry plays the same level again";
}

TEST_F(ResultBoxTest, AfterTheLastLevelNextEndsAllLevels) {
    auto box = finish(70, 100, 500);
    EXPECT_EQ(User::currentLevel, 70u) << "there is no level 71";
    ASSERT_TRUE(click("EndAllLevels")["ok"].get<bool>());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"btn:EndAllLevels"}));
}

TEST_F(ResultBoxTest, SharingShowsOnlyForThreeStarsOfAMember) {
    struct Case {
        bool member;
        double score;
        bool shown;
    };
    // Each refused case drops one condition: three stars without membership, then a member with
    // 2999 of 3000, which is only two stars.
    for (const Case& c : {Case{true, 3000, true}, Case{false, 3000, false}, Case{true, 2999, false}}) {
        User::email = c.member ? "bob@example.com" : "";
        Config::lvlStars.clear();
        auto box = finish(1, c.score);
        EXPECT_EQ(box->sharingShown(), c.shown) << c.member << " " << c.score;
    }
}

TEST_F(ResultBoxTest, ThePictureComesFromTheLoaderWhenItArrives) {
    auto portrait = eng::make<eng::Container>();
    bool loaded = false;
    std::function<void()> arrive;
    int stops = 0;
    // The portrait hook gives nothing until loaded is set, and the load hook keeps the box's
    // callback so the test decides when the picture arrives. Both reach the test's locals by
    // reference, so the overlay is destroyed before the test body ends.
    links.portrait = [&]() -> eng::Ref<eng::DisplayObject> { return loaded ? portrait : nullptr; };
    links.load = [&](std::function<void()> onLoaded) {
        arrive = std::move(onLoaded);
        return std::function<void()>([&] { ++stops; });
    };
    User::defaultAvatar = true;
    auto box = finish(1, 100);
    EXPECT_EQ(box->pictureHolder()->numChildren(), 0u);
    EXPECT_DOUBLE_EQ(box->pictureHolder()->scaleX(), 0.7);
    // The flag has to be set before arrive(), because the box asks the portrait hook again from
    // that callback and would otherwise still get nothing.
    loaded = true;
    arrive();
    EXPECT_EQ(box->pictureHolder()->numChildren(), 1u);
    overlay->destroy();
    EXPECT_EQ(stops, 0) << "nothing to stop once the picture came";
}

TEST_F(ResultBoxTest, AGoneBoxStopsWaitingForItsPicture) {
    int stops = 0;
    // The callback is dropped, so the picture never arrives and the box is still waiting when it
    // is destroyed. It must then call the returned stop function, exactly once.
    links.load = [&](std::function<void()>) { return std::function<void()>([&] { ++stops; }); };
    finish(1, 100);
    overlay->destroy();
    EXPECT_EQ(stops, 1);
}

// ---- against the local portal ------------------------------------------------

namespace {

// Runs the same box with a portal session, where the save has to wait for an answer. The prize
// entry hook only counts its calls and hands back an empty handle, so no real popup covers the
// box.
class PortalResultTest : public PortalSession<ResultBoxTest> {
protected:
    void SetUp() override {
        PortalSession::SetUp();
        links.prizeEntry = [this](eng::Container& host, std::function<void()>) {
            EXPECT_TRUE(host.stage()) << "opened over the box on show";
            ++prizePopups;
            return std::unique_ptr<menulinks::PopupHandle>();
        };
    }

    int prizePopups = 0;
};

}  // namespace

TEST_F(PortalResultTest, NewStarsOfAMemberCanEarnAPrizeEntry) {
    auto box = finish(1, 3000);
    EXPECT_EQ(message(), "Saving...");
    EXPECT_TRUE(popup().isLocked()) << "the buttons wait for the portal";
    // Lets the portal's answer come in; the prize entry is known only after that.
    settle();
    EXPECT_FALSE(popup().isShown());
    EXPECT_EQ(User::prizeEntries, 1u) << "three new stars make one entry";
    EXPECT_EQ(prizePopups, 1);

    // The same three stars again are not new: no entry, no popup.
    finish(1, 3000);
    settle();
    EXPECT_EQ(User::prizeEntries, 1u);
    EXPECT_EQ(prizePopups, 1);
}

TEST_F(PortalResultTest, AFailedSaveKeepsTheBoxAndOpensNoPrizeEntry) {
    // The transport is changed and the server stopped before finish(), because showing the box
    // already starts the save.
    eng::Http::setTransport(eng::make<eng::CurlTransport>());
    portal.server().stop();
    auto box = finish(1, 3000);
    settle();
    EXPECT_EQ(message(), "Save Failed");
    EXPECT_EQ(prizePopups, 0);
    EXPECT_EQ(box->description(), "YOU WON\n30 GEMS!");
    EXPECT_EQ(storedProgression()["gems"], 30) << "the device keeps the result";
}
