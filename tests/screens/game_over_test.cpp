// The game-over screen: when the continue is offered, what each way of
// paying takes and gives (gems saved, social points at the local portal),
// and the congratulations layout after the last level.
#include <gtest/gtest.h>

#include "PortalSession.h"
#include "ScreensFixture.h"
#include "am/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/net/CurlTransport.h"
#include "engine/sound/Audio.h"
#include "engine/sound/Sound.h"
#include "helpers/SoundManager.h"
#include "parts/menus/MenuGameOver.h"

using screens::ScreenTest;

namespace {

// Compared as a whole list, so the order counts and a second resume would fail the comparison.
const std::vector<std::string> kResumed{"game:GameOverContinue", "btn:btnGmOverContinue"};

class GameOverTest : public ScreenTest {
protected:
    // Sets up a lost game: a cleared lastLevel picks the game-over layout, and zero lives means a
    // later count of one must come from the continue. Events raised by the showing itself are
    // discarded.
    std::shared_ptr<MenuGameOver> gameOver() {
        Config::lastLevel = false;
        Config::lives = 0;
        auto m = show<MenuGameOver>(MenuOvers::GAME_OVER);
        takeEvents();
        return m;
    }
};

}  // namespace

TEST_F(GameOverTest, TheContinueIsOfferedToWhoeverCanPay) {
    struct Case {
        std::uint32_t gems, points;
        bool offer;
    };
    // The cases sit on both limits: 100 gems suffice alone, 99 gems need 10 points, and 99 gems
    // with 9 points fall short of both prices.
    for (const Case& c :
         {Case{100, 0, true}, Case{99, 10, true}, Case{99, 9, false}, Case{0, 0, false}, Case{150, 50, true}}) {
        SCOPED_TRACE(std::to_string(c.gems) + " gems, " + std::to_string(c.points) + " points");
        User::gems = c.gems;
        User::socialPoints = c.points;
        auto m = gameOver();
        EXPECT_TRUE(m->title()->visible());
        EXPECT_EQ(m->title()->text(), "GAME OVER");
        EXPECT_EQ(m->offerShown(), c.offer);
        EXPECT_EQ(m->priceText()->visible(), c.offer);
        // The price text is filled in even when it is hidden, so this holds for each case.
        EXPECT_EQ(m->priceText()->text(), "Buy One Extra Life for\n100 Gems or\n10 Social Points");
        // y grows downwards: with an offer SELECT LEVEL lies below CONTINUE?, without one it takes
        // the place at or above the hidden price.
        if (c.offer) EXPECT_GT(m->selectButton()->y(), m->continueButton()->y()) << "SELECT LEVEL under CONTINUE?";
        else EXPECT_LE(m->selectButton()->y(), m->priceText()->y()) << "SELECT LEVEL moves up";
        EXPECT_TRUE(m->selectButton()->visible());
    }
}

TEST_F(GameOverTest, ShowingTheScreenSavesTheLostGame) {
    User::gems = 77;
    gameOver();
    // No button has been tapped, so the save read here was made by showing the screen.
    const eng::Value saved = storedProgression();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["lives"], 0);
    EXPECT_EQ(saved["gems"], 77);
}

TEST_F(GameOverTest, GemsPayFirstAndPlayResumesWithOneLife) {
    struct Case {
        std::uint32_t gems, points, gemsAfter, pointsAfter;
    };
    // The second player could pay either way: 150 gems drop to 50 while the 50 points stay
    // untouched.
    for (const Case& c : {Case{100, 0, 0, 0}, Case{150, 50, 50, 50}}) {
        User::gems = c.gems;
        User::socialPoints = c.points;
        auto m = gameOver();
        ASSERT_TRUE(click("CONTINUE?")["ok"].get<bool>());
        EXPECT_EQ(User::gems, c.gemsAfter);
        EXPECT_EQ(User::socialPoints, c.pointsAfter);
        EXPECT_EQ(Config::lives, 1);
        EXPECT_EQ(takeEvents(), kResumed);
        EXPECT_EQ(storedProgression()["gems"], c.gemsAfter) << "the gems spent are stored";
    }
}

TEST_F(GameOverTest, WithoutMoneyATapSaysSoForASecond) {
    User::gems = 100;
    auto m = gameOver();
    User::gems = 40;  // spent elsewhere while the offer showed
    // Calls the handler directly. The offer was decided with 100 gems at showing time, so the tap
    // must check the balance again and refuse at 40.
    m->onContinueTap();
    EXPECT_EQ(message(), "No enough\nSocial Points\nor gems!");
    EXPECT_TRUE(popup().isLocked());
    ms(900);
    EXPECT_TRUE(popup().isShown());
    // 900 ms and then 200 ms bracket the closing: the message is still up at 0.9 s and gone by 1.1
    // s.
    ms(200);
    EXPECT_FALSE(popup().isShown());
    EXPECT_EQ(User::gems, 40u);
    EXPECT_EQ(Config::lives, 0);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(GameOverTest, SelectLevelLeavesForTheMap) {
    gameOver();
    ASSERT_TRUE(click("btnLvlCompSelect")["ok"].get<bool>());
    // One event and no GameOverContinue: leaving for the map does not resume the game.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"btn:btnLvlCompSelect"}));
}

TEST_F(GameOverTest, TheCongratulationsOfferOnlyTheMap) {
    // 500 gems would pay for a continue, which shows that the missing offer comes from lastLevel
    // and not from the balance.
    User::gems = 500;
    Config::lastLevel = true;
    auto m = show<MenuGameOver>(MenuOvers::GAME_OVER);
    EXPECT_TRUE(m->congratulations());
    // In this layout the continue button is not hidden but null, so code must test it before use.
    EXPECT_FALSE(m->continueButton());
    EXPECT_FALSE(m->offerShown());
    EXPECT_EQ(m->congratsText()->text(),
              "You have won all of the levels that are currently available in Nimbrax today.\n\nYOU ROCK!!!"
              "\n\nGood news:\nMany more levels are about to become available as we are constantly adding new "
              "exciting Levels, Enemies, and Enviornments for you to Enjoy!"
              "\n\nPlease check for more updates soon!");
    std::vector<std::string> labels;
    for (const auto& b : driver->buttons()) labels.push_back(b["label"].get<std::string>());
    EXPECT_EQ(labels, (std::vector<std::string>{"SELECT LEVEL"}));
    // Inside the box, under its text.
    EXPECT_GT(m->selectButton()->y(), m->congratsText()->y() + m->congratsText()->boxHeight() - 1);
    EXPECT_TRUE(storedProgression().is_object()) << "saved on entry too";
}

TEST_F(GameOverTest, EachLayoutPlaysItsOwnSound) {
    auto& manager = Assets::getInstance().manager();
    // The factory turns the queued bytes into Sound objects; it is set before the load that needs
    // it.
    eng::AssetManager::setSoundFactory([](const std::string& name, std::span<const unsigned char> bytes) {
        return eng::Sound::fromBytes(name, bytes);
    });
    for (const char* name : {"Snd_gameOver", "Snd_levelComplete"}) manager.enqueueSound(name, name);
    manager.load({});
    frames(2);
    // Both sounds must be present before recording, or an empty list of plays could mean a failed
    // load.
    for (const char* name : {"Snd_gameOver", "Snd_levelComplete"}) ASSERT_TRUE(Assets::getSound(name)) << name;
    ASSERT_TRUE(eng::Audio::open());
    eng::Audio::setHasOutput(true);
    eng::Audio::setRecording(true);
    SoundManager::reset();
    // Reads and clears the record in one go, so each call reports what was played since the
    // previous one.
    auto played = [] {
        std::vector<std::string> names;
        for (const auto& p : eng::Audio::plays()) names.push_back(p.name);
        eng::Audio::clearPlays();
        return names;
    };
    eng::Audio::clearPlays();
    gameOver();
    EXPECT_EQ(played(), (std::vector<std::string>{"Snd_gameOver"}));
    Config::lastLevel = true;
    show<MenuGameOver>(MenuOvers::GAME_OVER);
    EXPECT_EQ(played(), (std::vector<std::string>{"Snd_levelComplete"}));
    // Recording is a static switch and would otherwise stay on for later tests.
    eng::Audio::setRecording(false);
}

// ---- against the local portal ------------------------------------------------

namespace {

// Stacks the portal sign-in on the game-over fixture, so the same helpers run with a session and a
// balance at the portal next to the one in User.
class PortalContinueTest : public PortalSession<GameOverTest> {
protected:
    // The points the portal holds for bob.
    double portalPoints() {
        std::optional<ServerEvent> data;
        server().getUserData(sid, [&](const ServerEvent& e) { data = e; });
        EXPECT_TRUE(online_test::pollUntil([&] { return data.has_value(); }));
        // EXPECT does not stop the function, so a missing answer still gets here and yields -1, a
        // balance no test expects.
        return data ? eng::toNumber(data->field("MemberPoints")) : -1;
    }
    // Spends behind the game's back: the portal's balance falls while User::socialPoints keeps its
    // old value.
    void spendAtPortal(std::uint32_t points) {
        std::optional<ServerEvent> r;
        server().purchase(sid, points, [&](const ServerEvent& e) { r = e; });
        ASSERT_TRUE(online_test::pollUntil([&] { return r.has_value(); }));
        ASSERT_FALSE(r->hasError()) << r->errorText();
    }
    std::shared_ptr<MenuGameOver> shownAndSaved() {
        auto m = gameOver();
        // Showing the screen saves the game. Settling first keeps that save's outcome apart from
        // what the tap causes.
        settle();
        takeEvents();
        return m;
    }
};

}  // namespace

TEST_F(PortalContinueTest, SocialPointsAreSpentAtThePortal) {
    // 99 gems are one short of the price, so the tap has to turn to the points: 40 - 10 = 30, in
    // memory and at the portal.
    User::gems = 99;
    User::socialPoints = 40;
    auto m = shownAndSaved();
    m->onContinueTap();
    // Checked before settling, while the request is still out and the screen is locked against
    // further taps.
    EXPECT_EQ(message(), "Purchasing...");
    EXPECT_TRUE(popup().isLocked());
    settle();
    EXPECT_EQ(Config::lives, 1);
    EXPECT_EQ(User::socialPoints, 30u);
    EXPECT_EQ(User::gems, 99u) << "the gems stay when they cannot pay";
    EXPECT_EQ(takeEvents(), kResumed);
    EXPECT_FALSE(popup().isShown());
    EXPECT_EQ(portalPoints(), 30);
}

TEST_F(PortalContinueTest, ARefusedSpendGivesNothingAndMayBeTriedAgain) {
    User::socialPoints = 40;
    auto m = shownAndSaved();
    spendAtPortal(40);  // the portal's balance is gone, the one in memory is not
    // The second round proves that the first refusal left the screen usable and took neither
    // points nor lives.
    for (int attempt = 0; attempt < 2; ++attempt) {
        m->onContinueTap();
        settle();
        EXPECT_EQ(message(), "Not enough social points");
        EXPECT_FALSE(popup().isLocked());
        EXPECT_EQ(User::socialPoints, 40u);
        EXPECT_EQ(Config::lives, 0);
        EXPECT_TRUE(takeEvents().empty());
    }
}

TEST_F(PortalContinueTest, ASpendThatCannotReachThePortalEnds) {
    User::socialPoints = 10;
    auto m = shownAndSaved();
    // Stopped only after the save on showing has finished, so the spend is the one request that
    // fails.
    stopPortal();
    m->onContinueTap();
    settle();
    EXPECT_EQ(message(), "Purchase Failed");
    EXPECT_FALSE(popup().isLocked()) << "the screen is released";
    EXPECT_EQ(User::socialPoints, 10u);
    EXPECT_EQ(Config::lives, 0);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(PortalContinueTest, AGemContinueResumesOnceWhateverTheSaveMeets) {
    struct Case {
        const char* name;
        int outcome;  // 0 saved, 1 refused, 2 unreachable
        const char* message;
    };
    // The order matters: the unreachable case comes last because the stopped portal is not started
    // again, while the refused case restores its session at the end of the round.
    for (const Case& c :
         {Case{"saved", 0, ""}, Case{"refused", 1, "Error while saving\n"}, Case{"unreachable", 2, "Save Failed"}}) {
        SCOPED_TRACE(c.name);
        User::gems = 150;
        Config::lives = 0;
        auto m = shownAndSaved();
        popup().hide();
        // Spoilt after the screen has been shown and saved, so the refusal hits the save that
        // follows the payment.
        if (c.outcome == 1) User::setSessionID("not-a-session");
        if (c.outcome == 2) stopPortal();
        m->onContinueTap();
        // A second payment or resume would show up as fewer than 50 gems or a longer event list.
        m->onContinueTap();  // a second tap while the first is under way
        settle();
        EXPECT_EQ(User::gems, 50u) << "taken once";
        EXPECT_EQ(Config::lives, 1);
        EXPECT_EQ(takeEvents(), kResumed) << "resumed once";
        EXPECT_EQ(storedProgression()["gems"], 50);
        // rfind from position 0 tests for a prefix, so the refusal may carry more text after its
        // first line; the empty prefix of the saved case matches whatever is up.
        EXPECT_EQ(message().rfind(c.message, 0), 0u) << message();
        // Takes the menu down so that the next case opens it afresh.
        overlay->tryHideMenu();
        if (c.outcome == 1) User::setSessionID(sid);
    }
}
