// The log-in screen: its two layouts and two gift boxes, the log-in against
// the local portal (accepted, refused, unreachable) and the log-out.
#include "states/Login.h"
#include "AccountsFixture.h"
#include "events/ButtonEvent.h"
#include "events/Dispatch.h"
#include "states/Home.h"
#include "utils/Backup.h"

namespace accounts {
namespace {

// A test must set login with open<Login>() before it calls type() or submit(), which write through
// that pointer. submit() ends with the click; the portal's answer is handled only once the test
// calls settle().
class LoginTest : public AccountsTest {
protected:
    std::shared_ptr<Login> login;
    void type(const std::string& username, const std::string& password) {
        login->input("username")->setText(username);
        login->input("password")->setText(password);
    }
    void submit(const std::string& username, const std::string& password) {
        type(username, password);
        // A failed ASSERT returns from this helper only, so the calling test still goes on to its
        // next line.
        ASSERT_EQ(click("btnLoginLogin")["ok"], true);
    }
};

TEST_F(LoginTest, TheMainMenusConnectEntersTheLoginScreen) {
    open<Home>();
    // Raises the button's event straight on the stage, so the test covers the reaction to the
    // event and not the menu button itself.
    events::raiseButton(&stage(), "btnMnMenuConnect");
    EXPECT_EQ(stateNow(), "Login");
}

TEST_F(LoginTest, AGuestGetsTheFormWithAHiddenPasswordAndTheGiftToTheReferral) {
    login = open<Login>();
    EXPECT_FALSE(login->showsLoggedIn());
    const Shown s = shown(*login);
    for (const char* p : {"login/Box_A", "Nimbrax_Logo", "login/Login_Text", "login/Box_B",
                          "login/Referred_by_a_Friend__Text", "login/Gem"})
        EXPECT_TRUE(s.hasPicture(p)) << p;
    EXPECT_FALSE(s.hasPicture("login/Thank_You"));
    EXPECT_TRUE(s.hasText("Username :"));
    EXPECT_TRUE(s.hasText("Password :"));
    EXPECT_TRUE(s.hasText("Enter their email now &\nreceive an instant Gift of"));
    EXPECT_TRUE(s.hasText("150 Gems"));
    EXPECT_FALSE(login->input("username")->displayAsPassword());
    EXPECT_TRUE(login->input("password")->displayAsPassword());
    EXPECT_FALSE(login->pictures()->touchable());

    // The same button leads to Referrer for a plain guest and to Register once a session and a
    // referral contact are set, as the next test shows.
    ASSERT_EQ(click("btnLoginRegister")["ok"], true);
    EXPECT_EQ(stateNow(), "Referrer");
}

TEST_F(LoginTest, AQuickRegisteredPlayerIsThankedAndGoesOnToTheRegistration) {
    // The session and the contact are set by hand, so the thank-you layout is reached without a
    // referral answered by the portal.
    User::setSessionID("S-quick");
    User::setReferralEmail("bob@example.com");
    login = open<Login>();
    const Shown s = shown(*login);
    EXPECT_TRUE(s.hasPicture("login/Box_A"));
    EXPECT_TRUE(s.hasPicture("login/Thank_You"));
    EXPECT_FALSE(s.hasPicture("login/Referred_by_a_Friend__Text"));
    EXPECT_TRUE(s.hasText("Your Friends Email:"));
    EXPECT_TRUE(s.hasText("bob@example.com"));
    EXPECT_TRUE(s.hasText("You received 150     Gems"));

    ASSERT_EQ(click("btnLoginRegister")["ok"], true);
    EXPECT_EQ(stateNow(), "Register");
}

TEST_F(LoginTest, TheCloseButtonEntersHome) {
    login = open<Login>();
    ASSERT_EQ(click("btnLoginClose")["ok"], true);
    EXPECT_EQ(stateNow(), "Home");
}

TEST_F(LoginTest, EmptyFieldsAreRefusedBeforeAnythingIsSent) {
    // The case with both fields empty expects the username message, which fixes the order of the
    // checks: username first, then password.
    const struct {
        const char *username, *password, *expected;
    } cases[] = {
        {"", "bob-pass", "Please enter\nan username!"},
        {"", "", "Please enter\nan username!"},
        {"bob", "", "Please enter\na password!"},
    };
    login = open<Login>();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.username) + "/" + c.password);
        submit(c.username, c.password);
        EXPECT_EQ(message(), c.expected);
        EXPECT_FALSE(locked());
        // No settle() comes before this check, as it would let a request that had been sent finish
        // unnoticed.
        EXPECT_TRUE(idle());
        // The message box is shared by the whole app; hiding it keeps one case's message from
        // passing for the next one's.
        popup().hide();
    }
    EXPECT_EQ(stateNow(), "Login");
}

TEST_F(LoginTest, AnAcceptedLogInLoadsThePortalsProgressionAndGreetsTheMember) {
    // Gives the guest eight unlocked levels, so the three expected after the log-in can only come
    // from a replacement and not from a merge.
    playSomeLevels();
    login = open<Login>();
    submit("bob", "bob-pass");
    // The answer has not been handled yet at this point, so the waiting text and the lock can be
    // seen; after settle() both must be gone.
    EXPECT_EQ(message(), "Connecting...");
    EXPECT_TRUE(locked());
    settle();
    EXPECT_EQ(message(), "Welcome\nBob");
    EXPECT_FALSE(locked());
    EXPECT_EQ(stateNow(), "Home");
    EXPECT_TRUE(User::isFullRegistered());
    EXPECT_EQ(User::email, "bob@example.com");
    EXPECT_EQ(User::socialPoints, 40u);
    ASSERT_TRUE(User::sessionID());
    // Bob has saved nothing yet: the portal's (new player's) progression replaces the guest's.
    EXPECT_EQ(online_test::dense(Config::lvlUnlocked), (std::vector<double>{1, 1, 1}));

    // The welcome goes by itself over the home screen.
    ms(Login::WELCOME_MS - 100);
    EXPECT_EQ(message(), "Welcome\nBob");
    // The first step stops 100 ms short of WELCOME_MS and this one ends 100 ms past it, so a
    // welcome that closes too early or too late fails.
    ms(200);
    EXPECT_FALSE(popup().isShown());
}

TEST_F(LoginTest, ARefusedLogInShowsThePortalsTextAndKeepsTheForm) {
    playSomeLevels();
    login = open<Login>();
    submit("bob", "not-his");
    settle();
    EXPECT_EQ(message(), "Wrong username or password");
    EXPECT_FALSE(locked());
    EXPECT_EQ(stateNow(), "Login");
    EXPECT_EQ(login->fieldText("username"), "bob");
    EXPECT_EQ(login->fieldText("password"), "not-his");
    EXPECT_FALSE(User::sessionID());
    EXPECT_FALSE(User::isFullRegistered());
    // The eight levels of playSomeLevels() must survive; an accepted log-in would have left three.
    EXPECT_EQ(online_test::dense(Config::lvlUnlocked).size(), 8u);

    // Corrected, it goes through.
    popup().hide();
    submit("bob", "bob-pass");
    settle();
    EXPECT_EQ(message(), "Welcome\nBob");
}

TEST_F(LoginTest, ALogInThatCannotReachThePortalFreesTheScreen) {
    playSomeLevels();
    login = open<Login>();
    // Stopped after the screen has opened and before the click, so it is the log-in request itself
    // that finds no portal.
    stopPortal();
    submit("bob", "bob-pass");
    settle();
    EXPECT_EQ(message(), AccountScreen::CONNECTION_FAILED);
    EXPECT_FALSE(locked());
    EXPECT_EQ(stateNow(), "Login");
    EXPECT_FALSE(User::sessionID());
    EXPECT_EQ(online_test::dense(Config::lvlUnlocked).size(), 8u);
    EXPECT_EQ(User::gems, 70u);
}

TEST_F(LoginTest, ThePasswordReachesNoLogLineAndNoStoredEntry) {
    login = open<Login>();
    // One password is refused and the other accepted, so both outcomes are searched for traces in
    // the log and in the store.
    submit("bob", "wrong-Secret-42");
    settle();
    popup().hide();
    submit("bob", "bob-pass");
    settle();
    // Without this stop the searches below would also pass if the log-in had never gone through.
    ASSERT_EQ(message(), "Welcome\nBob");
    for (const char* secret : {"wrong-Secret-42", "bob-pass"}) {
        EXPECT_FALSE(logged(secret)) << secret;
        EXPECT_FALSE(stored(secret)) << secret;
    }
}

class LogoutTest : public LoginTest {
protected:
    // The order matters: signing in loads the portal's progression over the device's, so the
    // progress is set only afterwards, then saved and settled. The screen opens last, because the
    // session decides which layout it builds.
    void SetUp() override {
        LoginTest::SetUp();
        signInBob();
        // Copied because the log-out clears the id in User, while a test still needs the old one
        // to question the portal.
        sid = *User::sessionID();
        playSomeLevels();
        User::save({}, false);  // the member's progress, on the device and on the portal
        settle();
        login = open<Login>();
        ASSERT_TRUE(login->showsLoggedIn());
    }
    std::string sid;
};

TEST_F(LogoutTest, AMemberSeesWhoIsSignedInAndALogoutButtonThatRaisesNothing) {
    const Shown s = shown(*login);
    EXPECT_TRUE(s.hasPicture("login/Box_B"));
    EXPECT_TRUE(s.hasPicture("Nimbrax_Logo"));
    EXPECT_FALSE(s.hasPicture("login/Box_A"));
    EXPECT_TRUE(s.hasText("You are logged in as"));
    EXPECT_TRUE(s.hasText("bob@example.com"));
    // The lookups give null for a control that the current layout does not have.
    EXPECT_FALSE(login->input("username"));
    EXPECT_FALSE(login->button("btnLoginRegister"));

    std::vector<std::string> raised;
    // Listens before the click and records the name of each button event that reaches the stage;
    // the log-out has to work without raising one.
    auto sub = stage().on(ButtonEvent::BUTTON_EVT,
                          [&](eng::Event& e) { raised.push_back(static_cast<ButtonEvent&>(e).buttonName); });
    ASSERT_EQ(click("LOGOUT")["ok"], true);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(message(), "Logging out");
    EXPECT_TRUE(locked());
}

TEST_F(LogoutTest, ALogOutEndsTheSessionAndLeavesAGuestWhileTheMembersBackupStays) {
    // Read before the log-out, so the comparison further down can tell a kept device id from a
    // newly made one.
    const std::string device = User::deviceID();
    ASSERT_EQ(click("LOGOUT")["ok"], true);
    settle();
    EXPECT_EQ(stateNow(), "Home");
    EXPECT_FALSE(popup().isShown());
    // A guest again, with a new player's progression...
    EXPECT_FALSE(User::sessionID());
    EXPECT_FALSE(User::isFullRegistered());
    EXPECT_EQ(User::username, "");
    EXPECT_EQ(User::gems, 0u);
    EXPECT_EQ(online_test::dense(Config::lvlUnlocked), (std::vector<double>{1, 1, 1}));
    // After a log-out the entry holds the value false, where a saved game keeps its progression as
    // JSON text.
    EXPECT_EQ(Cookie::read("progression"), eng::Value(false));
    EXPECT_EQ(User::deviceID(), device);
    // ...while the member's progress stays on the device and on the portal.
    auto backup = Backup::recorver("bob");
    ASSERT_TRUE(backup);
    EXPECT_EQ((*backup)["gems"], 70);
    // The old id being refused shows that the session ended on the portal too, not just on the
    // device. Reading the saved gems therefore takes a fresh log-in.
    EXPECT_EQ(portalProfile(sid)["error"], "Invalid session");
    const std::string again = portalLogin("bob", "bob-pass");
    auto saved = savedProgression(portalProfile(again));
    EXPECT_EQ(saved["gems"], 70);
}

TEST_F(LogoutTest, ARefusedOrUnsentLogOutKeepsTheMemberSignedIn) {
    // The refusal needs a portal that answers, so it comes first: once stopped, the portal stays
    // down for the rest of the test. The second case starts with the session id that the first one
    // set, since a failed log-out leaves it in place.
    const struct {
        const char* name;
        bool portalDown;
        const char* expected;
    } cases[] = {
        {"refused", false, "Invalid session"},
        {"portal down", true, AccountScreen::CONNECTION_FAILED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.portalDown) stopPortal();
        else User::setSessionID(std::string(64, '0'));  // a session the portal never gave
        // Taken after the made-up id is set, so the later check compares with the session the
        // click really started from.
        const auto before = User::sessionID();
        ASSERT_EQ(click("LOGOUT")["ok"], true);
        settle();
        EXPECT_EQ(message(), c.expected);
        EXPECT_FALSE(locked());
        EXPECT_EQ(stateNow(), "Login");
        EXPECT_EQ(User::sessionID(), before);
        EXPECT_TRUE(User::isFullRegistered());
        EXPECT_EQ(User::gems, 70u);
        popup().hide();
    }
}

}  // namespace
}  // namespace accounts
