// Every online path of the screens against a portal that goes wrong: a hang,
// a 500 error page, garbage, a dropped connection and a huge body. However it
// goes wrong, no screen stays locked, no body reaches the screen and the
// player keeps the progress made on this device.
#include <functional>
#include <string>
#include <vector>

#include "AccountsFixture.h"
#include "FaultPortal.h"
#include "display/Avatar.h"
#include "engine/net/Http.h"
#include "parts/menus/GemPurchase.h"
#include "states/Login.h"
#include "states/Prize.h"
#include "states/Referrer.h"
#include "states/Register.h"

namespace faults {
namespace {

// Short, so a hang ends quickly; the game's own default is longer.
constexpr int kTimeoutMs = 1000;

class FaultTest : public headless::PortalLink<accounts::AccountsGame, FaultPortal> {
protected:
    void SetUp() override {
        headless::PortalLink<accounts::AccountsGame, FaultPortal>::SetUp();
        // The prize screen's art, beside the account screens'.
        headless::once([] {
            headless::addArt({{"NMX_Background_Box", 680, 900},
                              {"titles/Congratulations", 520, 110},
                              {"White_Brust", 512, 512},
                              {"cup", 200, 200},
                              {"sharers/round", 338, 338},
                              {"shop/gems/gemShop_gemBar@4x", 240, 56},
                              {"shopBallanceBg", 240, 56}});
        });
        server().setTimeoutMs(kTimeoutMs);
    }
    void TearDown() override {
        server().setTimeoutMs(Server::TIMEOUT_MS);
        Avatar::getInstance().reset();
        headless::PortalLink<accounts::AccountsGame, FaultPortal>::TearDown();
    }

    // Bob signed in with his profile loaded, as start-up leaves a member.
    void signInBob() {
        sid = portalLogin("bob", "bob-pass");
        ASSERT_FALSE(sid.empty());
        std::optional<std::optional<std::string>> done;
        User::loadData(sid, [&](const std::optional<std::string>& e) { done = e; });
        settle();
        ASSERT_TRUE(done && !*done);
    }
    static void playSomeLevels() {
        for (std::size_t i = 0; i < 8; ++i) Config::lvlUnlocked.set(i, 1);
        User::gems = 70;
    }
    static std::size_t unlocked() { return online_test::dense(Config::lvlUnlocked).size(); }

    // Frames until every request ended and a little after, each frame's
    // message checked for anything of a faulty body or of the request.
    void runOut() {
        for (int i = 0; i < 40 || (i < 4000 && (!idle() || eng::Http::inFlight() > 0)); ++i) {
            frames(1);
            // As the windowed game's frame loop does: never wait on a request.
            eng::Http::poll();
            atPlayersPace();
            expectNothingOfTheBody(message());
        }
    }
    void expectNothingOfTheBody(const std::string& shown) {
        for (const std::string& leak : {std::string(kMarker), std::string("bob-pass"), std::string("<html"),
                                        std::string(ServerEvent::UNREADABLE)}) {
            EXPECT_EQ(shown.find(leak), std::string::npos) << "shown: " << shown.substr(0, 200);
        }
        if (!sid.empty()) {
            EXPECT_EQ(shown.find(sid), std::string::npos) << "the session id is shown";
        }
        EXPECT_LT(shown.size(), 200u) << "shown: " << shown.substr(0, 200);
    }

    std::string sid;
};

class ScreenFaults;

struct Path {
    const char* name;
    const char* op;  // the operation that goes wrong
    std::function<void(ScreenFaults&)> prepare;
    std::function<void(ScreenFaults&)> trigger;
    // The progress the device must still hold afterwards.
    std::uint32_t gems;
    std::size_t unlocked;
};

struct Case {
    Path path;
    Fault fault;
};

class ScreenFaults : public FaultTest, public ::testing::WithParamInterface<Case> {
public:
    // The fixture's helpers for the table below.
    using FaultTest::app;
    using FaultTest::click;
    using FaultTest::open;
    using FaultTest::playSomeLevels;
    using FaultTest::portal;
    using FaultTest::settle;
    using FaultTest::signInBob;
};

void typeLogin(ScreenFaults& t) {
    auto login = t.open<Login>();
    login->input("username")->setText("bob");
    login->input("password")->setText("bob-pass");
    EXPECT_EQ(t.click("btnLoginLogin")["ok"], true);
}

void submitRegistration(ScreenFaults& t) {
    User::setReferralEmail("bob");
    auto reg = t.open<Register>();
    reg->input("firstname")->setText("Zoe");
    reg->input("lastname")->setText("Doe");
    reg->input("email")->setText("zoe@example.com");
    reg->input("password")->setText("bob-pass");  // the secret the checks look for
    EXPECT_EQ(t.click("btnRegisterSubmit")["ok"], true);
}

void submitReferral(ScreenFaults& t) {
    auto r = t.open<Referrer>();
    r->input("email")->setText("bob@example.com");
    EXPECT_EQ(t.click("btnReferrerSubmit")["ok"], true);
}

// The progress is saved as it is made: on the device, and for a member at
// the portal too, before anything goes wrong.
void signedInWithProgress(ScreenFaults& t) {
    ASSERT_NO_FATAL_FAILURE(t.signInBob());
    t.playSomeLevels();
    User::save({}, false);
    ASSERT_NO_FATAL_FAILURE(t.settle());
}

void guestWithProgress(ScreenFaults& t) {
    t.playSomeLevels();
    User::save({}, false);
    ASSERT_NO_FATAL_FAILURE(t.settle());
}

void pictureAtTheFaultyPortal(ScreenFaults& t) {
    User::profile = eng::Value{{"ProfileImage338x338", t.portal.baseUrl() + kPicturePath}};
}

// A physical prize not shown yet, its picture at the faulty portal.
void openPrize(ScreenFaults& t) {
    t.app->setState(eng::make<Prize>(PrizeVO{"8", false, "Robot", "physical", t.portal.baseUrl() + kPicturePath}));
}

const std::vector<Path>& paths() {
    static const std::vector<Path> all{
        {"login", "login", guestWithProgress, typeLogin, 70, 8},
        {"getdata", "getdata", guestWithProgress, typeLogin, 70, 8},
        {"logout", "logout", signedInWithProgress,
         [](ScreenFaults& t) {
             t.open<Login>();
             EXPECT_EQ(t.click("LOGOUT")["ok"], true);
         },
         70, 8},
        {"savedata", "savedata", signedInWithProgress, [](ScreenFaults&) { User::save({}); }, 70, 8},
        {"checkreferrer", "checkreferrer", guestWithProgress, submitRegistration, 70, 8},
        {"register", "register", guestWithProgress, submitRegistration, 70, 8},
        {"quick-reg", "quick-reg", guestWithProgress, submitReferral, 70, 8},
        {"picture", "picture", pictureAtTheFaultyPortal,
         [](ScreenFaults&) { Avatar::getInstance().load(Avatar::ROUND_REFERER); }, 0, 3},
        {"prize picture", "picture", signedInWithProgress, openPrize, 70, 8},
        {"prize save", "savedata", signedInWithProgress, openPrize, 70, 8},
        {"purchase report", "appstore-purchase", signedInWithProgress, [](ScreenFaults&) { GemPurchase::start(0, {}); },
         70, 8},
    };
    return all;
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Path& p : paths())
        for (Fault f : kFaults) out.push_back({p, f});
    return out;
}

TEST_P(ScreenFaults, NoScreenStaysLockedNoBodyIsShownNoProgressIsLost) {
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.path.prepare(*this));
    portal.breakOperation(c.path.op, c.fault);
    c.path.trigger(*this);
    runOut();
    EXPECT_GE(portal.faulted(), 1) << "the path never asked for " << c.path.op;
    EXPECT_FALSE(locked()) << "still locked: " << message();
    expectNothingOfTheBody(message());
    EXPECT_EQ(User::gems, c.path.gems);
    EXPECT_EQ(unlocked(), c.path.unlocked);
    if (std::string(c.path.op) == "picture") {
        EXPECT_FALSE(Avatar::getInstance().getRoundAvatar());
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, ScreenFaults, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string name = std::string(info.param.path.name) + "_" + faultName(info.param.fault);
    for (char& ch : name)
        if (ch == '-' || ch == ' ') ch = '_';
    return name;
});

}  // namespace
}  // namespace faults
