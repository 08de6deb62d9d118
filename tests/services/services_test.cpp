/*
 * Checks the platform lookup and the in-process doubles for device services, among them deep
 * links, sharing, local connections and a multiplayer server. A typical test calls a service,
 * pumps frames, then reads what a NoticeRecorder gathered, because answers are queued and arrive
 * on a later pump, not inside the call. The notice queue and the configured services are shared by
 * the whole process. Tests therefore clear the queue before relying on it, and those that
 * configure services put the defaults back at the end.
 */
#include <gtest/gtest.h>

#include "ServiceRecorder.h"
#include "engine/app/App.h"
#include "engine/app/PlatformSetup.h"
#include "engine/display/Stage.h"
#include "engine/services/FakeMultiplayer.h"
#include "engine/services/Services.h"

using eng::PlatformKind;

// The predicates overlap: Web is not an installed app yet counts as a desktop system, and Android
// is installed but not desktop. The name of a kind must also parse back to the same kind.
TEST(Services, PlatformPredicatesByKind) {
    struct Case {
        PlatformKind kind;
        bool installed, android, ios, web, desktopSystem;
    } cases[] = {
        {PlatformKind::Desktop, true, false, false, false, true},
        {PlatformKind::Android, true, true, false, false, false},
        {PlatformKind::Ios, true, false, true, false, false},
        {PlatformKind::Web, false, false, false, true, true},
    };
    for (auto& c : cases) {
        eng::Platform p(c.kind);
        EXPECT_EQ(p.isInstalledApp(), c.installed) << platformKindName(c.kind);
        EXPECT_EQ(p.isAndroid(), c.android);
        EXPECT_EQ(p.isIOS(), c.ios);
        EXPECT_EQ(p.isWebPage(), c.web);
        EXPECT_EQ(p.isDesktopSystem(), c.desktopSystem);
        EXPECT_EQ(eng::parsePlatformKind(platformKindName(c.kind)), c.kind);
    }
    EXPECT_FALSE(eng::parsePlatformKind("amiga").has_value());
    // rfind with position 0 can match only at the start, so this is a prefix test. It ties the
    // suite to a Linux host.
    EXPECT_EQ(eng::Platform().osDescription().rfind("Linux", 0), 0u);
}

// Configures three times in a row and fetches the services again through the accessors after each
// call, so no reference outlives the configuration it came from.
TEST(Services, LocatorChoosesDesktopOrDoublesPerPlatform) {
    eng::ServiceOptions options;
    eng::Services::configure(options);
    // On the desktop the phone services can still be called and simply answer false, so callers
    // need no platform check first.
    EXPECT_FALSE(eng::Services::androidBilling().isSupported());
    EXPECT_FALSE(eng::Services::deepLink().create());
    EXPECT_FALSE(eng::Services::page().available());
    EXPECT_EQ(eng::Services::descriptor().version(), "1.5");

    options.kind = PlatformKind::Android;
    options.fake = true;
    eng::Services::configure(options);
    EXPECT_TRUE(eng::Services::platform().isAndroid());
    EXPECT_TRUE(eng::Services::androidBilling().isSupported());
    // Asking for doubles does not switch everything on: with Android chosen, the iOS store stays
    // unsupported.
    EXPECT_FALSE(eng::Services::iosStore().isSupported());
    EXPECT_TRUE(eng::Services::deviceInfo().available());

    // Resetting the whole struct also drops fake, so the page parameters below are answered
    // without doubles.
    options = {};
    options.kind = PlatformKind::Web;
    options.pageParams = {{"sid", "abc"}};
    eng::Services::configure(options);
    EXPECT_EQ(eng::Services::page().parameter("sid"), "abc");
    EXPECT_FALSE(eng::Services::page().parameter("other").has_value());
    eng::Services::configure({});
}

TEST(FakeDeepLink, ForegroundRepeatsTheInitAnswerUntilLogout) {
    eng::Notices::clear();
    auto link = eng::make<eng::FakeDeepLinkService>();
    NoticeRecorder rec(*link, "initOk", "shortUrl");
    link->setReferringParams("{\"user\":\"ann\"}");
    link->background();
    // If this return answered, the expected list below would hold three initOk entries instead of
    // two.
    link->foreground();  // no session yet: nothing
    link->initSession();
    pumpFrames();
    link->background();
    // With a session begun, returning queues a second initOk. The short URL is asked for
    // afterwards and so arrives after it.
    link->foreground();
    link->getShortUrl({"t"}, "c", "f", "s", "{}");
    pumpFrames();
    link->logout();
    link->background();
    // Logging out ends the repeating, so this last return adds nothing to the list.
    link->foreground();
    pumpFrames();
    EXPECT_EQ(rec.types(), (std::vector<std::string>{"initOk", "initOk", "shortUrl"}));
    EXPECT_EQ(rec.got[1].second["params"], "{\"user\":\"ann\"}");
}

// Goes through stage events instead of calling the service, so it covers the wiring made by
// connectPlatform.
TEST(FakeDeepLink, TheAppsBackgroundAndReturnReachTheInstalledService) {
    eng::Options o;
    o.headless = true;
    o.platform = "android";
    eng::configurePlatform(o);
    eng::App app(eng::AppConfig{808, 1152}, o);
    ASSERT_TRUE(app.init());
    eng::connectPlatform(app);
    // A dynamic_cast to a reference throws std::bad_cast when the installed service is not the
    // double, which ends the test before a wrong type is used.
    auto& link = dynamic_cast<eng::FakeDeepLinkService&>(eng::Services::deepLink());
    NoticeRecorder rec(link, "initOk");
    link.initSession();
    app.runFrame();
    app.stage().dispatchEventWith("deactivate");
    EXPECT_FALSE(link.sessionOpen());
    app.stage().dispatchEventWith("activate");
    // Running an app frame is enough to deliver the answer; no separate pump is needed here.
    app.runFrame();
    EXPECT_EQ(rec.types(), (std::vector<std::string>{"initOk", "initOk"}));
    eng::Services::configure({});
}

TEST(DeviceInfo, AnswersLaterWithBrandAndModel) {
    eng::Notices::clear();
    eng::DeviceInfo info("Acme", "Z1");
    std::string got;
    info.read([&](const std::string& b, const std::string& m) { got = b + " " + m; });
    // Still empty straight after the call: the callback must not run inside read, even though both
    // strings are already known.
    EXPECT_EQ(got, "");
    pumpFrames();
    EXPECT_EQ(got, "Acme Z1");
}

TEST(FakeLocalConnection, BusDeliversReportsAndRefusesTakenNames) {
    eng::Notices::clear();
    auto bus = eng::make<eng::LocalBus>();
    auto console = eng::make<eng::FakeLocalConnection>(bus);
    auto game = eng::make<eng::FakeLocalConnection>(bus);
    // Takes the name on the bus without a listener behind it, as if another program held it.
    bus->takeName("_held");
    EXPECT_FALSE(game->listen("_held"));
    EXPECT_TRUE(console->listen("_console"));
    EXPECT_FALSE(game->listen("_console"));
    std::vector<std::string> calls;
    console->setHandler([&](const std::string& m, const eng::Value& a) { calls.push_back(m + ":" + a.dump()); });
    NoticeRecorder rec(*game, "status");
    game->send("_console", "log", eng::Value::array({"hello"}));
    // Both sends return before anything is delivered. The sender later gets one status notice per
    // send, in order: "status" for the name with a listener, "error" for the one without.
    game->send("_nobody", "log", eng::Value::array());
    EXPECT_TRUE(calls.empty());
    pumpFrames();
    EXPECT_EQ(calls, std::vector<std::string>{"log:[\"hello\"]"});
    ASSERT_EQ(rec.got.size(), 2u);
    EXPECT_EQ(rec.got[0].second["level"], "status");
    EXPECT_EQ(rec.got[1].second["level"], "error");
}

namespace {

// One user of the fake server with a recorder on its notices. The client is declared before rec
// because members are initialised in declaration order and rec needs a live client.
struct Player {
    Player(eng::Ref<eng::FakeMultiplayerServer> server, std::string name)
        : client(eng::make<eng::FakeMultiplayerClient>(server)),
          rec(*client, "connection", "login", "loginError", "roomJoin", "roomJoinError", "userVariablesUpdate",
              "userEnterRoom", "userExitRoom", "connectionLost", "logout"),
          name(std::move(name)) {}
    // Pumps between the two calls so that the connection answer is in before the login is made.
    void signIn() {
        client->connect("127.0.0.1", 9933);
        pumpFrames();
        client->login("BasicExamples", name, "");
        pumpFrames();
    }
    eng::Ref<eng::FakeMultiplayerClient> client;
    NoticeRecorder rec;
    std::string name;
};

}  // namespace

TEST(FakeMultiplayer, ClientsShareRoomsAndVariableUpdates) {
    eng::Notices::clear();
    auto server = eng::make<eng::FakeMultiplayerServer>();
    Player ann(server, "ann"), bob(server, "bob");
    ann.signIn();
    bob.signIn();
    EXPECT_EQ(ann.rec.types(), (std::vector<std::string>{"connection", "login"}));
    // Ann never calls joinRoom, yet she is later listed as a user: creating the room this way also
    // puts her in it.
    ann.client->createRoom({"nimbrax", 2, true}, true);
    pumpFrames();
    bob.client->joinRoom("nimbrax");
    pumpFrames();
    EXPECT_EQ(bob.rec.types().back(), "roomJoin");
    EXPECT_EQ(ann.rec.types().back(), "userEnterRoom");

    bob.client->setUserVariables({{"level", 12}, {"isPlaying", true}});
    pumpFrames();
    // The sender hears of its own change too, and changedVars lists only the names, in the order
    // they were given.
    for (Player* p : {&ann, &bob}) {
        EXPECT_EQ(p->rec.got.back().first, "userVariablesUpdate");
        EXPECT_EQ(p->rec.got.back().second["user"], "bob");
        EXPECT_EQ(p->rec.got.back().second["changedVars"], eng::Value::array({"level", "isPlaying"}));
    }
    auto users = ann.client->users();
    ASSERT_EQ(users.size(), 2u);
    EXPECT_TRUE(users[0].isItMe());
    EXPECT_EQ(users[1].name(), "bob");
    EXPECT_EQ(users[1].variable("level"), eng::Value(12));
    EXPECT_FALSE(users[1].variable("bet").has_value());
    EXPECT_EQ(ann.client->roomList().front().userCount, 2);

    Player cid(server, "cid");
    cid.signIn();
    cid.client->joinRoom("nimbrax");
    pumpFrames();
    EXPECT_EQ(cid.rec.types().back(), "roomJoinError");  // two users at most

    // The dropped client learns the reason, while the one left in the room sees an ordinary exit
    // and its user list shrinks from two to one.
    server->dropClient(*bob.client, "idle");
    pumpFrames();
    EXPECT_EQ(bob.rec.got.back().second["reason"], "idle");
    EXPECT_EQ(ann.rec.types().back(), "userExitRoom");
    EXPECT_EQ(ann.client->users().size(), 1u);
}

TEST(FakeMultiplayer, LoginNeedsAConnectionAKnownZoneAndAFreeName) {
    eng::Notices::clear();
    auto server = eng::make<eng::FakeMultiplayerServer>();
    Player ann(server, "ann"), twin(server, "ann");
    // Not connected yet, so this fails, and the failure must not reserve the name: signIn succeeds
    // with it next.
    ann.client->login("BasicExamples", "ann", "");
    ann.signIn();
    twin.client->connect("h", 1);
    twin.client->login("Nowhere", "x", "");
    // Ann is logged in by now, so the name is taken. Both failures queue behind twin's connection
    // answer, which has not been pumped yet.
    twin.client->login("BasicExamples", "ann", "");
    pumpFrames(2);
    EXPECT_EQ(ann.rec.types(), (std::vector<std::string>{"loginError", "connection", "login"}));
    EXPECT_EQ(twin.rec.types(), (std::vector<std::string>{"connection", "loginError", "loginError"}));
}

TEST(FakeShare, SheetsRecordACopyOfThePictureAndAnswerOnce) {
    eng::Notices::clear();
    auto share = eng::make<eng::FakeShareService>();
    NoticeRecorder rec(*share, "tweetResult", "mailResult");
    eng::Bitmap shot(4, 4, 0xFFFF0000);
    share->setNextTweetResult("cancelled");
    share->openTweetSheet("hi", &shot);
    share->openMail("s", {"a@b.c"}, "body", true, &shot, "shot.png");
    // Changing the bitmap after the calls shows that the service kept a copy; sharing the pixels
    // would make the last check read 0.
    shot.setPixel(0, 0, 0);
    EXPECT_TRUE(rec.got.empty());
    pumpFrames();
    EXPECT_EQ(rec.types(), (std::vector<std::string>{"tweetResult", "mailResult"}));
    EXPECT_EQ(rec.got[0].second["result"], "cancelled");
    // The preset result applies to the tweet alone, so the mail still answers "sent".
    EXPECT_EQ(rec.got[1].second["result"], "sent");
    ASSERT_TRUE(share->calls[0].image.has_value());
    EXPECT_EQ(share->calls[0].image->pixel(0, 0), 0xFFFF0000u);
}
