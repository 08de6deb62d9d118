// The reward screen: what it shows, its button waiting on the save, and a
// save that answers after the screen is gone.
#include "RewardFixture.h"
#include "states/Home.h"
#include "states/QVRSystem.h"

namespace {

using referral::RewardTest;

class RewardScreenTest : public RewardTest {
protected:
    // A device just registered as Bob's referral, the reward screen up.
    std::shared_ptr<QVRSystem> openReward(bool deepLink) {
        EXPECT_EQ(registerByDevice("bob"), std::vector<bool>{true});
        auto screen = eng::make<QVRSystem>(deepLink);
        app->setState(screen);
        frames(1);
        return screen;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }
};

TEST_F(RewardScreenTest, ShowsWhoSentTheGemsAndMarksOnlyADeepLink) {
    for (bool deepLink : {true, false}) {
        SCOPED_TRACE(deepLink);
        auto screen = openReward(deepLink);
        const auto texts = screen->texts();
        EXPECT_EQ(has(texts, "Branch"), deepLink);
        EXPECT_TRUE(has(texts, "Bob"));
        EXPECT_TRUE(has(texts, "just sent you"));
        EXPECT_TRUE(has(texts, "150 Gems"));
        EXPECT_TRUE(has(texts, "for downloading\ntheir new game!"));
        EXPECT_EQ(screen->referrerName()->text(), "Bob");
        // The burst turns behind the chest, centred on it; both stay out of the flattened layer.
        ASSERT_TRUE(screen->burst().active());
        EXPECT_DOUBLE_EQ(screen->burst().front()->x(), screen->chest()->x());
        EXPECT_DOUBLE_EQ(screen->burst().front()->y(), screen->chest()->y());
        EXPECT_LT(screen->getChildIndex(screen->burst().front().get()), screen->getChildIndex(screen->chest().get()));
        EXPECT_EQ(screen->chest()->parent(), screen.get());
        EXPECT_FALSE(screen->layer()->touchable());
        settle();
        app->setState(eng::make<Home>());
        frames(1);
        EXPECT_FALSE(screen->burst().active());  // stopped with the screen
    }
}

// The referrer's picture arrives after the screen is built and lands round
// in its holder; a real portrait is shown smaller than the default one.
TEST_F(RewardScreenTest, TheReferrersPortraitArrivesInItsHolder) {
    auto screen = openReward(false);
    EXPECT_DOUBLE_EQ(screen->portrait()->scaleX(), QVRSystem::PORTRAIT_SCALE);
    ASSERT_TRUE(online_test::pollUntil([] {
        eng::Notices::pump();
        return !Avatar::getInstance().loading();
    }));
    frames(2);
    EXPECT_TRUE(Avatar::getInstance().cached(Avatar::ROUND_REFERER));
    EXPECT_EQ(screen->portrait()->numChildren(), 1);
    settle();
}

TEST_F(RewardScreenTest, WithoutAReferrersNameShowsDots) {
    User::referrersName.clear();
    auto screen = eng::make<QVRSystem>();
    app->setState(screen);
    frames(1);
    EXPECT_EQ(screen->referrerName()->text(), "...");
    settle();
}

TEST_F(RewardScreenTest, TheButtonWaitsForTheSaveThenEntersHome) {
    auto screen = openReward(true);
    EXPECT_EQ(message(), "Saving...");
    EXPECT_FALSE(screen->button()->enabled());
    driver->execute("click AWESOME");  // a tap on the disabled button does nothing
    EXPECT_EQ(stateNow(), "QVRSystem");
    settle();
    EXPECT_TRUE(screen->button()->enabled());
    EXPECT_TRUE(driver->execute("click AWESOME")["ok"].get<bool>());
    EXPECT_EQ(stateNow(), "Home");
}

// A save that cannot reach the portal still lets the player go on: the
// popup says so and the reward stays on the device.
TEST_F(RewardScreenTest, ASaveThatFailsStillLetsThePlayerLeave) {
    EXPECT_EQ(registerByDevice("bob"), std::vector<bool>{true});
    portal.stop();
    auto screen = eng::make<QVRSystem>();
    app->setState(screen);
    frames(1);
    settle();
    EXPECT_TRUE(screen->button()->enabled());
    EXPECT_EQ(User::gems, 150u);
}

TEST_F(RewardScreenTest, ASaveAnsweredAfterTheScreenIsGoneTouchesNothing) {
    auto screen = openReward(false);
    app->setState(eng::make<Home>());
    frames(1);
    std::weak_ptr<QVRSystem> gone = screen;
    screen.reset();
    settle();
    EXPECT_EQ(stateNow(), "Home");
    EXPECT_TRUE(gone.expired());
}

}  // namespace
