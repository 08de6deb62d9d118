// A first start without a session: the deep link, then the portal's record
// of the address; a referrer found either way registers the device and shows
// the reward, marked for a deep link. Whole runs of the program, headless,
// against the local portal.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include "Main.h"
#include "ReferralFixture.h"
#include "User.h"
#include "display/Popup.h"
#include "engine/app/App.h"
#include "engine/app/PlatformSetup.h"
#include "engine/net/Http.h"
#include "engine/services/Notices.h"
#include "server/Server.h"
#include "states/QVRSystem.h"
#include "support/WholeProgram.h"

namespace {

using referral::Portal;

// A first start on a phone whose deep-link service answers as `script` sets
// it up; its data folder goes with it.
class PhoneStart {
public:
    PhoneStart(const std::string& what, const std::string& portalUrl, const std::string& platform,
               const std::function<void()>& script)
        : dir_(e2e::scratchDir("referral-" + what)) {
        referral::forgetAll();
        program_.emplace(dir_, portalUrl, e2e::Launch{platform, script});
    }
    ~PhoneStart() {
        program_.reset();
        std::filesystem::remove_all(dir_);
    }
    eng::App& app() { return program_->app(); }
    Main& root() { return program_->root(); }
    // The app and the game's root go; the data folder stays until the end.
    void end() { program_.reset(); }

private:
    std::string dir_;
    std::optional<e2e::WholeProgram> program_;
};

struct Outcome {
    std::vector<std::string> messages;
    Main::Step step = Main::Step::Constructed;
    std::string state;
    bool marked = false, buttonEnabled = false;
    bool popupShown = false, popupLocked = false;
    std::string popupText;
    std::optional<std::string> sid, referral;
    std::uint32_t gems = 0;
};

struct Launch {
    std::optional<std::string> referring;  // the deep link's data text
    bool initFails = false;
    std::string platform = "android";
};

// Runs the start-up until it ends, then until the reward's save is done.
Outcome runStartup(const std::string& portalUrl, const Launch& setup) {
    PhoneStart start(setup.platform, portalUrl, setup.platform, [&] {
        if (setup.referring) referral::deepLink().setReferringParams(*setup.referring);
        referral::deepLink().setInitFails(setup.initFails);
    });
    eng::App& app = start.app();
    Main* root = &start.root();
    Outcome run;
    int after = -1;
    for (int i = 0; i < 1500 && after != 0; ++i) {
        app.runFrame();
        if (Popup* p = Popup::existing(); p && p->isShown()) {
            const std::string text = p->message()->text();
            if (run.messages.empty() || run.messages.back() != text) run.messages.push_back(text);
        }
        if (after > 0) --after;
        const Main::Step s = root->step();
        const bool ended = s == Main::Step::Complete || s == Main::Step::StoppedOffline;
        if (ended && after < 0) after = 10;
        auto reward = std::dynamic_pointer_cast<QVRSystem>(app.currentState());
        if (reward && !reward->button()->enabled()) after = 10;  // the save is out
    }
    run.step = root->step();
    run.state = app.currentState() ? app.currentState()->stateName() : "";
    if (auto reward = std::dynamic_pointer_cast<QVRSystem>(app.currentState())) {
        run.marked = reward->deepLink();
        run.buttonEnabled = reward->button()->enabled();
    }
    if (Popup* p = Popup::existing()) {
        run.popupShown = p->isShown();
        run.popupLocked = p->isShown() && p->isLocked();
        run.popupText = p->isShown() ? p->message()->text() : "";
        p->hide();
    }
    run.sid = User::sessionID();
    run.referral = User::referralEmail();
    run.gems = User::gems;
    Server::getInstance().cancelAll();
    return run;
}

bool saw(const Outcome& run, const std::string& message) {
    return std::find(run.messages.begin(), run.messages.end(), message) != run.messages.end();
}

// The profile the portal now holds for the session.
eng::Value portalProfile(const std::string& sid) {
    std::optional<ServerEvent> in;
    Server::getInstance().getUserData(sid, [&](const ServerEvent& e) { in = e; });
    EXPECT_TRUE(online_test::pollUntil([&] { return in.has_value(); }));
    return in ? in->data : eng::Value();
}

struct Route {
    const char* name;
    std::optional<std::string> referring;
    const char* byAddress;
    bool rewarded, marked;
};

class ReferralRoute : public ::testing::TestWithParam<Route> {};

TEST_P(ReferralRoute, FindsTheReferrerByDeepLinkThenByAddress) {
    const Route& r = GetParam();
    Portal portal(r.byAddress);
    const Outcome run = runStartup(portal.baseUrl(), Launch{r.referring, false, "android"});
    EXPECT_EQ(run.step, Main::Step::Complete) << Main::stepName(run.step);
    ASSERT_GE(run.messages.size(), 2u);
    EXPECT_EQ(run.messages[0], "Checking Version...");
    EXPECT_TRUE(saw(run, "Checking Referrer..."));
    if (!r.rewarded) {
        EXPECT_EQ(run.state, "Home");
        EXPECT_FALSE(run.popupShown) << run.popupText;  // a guest on the main menu
        EXPECT_FALSE(run.sid);
        EXPECT_FALSE(run.referral);
        EXPECT_EQ(run.gems, 0u);
        return;
    }
    EXPECT_EQ(run.state, "QVRSystem");
    EXPECT_EQ(run.marked, r.marked);
    EXPECT_TRUE(run.buttonEnabled);
    EXPECT_TRUE(saw(run, "Saving..."));
    EXPECT_EQ(run.referral, std::optional<std::string>("bob"));
    EXPECT_EQ(run.gems, 150u);
    ASSERT_TRUE(run.sid);
    // The reward went to the portal with the guest's progression.
    const eng::Value profile = portalProfile(*run.sid);
    EXPECT_EQ(profile.value("ReferrersName", ""), "Bob");
    const eng::Value saved = eng::Value::parse(profile.value("MembersProfile", ""), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << profile.dump();
    EXPECT_EQ(eng::toNumber(saved["gems"]), 150);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ReferralRoute,
    ::testing::Values(Route{"deepLink", R"({"user":"bob","~channel":"sms"})", "", true, true},
                      Route{"deepLinkBeforeAddress", R"({"user":"bob"})", "nobody-else", true, true},
                      Route{"webVersionLink", R"({"mydata":"{\"user\":\"bob\"}"})", "", true, true},
                      Route{"byAddress", std::nullopt, "bob", true, false},
                      Route{"emptyDeepLinkThenAddress", "{}", "bob", true, false},
                      Route{"deepLinkWithoutUserThenAddress", R"({"campaign":"spring"})", "bob", true, false},
                      Route{"brokenDeepLinkThenAddress", "{not json", "bob", true, false},
                      Route{"neither", std::nullopt, "", false, false},
                      Route{"deepLinkWithoutUserNorAddress", R"({"campaign":"spring"})", "", false, false}),
    [](const ::testing::TestParamInfo<Route>& i) { return std::string(i.param.name); });

TEST(ReferralStartUp, AFailedDeepLinkFallsBackToTheAddress) {
    Portal portal("bob");
    const Outcome run = runStartup(portal.baseUrl(), Launch{R"({"user":"bob"})", true, "android"});
    EXPECT_EQ(run.state, "QVRSystem");
    EXPECT_FALSE(run.marked);
}

// The portal refuses the quick registration: the player stays a guest on the
// main menu, told why, and is given nothing.
TEST(ReferralStartUp, ARefusedRegistrationLeavesAGuestWithTheReasonAndNoReward) {
    for (const Launch& setup :
         {Launch{R"({"user":"nobody"})", false, "android"}, Launch{std::nullopt, false, "android"}}) {
        Portal portal("nobody");  // the address check names an unknown member too
        const Outcome run = runStartup(portal.baseUrl(), setup);
        EXPECT_EQ(run.step, Main::Step::Complete);
        EXPECT_EQ(run.state, "Home");
        EXPECT_TRUE(run.popupShown);
        EXPECT_FALSE(run.popupLocked);  // the main menu stays usable
        EXPECT_EQ(run.popupText, "Unknown referrer");
        EXPECT_FALSE(run.referral);
        EXPECT_EQ(run.gems, 0u);
    }
}

// In a web page there is no version check: an unreachable portal meets the
// address check itself, and the guest plays on.
TEST(ReferralStartUp, AnAddressCheckThatCannotReachThePortalLeavesAGuest) {
    std::string url;
    {
        Portal gone;
        url = gone.baseUrl();
    }
    const Outcome run = runStartup(url, Launch{std::nullopt, false, "web"});
    EXPECT_EQ(run.step, Main::Step::Complete);
    EXPECT_TRUE(saw(run, "Checking Referrer..."));
    EXPECT_EQ(run.state, "Home");
    EXPECT_FALSE(run.popupShown) << run.popupText;
    EXPECT_FALSE(run.sid);
}

// A start-up's application goes while the referral check is out: the late
// answers change nothing of what is gone.
TEST(ReferralStartUp, RepliesAfterTheRootIsGoneAreDropped) {
    Portal portal("bob");
    PhoneStart start("gone", portal.baseUrl(), "android",
                     [] { referral::deepLink().setReferringParams(R"({"user":"bob"})"); });
    // Gone while the registration is out.
    for (int i = 0; i < 900 && Connection::referrer().empty(); ++i) start.app().runFrame();
    ASSERT_EQ(Connection::referrer(), "bob");
    start.end();
    ASSERT_TRUE(online_test::pollUntil([] {
        eng::Notices::pump();
        return !Server::getInstance().busy() && Server::getInstance().queued() == 0;
    }));
    for (int i = 0; i < 5; ++i) eng::Notices::pump();
    // The registration itself finished (the reward is the player's), no screen was made for it.
    EXPECT_EQ(User::referralEmail(), std::optional<std::string>("bob"));
    EXPECT_EQ(User::gems, 150u);
    if (Popup* p = Popup::existing()) p->hide();
}

TEST(ReferralStartUp, ADeepLinkAnswerAfterTheRootIsGoneStartsNothing) {
    Portal portal("bob");
    PhoneStart start("gone-early", portal.baseUrl(), "android", [] {
        referral::deepLink().setReferringParams(R"({"user":"bob"})");
        referral::deepLink().answerAfterFrames(300);
    });
    auto checking = [] {
        Popup* p = Popup::existing();
        return p && p->isShown() && p->message()->text() == "Checking Referrer...";
    };
    for (int i = 0; i < 900 && !checking(); ++i) start.app().runFrame();
    ASSERT_TRUE(checking());
    start.end();
    for (int i = 0; i < 400; ++i) eng::Notices::pump();
    ASSERT_TRUE(BranchUtils::referringDatas());  // the answer did arrive
    EXPECT_TRUE(Connection::referrer().empty());
    EXPECT_FALSE(Server::getInstance().busy());
    EXPECT_EQ(Server::getInstance().queued(), 0u);
    if (Popup* p = Popup::existing()) p->hide();
}

}  // namespace
