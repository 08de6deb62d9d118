// The manual referral and the full registration against the local portal:
// empty fields, refusals, the rewards and the save that ends them.
#include "AccountsFixture.h"
#include "states/Referrer.h"
#include "states/Register.h"

namespace accounts {
namespace {

// A test opens the screen into referrer before submit(), which writes both fields each time, so a
// name or contact from an earlier call cannot linger.
class ReferrerTest : public AccountsTest {
protected:
    std::shared_ptr<Referrer> referrer;
    void submit(const std::string& contact, const std::string& name) {
        referrer->input("email")->setText(contact);
        referrer->input("name")->setText(name);
        ASSERT_EQ(click("btnReferrerSubmit")["ok"], true);
    }
};

TEST_F(ReferrerTest, ShowsTheGiftAndAsksForTheFriendsEmailFirst) {
    referrer = open<Referrer>();
    const Shown s = shown(*referrer);
    for (const char* p : {"referrer/Box copy", "Nimbrax_Logo", "referrer/Referred_by_a_Friend_Text",
                          "referrer/Male_Avatar_Circle copy", "referrer/Female_Avatar_Circle copy"})
        EXPECT_TRUE(s.hasPicture(p)) << p;
    // hasPicture() cannot tell one gem from two, so the names are counted.
    EXPECT_EQ(std::count(s.pictures.begin(), s.pictures.end(), "login/Gem"), 2);
    EXPECT_TRUE(s.hasText("150 GEMS"));
    EXPECT_TRUE(s.hasText("FRIENSHIP REFERRAL EMAIL"));
    EXPECT_TRUE(s.hasText("ENTER YOUR NAME (optional)"));

    // A name alone is not enough: the missing contact is refused on the spot, with no request
    // under way and the screen left unlocked.
    submit("", "Zed");
    EXPECT_EQ(message(), "Enter a Friendship Referral Email");
    EXPECT_FALSE(locked());
    EXPECT_TRUE(idle());
}

TEST_F(ReferrerTest, AKnownFriendRegistersTheDeviceAndGivesTheGemsAtOnce) {
    // Starting from 70 gems and eight levels lets the checks tell adding from replacing: 70 + 150
    // gives 220, and the levels stay at eight.
    playSomeLevels();
    referrer = open<Referrer>();
    submit("bob@example.com", "Zed");
    EXPECT_EQ(message(), "Please wait...");
    EXPECT_TRUE(locked());
    settle();
    EXPECT_EQ(message(), "Congratulations!\nYou win 150 Gems !");
    // Locked although the answer is in: the reward message holds the screen until REWARD_MS has
    // passed and Register opens.
    EXPECT_TRUE(locked());
    EXPECT_EQ(User::gems, 70u + 150u);
    EXPECT_EQ(User::referralEmail(), "bob@example.com");
    ASSERT_TRUE(User::sessionID());
    EXPECT_EQ(User::firstname, "Zed");
    EXPECT_EQ(User::referrersName, "Bob");
    EXPECT_FALSE(User::isFullRegistered());
    // The guest's progress stays, and is saved with the reward where the next start reads it.
    EXPECT_EQ(online_test::dense(Config::lvlUnlocked).size(), 8u);
    // Asks the portal with the session the referral gave, so a save that reached only the device
    // would fail here.
    auto saved = savedProgression(portalProfile(*User::sessionID()));
    EXPECT_EQ(saved["gems"], 220);
    EXPECT_EQ(saved["nbUnlockLevel"], 8);
    // Checked a second time because the save of the reward must not put a message of its own over
    // this one.
    EXPECT_EQ(message(), "Congratulations!\nYou win 150 Gems !");

    ms(Referrer::REWARD_MS - 100);
    EXPECT_EQ(stateNow(), "Referrer");
    ms(200);
    EXPECT_FALSE(popup().isShown());
    EXPECT_EQ(stateNow(), "Register");
}

TEST_F(ReferrerTest, AnUnknownFriendOrAnUnreachablePortalGivesNothing) {
    // The case without a portal comes last because the portal is not started again within the
    // test.
    const struct {
        const char* name;
        bool portalDown;
        const char* expected;
    } cases[] = {
        {"unknown", false, "Unknown referrer"},
        {"portal down", true, AccountScreen::CONNECTION_FAILED},
    };
    playSomeLevels();
    referrer = open<Referrer>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.portalDown) stopPortal();
        submit("nobody@example.com", "");
        settle();
        EXPECT_EQ(message(), c.expected);
        EXPECT_FALSE(locked());
        EXPECT_EQ(stateNow(), "Referrer");
        EXPECT_EQ(User::gems, 70u);
        // Neither the typed contact nor a session may remain, since together they switch the
        // log-in screen to its thank-you layout.
        EXPECT_FALSE(User::referralEmail());
        EXPECT_FALSE(User::sessionID());
        popup().hide();
    }
}

TEST_F(ReferrerTest, SkipEntersHome) {
    referrer = open<Referrer>();
    ASSERT_EQ(click("btnReferrerSkip")["ok"], true);
    EXPECT_EQ(stateNow(), "Home");
}

class RegisterTest : public AccountsTest {
protected:
    struct Fields {
        std::string firstname, lastname, email, password;
    };
    // Through the manual referral, as a player gets here.
    void referred() {
        auto r = open<Referrer>();
        r->input("email")->setText("bob@example.com");
        ASSERT_EQ(click("btnReferrerSubmit")["ok"], true);
        settle();
        ms(Referrer::REWARD_MS + 50);
        ASSERT_EQ(stateNow(), "Register");
    }
    std::shared_ptr<Register> current() { return std::dynamic_pointer_cast<Register>(app->currentState()); }
    void submit(const Fields& f) {
        auto r = current();
        ASSERT_TRUE(r);
        r->input("firstname")->setText(f.firstname);
        r->input("lastname")->setText(f.lastname);
        r->input("email")->setText(f.email);
        r->input("password")->setText(f.password);
        ASSERT_EQ(click("btnRegisterSubmit")["ok"], true);
    }
};

TEST_F(RegisterTest, EveryFieldMustBeFilledAndThePasswordIsHidden) {
    User::setReferralEmail("bob@example.com");
    open<Register>();
    const Shown s = shown(*current());
    for (const char* p : {"Box", "Nimbrax_Logo", "titles/Registration_Text"}) EXPECT_TRUE(s.hasPicture(p)) << p;
    for (const char* t : {"NAME:", "LASTNAME:", "EMAIL:", "CHOOSE A PASSWORD:"}) EXPECT_TRUE(s.hasText(t)) << t;
    EXPECT_TRUE(current()->input("password")->displayAsPassword());
    EXPECT_FALSE(current()->input("email")->displayAsPassword());

    const Fields full{"Zed", "Doe", "zed@example.com", "pw"};
    // Blanks one field per round in a fresh copy of the full set, from the first name in round 0
    // to the password in round 3, so each field is shown to be required on its own.
    for (int empty = 0; empty < 4; ++empty) {
        SCOPED_TRACE(empty);
        Fields f = full;
        std::string* fields[] = {&f.firstname, &f.lastname, &f.email, &f.password};
        fields[empty]->clear();
        submit(f);
        EXPECT_EQ(message(), "Fill every fields please!");
        EXPECT_FALSE(locked());
        EXPECT_TRUE(idle());
        popup().hide();
    }
}

TEST_F(RegisterTest, AReferralContactThePortalDoesNotKnowSendsNoRegistration) {
    // Planted directly, because the referral screen would refuse this contact and never lead here.
    User::setReferralEmail("nobody@example.com");
    open<Register>();
    submit({"Zed", "Doe", "zed@example.com", "zed-pass"});
    settle();
    EXPECT_EQ(message(), "Your Bonus Code is incorrect");
    EXPECT_FALSE(locked());
    EXPECT_EQ(stateNow(), "Register");
    // An empty session id for the same address and password shows that no account was made.
    EXPECT_EQ(portalLogin("zed@example.com", "zed-pass"), "");
}

TEST_F(RegisterTest, ARefusalShowsOnlyThePlayersPartOfThePortalsText) {
    // The contact is a username this time and is accepted as well as an address, so the refusal
    // below concerns the e-mail field alone.
    User::setReferralEmail("bob");
    open<Register>();
    submit({"Zed", "Doe", "not-an-email", "zed-pass"});
    settle();
    EXPECT_EQ(message(), "Please enter a valid e-mail address");
    EXPECT_EQ(stateNow(), "Register");
    EXPECT_EQ(current()->fieldText("email"), "not-an-email");
}

TEST_F(RegisterTest, TheWholeRoadGivesBothRewardsSavesTheGuestsProgressAndSignsIn) {
    playSomeLevels();
    // The registration is expected to set the social points to the 5 won, not to add them to these
    // 40. The gems do add up: 70 + 150 + 150 = 370.
    User::socialPoints = 40;
    referred();
    ASSERT_EQ(User::gems, 220u);
    // The characters &, +, = and % have a meaning of their own in form data, so a value sent
    // without escaping would arrive changed; %41, for one, would be read as the letter A.
    const std::string password = "s&cret + pass=%41";
    submit({"Zoë & Co", "O'Doe+Sons", "zed+tag@example.com", password});
    EXPECT_EQ(message(), "Please wait...");
    settle();
    EXPECT_EQ(message(), "Congratulations!\nYou win 150 Gems and 5 Social Points !");
    EXPECT_TRUE(locked());
    EXPECT_EQ(User::gems, 370u);
    EXPECT_EQ(User::socialPoints, 5u);
    EXPECT_TRUE(User::isFullRegistered());
    EXPECT_EQ(User::email, "zed+tag@example.com");
    EXPECT_EQ(User::firstname, "Zoë & Co");

    // The reward message keeps the screen for SAVE_DELAY_MS before the save begins; the steps stop
    // 100 ms before and 100 ms after that moment.
    ms(Register::SAVE_DELAY_MS - 100);
    EXPECT_EQ(message(), "Congratulations!\nYou win 150 Gems and 5 Social Points !");
    ms(200);
    EXPECT_EQ(message(), "Saving...");
    EXPECT_TRUE(locked());
    // A second settle() is needed because the save is a request of its own, sent only after the
    // delay.
    settle();
    EXPECT_FALSE(popup().isShown());
    EXPECT_EQ(stateNow(), "Home");

    // The values arrived intact, the password included, and the guest's progress with the rewards is saved.
    const std::string sid = portalLogin("zed+tag@example.com", password);
    ASSERT_FALSE(sid.empty());
    const eng::Value profile = portalProfile(sid);
    EXPECT_EQ(profile["MembersFirstName"], "Zoë & Co");
    auto saved = savedProgression(profile);
    EXPECT_EQ(saved["gems"], 370);
    EXPECT_EQ(saved["nbUnlockLevel"], 8);
    EXPECT_FALSE(logged(password));
    EXPECT_FALSE(stored(password));
}

TEST_F(RegisterTest, AFailedSaveLeavesItsMessageAndTheScreenWhoseSkipStillLeadsHome) {
    referred();
    submit({"Zed", "Doe", "zed@example.com", "zed-pass"});
    settle();
    ASSERT_TRUE(User::isFullRegistered());
    // Stopped between the registration's answer and the delayed save, so the account exists and
    // just the save fails.
    stopPortal();
    ms(Register::SAVE_DELAY_MS + 50);
    settle();
    EXPECT_EQ(message(), "Save Failed");
    EXPECT_FALSE(locked());
    EXPECT_EQ(stateNow(), "Register");
    // The device kept the rewards all the same.
    auto text = Cookie::read("progression");
    ASSERT_TRUE(text && text->is_string());
    // This guest has played no levels, so the 300 gems are the two rewards alone: 150 for the
    // referral and 150 for the registration.
    EXPECT_EQ(eng::Value::parse(text->get<std::string>(), nullptr, false)["gems"], 300);
    popup().hide();
    ASSERT_EQ(click("btnRegisterSkip")["ok"], true);
    EXPECT_EQ(stateNow(), "Home");
}

TEST_F(RegisterTest, AnUnreachablePortalFreesTheScreen) {
    User::setReferralEmail("bob");
    open<Register>();
    // Here the portal is gone before the form is sent, so the registration itself fails, unlike in
    // the test above.
    stopPortal();
    submit({"Zed", "Doe", "zed@example.com", "zed-pass"});
    settle();
    EXPECT_EQ(message(), AccountScreen::CONNECTION_FAILED);
    EXPECT_FALSE(locked());
    EXPECT_EQ(stateNow(), "Register");
}

}  // namespace
}  // namespace accounts
