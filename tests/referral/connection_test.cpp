// The address check and the quick registration by device.
#include "RewardFixture.h"

namespace {

using referral::RewardTest;

// The default empty address is used, so the portal's address check finds no referrer and "bob"
// comes in only through a direct registration.
class ConnectionTest : public RewardTest {};

TEST_F(ConnectionTest, RegistrationKeepsTheGuestsProgressAndAddsTheReward) {
    playSomeLevels();
    // The popup must be up before registerByDevice(), which hands over its current ticket; that
    // lets the registration close this message at the end.
    popup().show("Checking Referrer...", true);
    EXPECT_EQ(registerByDevice("bob"), std::vector<bool>{true});
    EXPECT_EQ(User::gems, 220u);               // the guest's 70 and the reward
    EXPECT_EQ(Config::lvlUnlocked.get(7), 1);  // the guest's levels, not the portal's
    EXPECT_EQ(Config::lvlStars.get(0), 3);
    EXPECT_EQ(User::referralEmail(), std::optional<std::string>("bob"));
    EXPECT_EQ(User::referrersName, "Bob");
    EXPECT_TRUE(User::sessionID());
    EXPECT_FALSE(User::isFullRegistered());
    EXPECT_FALSE(popup().isShown());
}

// Refusals and failures end the completion once, with false, tell the
// player why in a popup they can close, and give nothing.
TEST_F(ConnectionTest, ARefusedOrUnreachableRegistrationGivesNothing) {
    struct Case {
        const char* referrer;
        bool portalDown;
        const char* message;
    };
    // The case with the portal down comes last because the portal is not started again.
    for (const Case& c :
         {Case{"nobody", false, "Unknown referrer"}, Case{"bob", true, "Please, check your connection"}}) {
        SCOPED_TRACE(c.referrer);
        if (c.portalDown) portal.stop();
        playSomeLevels();
        popup().show("Checking Referrer...", true);
        EXPECT_EQ(registerByDevice(c.referrer), std::vector<bool>{false});
        // The 70 gems set by playSomeLevels() are untouched; a reward would have made them 220.
        EXPECT_EQ(User::gems, 70u);
        EXPECT_FALSE(User::referralEmail());
        EXPECT_EQ(message(), c.message);
        EXPECT_FALSE(popup().isLocked());
    }
}

// A second registration replaces the first: one answer, one reward.
TEST_F(ConnectionTest, ARepeatedRegistrationRewardsOnce) {
    int first = 0;
    std::vector<bool> second;
    Connection::registerByDevice("bob", [&](bool) { ++first; });
    // No frame runs between the two calls, so the first is still out when the second takes its
    // place. Its completion is dropped, not answered with false, and the gems end at 150, not 300.
    Connection::registerByDevice("bob", [&](bool found) { second.push_back(found); });
    settle();
    settle();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_EQ(User::gems, 150u);
}

TEST_F(ConnectionTest, NoReferrerByAddressHidesThePopup) {
    // A reachable portal without a referrer and an unreachable one end alike: false, no popup and
    // no session. Unlike a failed registration, a failed check shows the player no message. The
    // portal stays stopped, so that round runs last.
    for (bool portalDown : {false, true}) {
        if (portalDown) portal.stop();
        const auto ticket = popup().show("Checking Referrer...", true);
        std::vector<bool> answers;
        Connection::checkQVRSytem([&](bool found) { answers.push_back(found); }, ticket);
        settle();
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_FALSE(popup().isShown());
        EXPECT_FALSE(User::sessionID());
    }
}

// The check closes the message it was handed, never one shown since.
TEST_F(ConnectionTest, NoReferrerLeavesAnotherPartsMessageUp) {
    const auto ticket = popup().show("Checking Referrer...", true);
    std::vector<bool> answers;
    Connection::checkQVRSytem([&](bool found) { answers.push_back(found); }, ticket);
    // This newer message makes the ticket handed to the check out of date, so the check may still
    // answer but must not hide or unlock the popup.
    popup().show("Saving...", true);
    settle();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(message(), "Saving...");
    EXPECT_TRUE(popup().isLocked());
}

// The portal is built to name "bob" for this address, so the check has a referrer to find.
class AddressReferralTest : public RewardTest {
protected:
    AddressReferralTest() : RewardTest("bob") {}
};

TEST_F(AddressReferralTest, AReferrerByAddressIsRegisteredByDevice) {
    const auto ticket = popup().show("Checking Referrer...", true);
    std::vector<bool> answers;
    Connection::checkQVRSytem([&](bool found) { answers.push_back(found); }, ticket);
    settle();
    // The work has two stages: the address check first, then the registration it starts for the
    // referrer found. The completion answers once for both, and the popup shown for the check is
    // gone at the end.
    settle();
    EXPECT_FALSE(popup().isShown());
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Connection::referrer(), "bob");
    EXPECT_EQ(User::referralEmail(), std::optional<std::string>("bob"));
    EXPECT_EQ(User::gems, 150u);
}

}  // namespace
