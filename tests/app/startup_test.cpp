// The start-up through the headless app: loading screen, map description,
// common and menu atlases, background, levels, then Home.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include "Config.h"
#include "LocalPortal.h"
#include "Main.h"
#include "User.h"
#include "am/Assets.h"
#include "display/KelmoraLoader.h"
#include "display/Popup.h"
#include "engine/app/Driver.h"
#include "engine/app/PlatformSetup.h"
#include "engine/assets/Resources.h"
#include "engine/net/Http.h"
#include "helpers/LevelsHolder.h"
#include "server/Server.h"

namespace {

// The options shared by the start-ups below. The data folder is left unset here, and each test
// gives its own before the app is built.
eng::Options headless() {
    eng::Options o;
    o.headless = true;
    o.assetsDir = NIMBRAX_APP_DIR;
    return o;
}

}  // namespace

TEST(StartUp, ReachesHomeWithMapAtlasesBackgroundAndLevels) {
    // The local store goes to a scratch folder, never the player's.
    const std::string data =
        (std::filesystem::temp_directory_path() / ("nimbrax-startup-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(data);
    eng::Options opts = headless();
    opts.dataDir = data;
    eng::configurePlatform(opts);  // wired as the process entry wires it
    eng::App app(Main::appConfig(), opts);
    ASSERT_TRUE(app.init());
    eng::connectPlatform(app);
    online_test::LocalPortal portal;
    auto root = eng::make<Main>(MainOptions{.portal = portal.baseUrl(), .gameId = std::nullopt});
    app.start(root);

    bool sawLoader = false;
    double lastRatio = 0;
    bool ratioFell = false;
    for (int i = 0; i < 600 && root->step() != Main::Step::HomeEntered; ++i) {
        app.runFrame();
        if (auto v = KelmoraLoader::getInstance().view()) {
            sawLoader = true;
            if (v->ratio() < lastRatio) ratioFell = true;
            lastRatio = v->ratio();
        }
        ASSERT_NE(root->step(), Main::Step::StoppedAtMap);
        ASSERT_NE(root->step(), Main::Step::StoppedAtLevels);
    }
    EXPECT_EQ(Popup::existing()->message()->text(), "Checking Version...");
    EXPECT_TRUE(Popup::existing()->isLocked());
    // The version check, then the referral check of a player without a session.
    for (int i = 0; i < 60 && root->step() != Main::Step::Complete; ++i) app.runFrame();
    ASSERT_EQ(root->step(), Main::Step::Complete) << Main::stepName(root->step());
    EXPECT_TRUE(sawLoader);
    EXPECT_FALSE(ratioFell);
    EXPECT_FALSE(KelmoraLoader::getInstance().shown());

    // The game's part of the driver's answer (the engine adds the rest).
    eng::Value state = root->report();
    ASSERT_TRUE(app.currentState());
    EXPECT_EQ(app.currentState()->stateName(), "Home");
    EXPECT_EQ(state["mapSlots"], 70);
    EXPECT_EQ(state["levels"], 70);
    EXPECT_EQ(Config::MAP_ITEMS.size(), 12u);

    // Common and menu textures are there; game ones are not.
    EXPECT_TRUE(Assets::getTexture("Background"));
    EXPECT_TRUE(Assets::getTexture("MainMenuBg"));
    EXPECT_FALSE(Assets::getTexture("mainSheet/ball_normal"));

    // The background sits at index 0, scaled to the stage height and centred.
    ASSERT_TRUE(root->background());
    EXPECT_EQ(app.stage().getChildIndex(root->background().get()), 0);
    EXPECT_NEAR(root->background()->height(), app.stage().stageHeight(), 1e-6);
    EXPECT_NEAR(root->background()->x() * 2 + root->background()->width(), app.stage().stageWidth(), 1e-6);
    EXPECT_EQ(app.stage().getChildIndex(app.currentState().get()), 1);
    // The popup is on top, hidden, styled for messages.
    ASSERT_NE(Popup::existing(), nullptr);
    EXPECT_EQ(app.stage().getChildIndex(Popup::existing()), app.stage().numChildren() - 1);
    EXPECT_EQ(state["popup"]["shown"], false);
    EXPECT_EQ(Popup::existing()->message()->color(), 0xDF71D8u);
    std::filesystem::remove_all(data);
}

namespace {

// Runs a start-up until it enters Home or stops; returns the root.
eng::Ref<Main> runStartup(eng::App& app, int maxFrames = 600) {
    auto root = eng::make<Main>();
    app.start(root);
    for (int i = 0; i < maxFrames; ++i) {
        app.runFrame();
        const Main::Step s = root->step();
        if (s == Main::Step::HomeEntered || s == Main::Step::StoppedAtMap || s == Main::Step::StoppedAtLevels) break;
    }
    app.runFrame();
    return root;
}

std::string scratch(const char* what) {
    auto dir =
        std::filesystem::temp_directory_path() / (std::string("nimbrax-") + what + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace

TEST(StartUp, MissingMapLeavesTheLoadingScreenAndGoesNoFurther) {
    eng::Options opts = headless();
    opts.assetsDir = scratch("nomap");  // no xml/map.xml there
    opts.dataDir = scratch("nomap-data");
    eng::configurePlatform(opts);  // wired as the process entry wires it
    eng::App app(Main::appConfig(), opts);
    ASSERT_TRUE(app.init());
    eng::connectPlatform(app);
    eng::Ref<Main> root = runStartup(app, 30);
    EXPECT_EQ(root->step(), Main::Step::StoppedAtMap);
    EXPECT_TRUE(KelmoraLoader::getInstance().shown());
    // The extra frames show that the stop is final: no state is entered later either.
    for (int i = 0; i < 30; ++i) app.runFrame();
    EXPECT_EQ(app.currentState(), nullptr);
    // The loader is a single instance that outlives this app, and a failed start-up leaves it
    // shown, so it is hidden by hand before the next test.
    KelmoraLoader::getInstance().hide();
    std::filesystem::remove_all(opts.assetsDir);
    std::filesystem::remove_all(opts.dataDir);
}

TEST(StartUp, BrokenLevelFileStopsWithAMessageNamingIt) {
    eng::Options opts = headless();
    opts.dataDir = scratch("badlevel-data");
    // The source is static and has to be replaced before the app starts. Only one level is
    // spoiled, with elements left open and a speed that is no number; the other names still read
    // the bundled resources.
    Main::setLevelSource([](const std::string& name) -> std::optional<std::string> {
        if (name == "LvlStg12") return std::string("<lvlConfig><settings><startBallSpd>fast</startBallSpd>");
        return eng::Resources::text(name);
    });
    eng::configurePlatform(opts);  // wired as the process entry wires it
    eng::App app(Main::appConfig(), opts);
    ASSERT_TRUE(app.init());
    eng::connectPlatform(app);
    eng::Ref<Main> root = runStartup(app);
    // The replacement is taken out as soon as the run is over, or later tests in this process
    // would read the broken level too.
    Main::setLevelSource(nullptr);
    EXPECT_EQ(root->step(), Main::Step::StoppedAtLevels);
    EXPECT_EQ(app.currentState(), nullptr);  // no Home
    ASSERT_NE(Popup::existing(), nullptr);
    EXPECT_TRUE(Popup::existing()->isShown());
    EXPECT_TRUE(Popup::existing()->isLocked());
    // Only the file's name is required in the message, so the wording around it may change.
    EXPECT_NE(Popup::existing()->message()->text().find("LvlStg12"), std::string::npos)
        << Popup::existing()->message()->text();
    eng::Value state = root->report();
    EXPECT_EQ(state["startup"], "stoppedAtLevels");
    EXPECT_EQ(state["popup"]["locked"], true);
    Popup::existing()->hide();
    std::filesystem::remove_all(opts.dataDir);
}

namespace {

// A start-up against the local portal, recording every message the popup
// shows, until it settles.
struct OnlineRun {
    // Texts in the order shown, one entry for a text that stays up over several frames.
    std::vector<std::string> messages;
    Main::Step step = Main::Step::Constructed;
    // True only when the popup is still shown and locked at the end of the run.
    bool locked = false;
};

// The hook runs after the platform is connected and before the root is made, so it can store a
// session that the start-up will then find.
OnlineRun runOnline(const std::string& portalUrl, const std::string& data,
                    const std::function<void()>& beforeStart = {}) {
    eng::Options opts = headless();
    opts.dataDir = data;
    eng::configurePlatform(opts);
    eng::App app(Main::appConfig(), opts);
    // A fatal ASSERT cannot be used here, because it needs a function that returns void.
    EXPECT_TRUE(app.init());
    eng::connectPlatform(app);
    if (beforeStart) beforeStart();
    auto root = eng::make<Main>(MainOptions{.portal = portalUrl, .gameId = std::nullopt});
    app.start(root);
    OnlineRun run;
    for (int i = 0; i < 900; ++i) {
        app.runFrame();
        if (Popup* p = Popup::existing(); p && p->isShown()) {
            const std::string text = p->message()->text();
            // Comparing with the last entry only keeps a text that returns later: frames showing
            // A, A, B, A are recorded as A, B, A.
            if (run.messages.empty() || run.messages.back() != text) run.messages.push_back(text);
        }
        const Main::Step s = root->step();
        if (s == Main::Step::Complete || s == Main::Step::StoppedOffline || s == Main::Step::StoppedAtNewVersion) break;
    }
    run.step = root->step();
    // This has to be read before the popup is hidden on the next line, since a hidden popup counts
    // as not locked.
    run.locked = Popup::existing() && Popup::existing()->isShown() && Popup::existing()->isLocked();
    if (Popup::existing()) Popup::existing()->hide();
    return run;
}

}  // namespace

TEST(StartUpOnline, AGuestPassesTheVersionCheckAndStaysOnTheMenu) {
    online_test::LocalPortal portal;
    const OnlineRun run = runOnline(portal.baseUrl(), scratch("online-guest"));
    EXPECT_EQ(run.step, Main::Step::Complete);
    // Comparing the whole list also proves that no other message came before, between or after
    // these two.
    EXPECT_EQ(run.messages, (std::vector<std::string>{"Checking Version...", "Checking Referrer..."}));
    EXPECT_FALSE(run.locked);
}

TEST(StartUpOnline, ANewerVersionOnThePortalStopsAtTheNewVersionMessage) {
    online_test::LocalPortal portal("1.6");
    const OnlineRun run = runOnline(portal.baseUrl(), scratch("online-newer"));
    EXPECT_EQ(run.step, Main::Step::StoppedAtNewVersion);
    ASSERT_FALSE(run.messages.empty());
    // Finding the text at position 0 is a starts-with test; the rest of the message is left open.
    EXPECT_EQ(run.messages.back().rfind("A new version of\nNimbrax\n", 0), 0u) << run.messages.back();
    EXPECT_TRUE(run.locked);
}

// Said unlocked: the guest plays on offline (the whole road is in tests/safety).
TEST(StartUpOnline, NoPortalSaysCheckYourConnectionUnlocked) {
    std::string url;
    {
        online_test::LocalPortal gone;  // a loopback port that nobody answers once it stops
        url = gone.baseUrl();
    }
    const OnlineRun run = runOnline(url, scratch("online-down"));
    EXPECT_EQ(run.step, Main::Step::StoppedOffline);
    ASSERT_FALSE(run.messages.empty());
    EXPECT_EQ(run.messages.back(), "Please, check your connection");
    EXPECT_FALSE(run.locked);
}

// A member who signed in before: the stored session's profile comes back at
// start, so a later save cannot write an empty progression over the portal's.
TEST(StartUpOnline, AStoredSessionLoadsTheMembersProfile) {
    online_test::LocalPortal portal;
    const std::string data = scratch("online-member");
    const OnlineRun run = runOnline(portal.baseUrl(), data, [&] {
        User::init();
        Server& server = Server::getInstance();
        ASSERT_TRUE(server.setBaseUrl(portal.baseUrl()));
        server.init(PortalSettings::DEFAULT_GAME_ID);
        // The answer arrives through the callback, which writes to this local by reference, so the
        // code polls until it is filled before going on.
        std::optional<ServerEvent> in;
        server.login("bob", "bob-pass", [&](const ServerEvent& e) { in = e; });
        ASSERT_TRUE(online_test::pollUntil([&] { return in.has_value(); }));
        ASSERT_FALSE(in->hasError()) << in->errorText();
        User::setSessionID(in->field("sid").get<std::string>());
        // With the name cleared here, "bob" at the end can only come from the profile loaded
        // during start-up.
        User::username.clear();
    });
    EXPECT_EQ(run.step, Main::Step::Complete);
    // A stored session leads to the connecting step in place of the referral check that a guest
    // sees.
    EXPECT_EQ(run.messages, (std::vector<std::string>{"Checking Version...", "Connecting..."}));
    EXPECT_EQ(User::username, "bob");
    User::reset();
    // User data is static. A session left behind would send later tests down the member's path.
    User::setSessionID(std::nullopt);
}
