// A start-up whose portal is gone, or whose device report never comes back:
// the message says so unlocked, and the player goes on to play.
#include "HoldingPortal.h"
#include "SafetyFixture.h"

namespace {

constexpr const char* kNoConnection = "Please, check your connection";

class StartUpOffline : public safety::WholeGame {
protected:
    // The start-up's message is up and unlocked; START is out of reach until
    // a tap closes it, then it leads to the map.
    void playsOnFromTheMessage() {
        eng::Value popup = state()["popup"];
        EXPECT_EQ(popup["shown"], true);
        EXPECT_EQ(popup["text"], kNoConnection);
        EXPECT_EQ(popup["locked"], false);
        EXPECT_FALSE(ok("click START")) << "START is under the message";
        const eng::Value stage = state()["stage"];
        ASSERT_TRUE(tapAt(stage[0].get<double>() / 2, stage[1].get<double>() / 2));
        EXPECT_EQ(state()["popup"]["shown"], false);
        EXPECT_TRUE(toMap()) << state().dump();
    }
};

TEST_F(StartUpOffline, WithNoPortalAtAllAGuestPlaysOffline) {
    std::string url;
    {
        online_test::LocalPortal gone;  // a loopback port nobody answers once it stops
        url = gone.baseUrl();
    }
    start(url);
    ASSERT_TRUE(startedUp()) << state().dump();
    EXPECT_EQ(step(), Main::Step::StoppedOffline);
    playsOnFromTheMessage();
}

// The portal takes every request but the device report, which it never
// answers: the portal client's deadline ends it as a failure.
TEST_F(StartUpOffline, AFailedDeviceReportLeavesTheMemberPlaying) {
    online_test::LocalPortal portal;
    safety::HoldingPortal front(portal.server().port(), safety::holdOp("set-device-data"));
    start(front.baseUrl(), e2e::Launch{"android", safety::signedInAs(portal.baseUrl(), "bob", "bob-pass")});
    ASSERT_TRUE(until([&] { return step() == Main::Step::StoppedOffline; }, 2400)) << state().dump();
    EXPECT_EQ(front.held(), 1);
    EXPECT_EQ(User::username, "bob");
    EXPECT_TRUE(User::sessionID());
    playsOnFromTheMessage();
}

}  // namespace
