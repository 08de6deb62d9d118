// The prize screen: what it shows by prize type, the one credit and save of
// a first showing, none for a showing from the history, a button that waits
// for the save, and a prize picture that may arrive late or never.
#include <gtest/gtest.h>

#include <limits>

#include "PrizePortal.h"
#include "PrizesFixture.h"
#include "am/Assets.h"
#include "states/Prize.h"

using prizes_test::PortalPrizeTest;
using prizes_test::PrizeTest;

namespace {

class PrizeScreenTest : public PrizeTest {
protected:
    // Makes the prize screen current, as the profile's prize check does.
    std::shared_ptr<Prize> open(const PrizeVO& p, bool history = false) {
        // setState only asks for the change; the frame that follows makes the screen current, and
        // the check confirms it before a test goes on.
        auto screen = eng::make<Prize>(p, history);
        app->setState(screen);
        frames(1);
        EXPECT_EQ(app->currentState(), screen);
        return screen;
    }
    // The prize counts as not yet announced, so whether it is credited depends on the history flag
    // given to open().
    static PrizeVO gems(const std::string& amount, const std::string& id = "9") {
        return {id, false, amount, "gems", ""};
    }
};

}  // namespace

TEST(PrizeGems, OnlyAWholeNumberThatFitsIsCredited) {
    struct Case {
        const char* text;
        // The optional keeps a valid 0 apart from text that cannot be read, which a plain number
        // could not do.
        std::optional<std::uint32_t> gems;
    };
    // The limit is 32 bits unsigned: 4294967295 is the largest value accepted and one more is
    // refused. Leading zeros are allowed, but a sign, a space, a fraction, an exponent or trailing
    // words make the whole text invalid.
    const Case cases[] = {
        {"300", 300u},
        {"0", 0u},
        {"4294967295", 4294967295u},
        {"007", 7u},
        {"", std::nullopt},
        {"4294967296", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"2.5", std::nullopt},
        {"1e3", std::nullopt},
        {"lots", std::nullopt},
        {"300 gems", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Prize::gemsOf(c.text), c.gems) << '"' << c.text << '"';
}

TEST_F(PrizeScreenTest, AGemPrizeShownTheFirstTimeIsCreditedMarkedAndSaved) {
    User::gems = 40;
    User::username = "alice";
    auto screen = open(gems("300"));

    // 40 + 300: the credit is already made when the first frame is over, without waiting for a
    // tap.
    EXPECT_EQ(User::gems, 340u);
    EXPECT_EQ(screen->layout().texts(),
              (std::vector<std::string>{"YOU WON!", "alice", "YOU WON A PRIZE OF", "300 GEMS"}));
    EXPECT_EQ(screen->currency()->gemsText(), "340") << "the bar shows the balance after the credit";
    // A guest's save ends at once with the local save.
    auto stored = Cookie::read("progression");
    ASSERT_TRUE(stored && stored->is_string());
    // The cookie holds the progression as a string of JSON, so it is parsed a second time to reach
    // the gems. The saved 340 shows that the credit came before the save.
    EXPECT_EQ(eng::Value::parse(stored->get<std::string>())["gems"], 340);
    EXPECT_TRUE(screen->button()->enabled());

    // The cup, at 1.5, centred 50 px below the screen centre.
    ASSERT_TRUE(screen->picture());
    EXPECT_EQ(screen->picture()->texture(), Assets::getTexture("cup"));
    const eng::Rect cup = screen->picture()->getBounds(nullptr);
    // At a scale of 1.5 this means a cup texture 200 wide.
    EXPECT_DOUBLE_EQ(cup.width, 300);
    EXPECT_DOUBLE_EQ(cup.x + cup.width / 2, stage().stageWidth() / 2);
    EXPECT_DOUBLE_EQ(cup.y + cup.height / 2, stage().stageHeight() / 2 + 50);
    EXPECT_TRUE(screen->layout().burst().active());
    // The burst shares the cup's centre, so moving one means moving the other.
    EXPECT_DOUBLE_EQ(screen->layout().burst().front()->y(), stage().stageHeight() / 2 + 50);
}

TEST_F(PrizeScreenTest, FromTheHistoryNothingIsCreditedMarkedOrSaved) {
    User::gems = 40;
    // The prize itself still says it was not notified, so it is the history flag alone that stops
    // the credit and the save.
    auto screen = open(gems("300"), true);
    EXPECT_EQ(User::gems, 40u);
    EXPECT_FALSE(saved());
    // There is no save to wait for, so the button is usable from the first frame.
    EXPECT_TRUE(screen->button()->enabled()) << "at once";
    EXPECT_EQ(screen->layout().texts(),
              (std::vector<std::string>{"YOU WON!", "Username", "YOU WON A PRIZE OF", "300 GEMS"}));
}

TEST_F(PrizeScreenTest, AGemPrizeThatIsNotANumberLeavesTheBalanceAlone) {
    struct Case {
        const char* text;
        std::uint32_t before, after;
    };
    // The last case is a valid number but too much for the balance: 40 + 4294967295 would wrap
    // round to 39, so the sum stops at the maximum instead.
    const Case cases[] = {
        {"lots", 40, 40},
        {"-300", 40, 40},
        {"4294967295", 40, std::numeric_limits<std::uint32_t>::max()},  // full, never wrapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        User::gems = c.before;
        auto screen = open(gems(c.text));
        EXPECT_EQ(User::gems, c.after);
        EXPECT_TRUE(screen->button()->enabled());
        // The amount is shown as the portal sent it, even when it could not be credited.
        EXPECT_EQ(screen->layout().texts().back(), std::string(c.text) + " GEMS");
    }
    // Two lines for three cases: \"lots\" and \"-300\" are not numbers, while the largest value is
    // read and only capped.
    EXPECT_EQ(logged("is not a number of gems"), 2);
}

TEST_F(PrizeScreenTest, APhysicalPrizeShowsItsNameAndItsPictureWhenItArrives) {
    const std::string url = pictures.add("robot.png", prizes_test::png(256, 128));
    auto screen = open({"8", false, "Robot", "physical", url});
    EXPECT_EQ(screen->layout().texts(), (std::vector<std::string>{"YOU WON!", "Username", "YOU WON", "Robot"}));
    // The screen opens without waiting for the picture; its place stays empty until the download
    // ends.
    EXPECT_FALSE(screen->picture());
    settle();

    ASSERT_TRUE(screen->picture());
    EXPECT_TRUE(screen->contains(screen->picture().get()));
    const eng::Rect b = screen->picture()->getBounds(nullptr);
    // Shown at its own size of 256, and centred 40 px below the middle, where the gem cup sits at
    // 50.
    EXPECT_DOUBLE_EQ(b.width, 256);
    EXPECT_DOUBLE_EQ(b.x + b.width / 2, stage().stageWidth() / 2);
    EXPECT_DOUBLE_EQ(b.y + b.height / 2, stage().stageHeight() / 2 + 40);
    EXPECT_FALSE(screen->layout().layer()->contains(screen->picture().get())) << "outside the flattened layer";
    // A late picture has to be put in below the button. Simply added at the end, it would come
    // after the button and could cover it.
    EXPECT_LT(screen->getChildIndex(screen->picture().get()), screen->getChildIndex(screen->button().get()));
}

TEST_F(PrizeScreenTest, APrizeOfAnotherTypeShowsOnlyTheHeadingAndItsPicture) {
    const std::string url = pictures.add("trip.png", prizes_test::png(64, 64));
    User::username = "alice";
    // Opened from the history, so no save mixes with what is checked here.
    auto screen = open({"5", false, "Trip", "voucher", url}, true);
    settle();
    EXPECT_EQ(screen->layout().texts(), (std::vector<std::string>{"YOU WON!", "alice"}));
    // A type that is neither gems nor physical adds no prize line, so \"Trip\" appears nowhere.
    EXPECT_EQ(screen->layout().layer()->numChildren(), 3) << "header, title picture, user name";
    ASSERT_TRUE(screen->picture());
    EXPECT_EQ(screen->picture()->width(), 64);
}

TEST_F(PrizeScreenTest, APictureThatFailsShowsNothingAndSaysSo) {
    struct Case {
        const char* what;
        std::string url;
        int requests;
    };
    // This address answers with something that is no image, while none.png is never added; both
    // must end in the same single log line.
    pictures.add("broken.png", "not a picture");
    const Case cases[] = {
        {"missing", pictures.url("none.png"), 1},
        {"not a picture", pictures.url("broken.png"), 1},
        {"not on the web", "file:///etc/passwd", 0},
        {"an app file", "avatar/AvatarHead.png", 0},
        {"in clear to another host", "http://prizes.example.com/robot.png", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        auto screen = open({"8", false, "Robot", "physical", c.url});
        settle();
        EXPECT_FALSE(screen->picture());
        EXPECT_EQ(logged("error while loading prize"), 1);
        // The way out does not depend on the picture, so a failed download cannot hold the player
        // here.
        EXPECT_TRUE(screen->button()->enabled());
    }
    EXPECT_EQ(pictures.hits("none.png"), 1);
    EXPECT_EQ(pictures.hits("broken.png"), 1);
}

TEST_F(PrizeScreenTest, APictureArrivingAfterTheScreenIsGoneIsDropped) {
    const std::string url = pictures.add("robot.png", prizes_test::png(256, 256));
    auto screen = open({"8", false, "Robot", "physical", url});
    // Confirms the download is still open, so that the change of screen below really cuts into it.
    ASSERT_TRUE(screen->pictureLoading());
    // The replacing prize is opened as history, so it brings no credit or save of its own.
    app->setState(eng::make<Prize>(gems("5"), true));
    frames(1);
    EXPECT_TRUE(screen->isDisposed());
    EXPECT_FALSE(screen->layout().burst().active()) << "the burst stops with the screen";
    settle();
    // The reply has had its chance to land by now. The disposed screen takes no picture, and
    // giving up the load is not logged as an error.
    EXPECT_FALSE(screen->picture());
    EXPECT_EQ(logged("error while loading prize"), 0);
}

TEST_F(PrizeScreenTest, TheEnabledButtonEntersHomeOnce) {
    auto screen = open(gems("5"));
    tapOn(*screen->button());
    EXPECT_EQ(currentState(), "Home");
    // Disabled by the tap itself, so a second tap during the change cannot enter Home again.
    EXPECT_FALSE(screen->button()->enabled());
    EXPECT_TRUE(screen->isDisposed());
}

TEST_F(PrizeScreenTest, TheStaticPartsAreOneFlattenedLayerThatTakesNoTouch) {
    auto screen = open({"8", false, "Robot", "physical", ""});
    const auto& layer = screen->layout().layer();
    EXPECT_TRUE(layer->isFlattened());
    // The layer only shows things. The button, the balance and the burst stay outside it because
    // they change or take touches after it has been flattened.
    EXPECT_FALSE(layer->touchable());
    EXPECT_FALSE(layer->contains(screen->button().get()));
    EXPECT_FALSE(layer->contains(screen->currency().get()));
    EXPECT_FALSE(layer->contains(screen->layout().burst().front().get()));
    EXPECT_EQ(screen->getChildAt(screen->numChildren() - 1), screen->currency()) << "the balance comes last";
}

// Against the portal: the button waits for the save that reports the prize shown.

TEST_F(PortalPrizeTest, AFirstShowingSavesThePrizeAsShownAndTheButtonWaitsForIt) {
    loadProfile();
    ASSERT_TRUE(User::prizes());
    ASSERT_EQ(User::prizes()->size(), 2u);
    // The balance comes from the portal's profile, so the test works with the difference and not a
    // fixed amount.
    const std::uint32_t before = User::gems;

    // Replaces the opener with one that sets the state itself, so this test needs none of the
    // start-up hooks.
    User::links.openPrize = [this](const PrizeVO& p) { app->setState(eng::make<Prize>(p, false)); };
    ASSERT_TRUE(User::checkPrizes()) << "the gem prize has not been shown";
    frames(1);
    auto screen = std::dynamic_pointer_cast<Prize>(app->currentState());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->prize().id, "9");
    // The balance rises at once, although the save that reports it is still on its way.
    EXPECT_EQ(User::gems, before + 300);
    EXPECT_FALSE(screen->button()->enabled()) << "until the save has answered";
    // A tap on the disabled button must do nothing; leaving now would end the screen before its
    // save has been answered.
    tapOn(*screen->button());
    EXPECT_EQ(currentState(), "Prize");
    settle();
    EXPECT_TRUE(screen->button()->enabled());

    // The portal has it: shown, and the credit is in the saved progression.
    loadProfile();
    EXPECT_TRUE(User::prizes()->at(1).notified);
    // Read back from the portal: 300 more than at the start, and not 600, so the second load does
    // not bring a second credit.
    EXPECT_EQ(User::gems, before + 300);
    EXPECT_FALSE(User::checkPrizes()) << "nothing left to announce";
}

TEST_F(PortalPrizeTest, AFailedSaveStillLetsThePlayerLeave) {
    loadProfile();
    // Stopped only after the profile has arrived, so the prize is known but its save finds nobody
    // to answer.
    stopPortal();
    auto screen = eng::make<Prize>(User::prizes()->at(1), false);
    app->setState(screen);
    frames(1);
    EXPECT_FALSE(screen->button()->enabled());
    settle();
    EXPECT_TRUE(Popup::getInstance().isShown());
    EXPECT_EQ(Popup::getInstance().message()->text(), "Save Failed");
    // The wait ends with any answer, a failure included. If only success enabled the button, a
    // player without a connection would be stuck on this screen.
    EXPECT_TRUE(screen->button()->enabled());
    tapOn(*screen->button());
    EXPECT_EQ(currentState(), "Home");
}
