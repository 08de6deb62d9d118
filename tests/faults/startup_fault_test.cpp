// The start-up's online steps against a portal that goes wrong: the version
// check, the device report of a signed-in phone player and the referral
// check by address of a new one. Whole start-ups of the program, headless.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include "Config.h"
#include "FaultPortal.h"
#include "Main.h"
#include "ProfileSupport.h"
#include "User.h"
#include "display/Popup.h"
#include "engine/app/PlatformSetup.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "server/Server.h"

namespace faults {
namespace {

// Far below the 15 seconds the portal holds a hanging request, so the client's limit ends it
// first; at the paced frame time it is about 60 frames.
constexpr int kTimeoutMs = 1000;
// What start-up shows when it stops without the portal.
constexpr const char* kNoConnection = "Please, check your connection";

// One online request of the start-up to break: op is matched against the request by the portal,
// while name only labels the test and its data folder.
struct Step {
    const char* name;
    const char* op;
    const char* platform;
    bool member;  // a session stored by an earlier start
};

// Copied out of the run before the App and Main inside start() are destroyed, so the test can
// check it afterwards.
struct StartRun {
    Main::Step step = Main::Step::Constructed;
    bool locked = false;
    std::string shown;
    std::vector<std::string> messages;
    std::uint32_t gems = 0;
    std::size_t unlocked = 0;
};

// The process id keeps test programs running side by side out of each other's folder. Leftovers
// under the same name are deleted, and the folder itself is not created here.
std::string scratch(const std::string& what) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("nimbrax-faults-" + what + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

// The player's device before this start: 8 levels and 70 gems saved, and
// for a member the session of a log-in.
void earlierStart(FaultPortal& portal, bool member) {
    User::init();
    Server& server = Server::getInstance();
    // Even this preparation goes through the faulty portal. It works because the log-in and the
    // save are not the operation broken for a member's start, so they are passed on to the local
    // portal.
    ASSERT_TRUE(server.setBaseUrl(portal.baseUrl()));
    server.init(PortalSettings::DEFAULT_GAME_ID);
    if (member) {
        // Empty until the reply's callback fills it, which lets the poll tell "no answer yet" from
        // an answer carrying an error.
        std::optional<ServerEvent> in;
        server.login("bob", "bob-pass", [&](const ServerEvent& e) { in = e; });
        ASSERT_TRUE(online_test::pollUntil([&] { return in.has_value(); }));
        ASSERT_FALSE(in->hasError()) << in->errorText();
        const std::string sid = in->field("sid").get<std::string>();
        User::setSessionID(sid);
        // Bob's progress at the portal too, so the profile's load keeps it.
        for (std::size_t i = 0; i < 8; ++i) Config::lvlUnlocked.set(i, 1);
        User::gems = 70;
        std::optional<bool> saved;
        User::save([&](const SaveResult& r) { saved = r.ok(); }, false);
        ASSERT_TRUE(online_test::pollUntil([&] { return saved.has_value(); }));
        ASSERT_TRUE(*saved);
    } else {
        for (std::size_t i = 0; i < 8; ++i) Config::lvlUnlocked.set(i, 1);
        User::gems = 70;
        User::save({}, false);
    }
    // User's state is static and shared with the start about to run in this same process, so the
    // name left by the log-in is cleared.
    User::username.clear();
}

// Plays one whole start-up. The order matters: the platform is configured before the App exists
// and connected after its init, and the earlier start's progress is stored before Main is made.
StartRun start(FaultPortal& portal, const Step& step, const std::string& data) {
    eng::Options o;
    o.headless = true;
    o.assetsDir = NIMBRAX_APP_DIR;
    o.dataDir = data;
    o.platform = step.platform;
    eng::configurePlatform(o);
    eng::App app(Main::appConfig(), o);
    EXPECT_TRUE(app.init());
    eng::connectPlatform(app);
    StartRun run;
    earlierStart(portal, step.member);
    // A failed ASSERT in earlierStart returns only from that function, so the failure has to be
    // looked for here before going on.
    if (::testing::Test::HasFatalFailure()) return run;
    auto root = eng::make<Main>(MainOptions{.portal = portal.baseUrl(), .gameId = std::nullopt});
    // Set after earlierStart, so the short limit applies to the start under test and not to the
    // log-in and save that prepare it.
    Server::getInstance().setTimeoutMs(kTimeoutMs);
    app.start(root);
    // -1 means the start-up has not ended yet. On the frame it ends this becomes 30, then drops by
    // one a frame, and the loop stops at 0; those 30 extra frames catch a late popup. A start that
    // never ends is cut off after 1500 frames, about 25 seconds.
    int after = -1;
    for (int i = 0; i < 1500 && after != 0; ++i) {
        app.runFrame();
        atPlayersPace();
        if (Popup* p = Popup::existing(); p && p->isShown()) {
            const std::string text = p->message()->text();
            // A popup stays up for many frames, so its text is noted only when it differs from the
            // last one noted.
            if (run.messages.empty() || run.messages.back() != text) run.messages.push_back(text);
        }
        const Main::Step s = root->step();
        if (after > 0) --after;
        if (after < 0 && (s == Main::Step::Complete || s == Main::Step::StoppedOffline)) after = 30;
    }
    run.step = root->step();
    // The lock and the text are read before hide(), while the popup is still as the player would
    // see it.
    if (Popup* p = Popup::existing(); p && p->isShown()) {
        run.locked = p->isLocked();
        run.shown = p->message()->text();
        p->hide();
    }
    run.gems = User::gems;
    run.unlocked = online_test::dense(Config::lvlUnlocked).size();
    // The Server is shared by the whole process: requests still open are dropped before this
    // start's objects go, and the usual time limit is put back for the next test.
    Server::getInstance().cancelAll();
    Server::getInstance().setTimeoutMs(Server::TIMEOUT_MS);
    return run;
}

class StartupFaults : public ::testing::TestWithParam<std::tuple<Step, Fault>> {
protected:
    // The player, the session and the HTTP transport are process-wide, so each is reset here to
    // keep one start from leaking into the next.
    void TearDown() override {
        User::reset();
        User::setSessionID(std::nullopt);
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
    }
};

TEST_P(StartupFaults, StartUpNeitherLocksNorShowsTheBodyNorLosesProgress) {
    const auto& [step, fault] = GetParam();
    FaultPortal portal;
    const std::string data = scratch(std::string(step.name) + "-" + faultName(fault));
    portal.breakOperation(step.op, fault);
    const StartRun run = start(portal, step, data);
    // Removed ahead of the assertions, so a failing case leaves no folder behind.
    std::filesystem::remove_all(data);
    ASSERT_FALSE(HasFatalFailure());
    // Without this a start that skipped the broken request would pass with no fault ever met.
    EXPECT_GE(portal.faulted(), 1) << "the start-up never asked for " << step.op;
    for (const std::string& shown : run.messages) {
        EXPECT_EQ(shown.find(kMarker), std::string::npos) << shown.substr(0, 200);
        EXPECT_EQ(shown.find("<html"), std::string::npos) << shown.substr(0, 200);
        EXPECT_EQ(shown.find(ServerEvent::UNREADABLE), std::string::npos);
    }
    // The 70 gems and 8 levels are those earlierStart saved; the fault must leave them untouched.
    EXPECT_EQ(run.gems, 70u);
    EXPECT_EQ(run.unlocked, 8u);
    EXPECT_FALSE(run.locked) << "still locked: " << run.shown;
}

// Only the device report needs a stored session; the other two steps start as a guest.
const Step kSteps[] = {
    {"version", "getversion", "desktop", false},
    {"device", "set-device-data", "android", true},
    {"referral", "referral", "android", false},
};

// Three steps times five faults give 15 start-ups, named like "version_Hang".
INSTANTIATE_TEST_SUITE_P(Matrix, StartupFaults,
                         ::testing::Combine(::testing::ValuesIn(kSteps), ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                 faultName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace faults
