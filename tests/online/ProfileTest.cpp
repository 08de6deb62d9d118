// The profile: the load from the portal, saves and purchases with every
// outcome, the backup rule, reset, pictures, prizes and the device id.
#include <cmath>

#include "ProfileSupport.h"
#include "engine/core/Random.h"

using namespace online_test;

namespace {

// Mixes the types a reply may use: ids and notified flags as numbers and as text, points as text
// with a fraction, and a negative count. MembersProfile is JSON text inside JSON, so it has to be
// parsed a second time.
const char* kProfile = R"({"Username":"bob","mid":"17","MembersFirstName":"Bob","ReferrersName":"Ann",
  "MembersEmail":"bob@example.com","MemberPoints":"12.7","PrizeEntries":-1,
  "RecentWeeklyPrizes":[{"id":7,"notified":0,"prize":"300","type":"gems","image":"http://p/7.png"},
                        {"id":"8","notified":"1","prize":"Robot","type":"physical"}],
  "MembersProfile":"{\"lvlUnlocked\":[1,1,1,1,1],\"gems\":55,\"lives\":2,\"nbUnlockLevel\":5}"})";

}  // namespace

TEST_F(ProfileTest, LoadFillsTheAccountWithUnsignedStoresAndTakesThePortalsProgression) {
    start();
    fake->on("GET", "/", {{"fginit2", "getdata"}}).reply(200, kProfile);
    std::vector<std::optional<std::string>> done;
    User::loadData("S9", [&](const auto& e) { done.push_back(e); });
    EXPECT_EQ(User::sessionID(), "S9");  // stored before any reply
    frames();
    // One frame brings the reply, and the completion must have run exactly once; an empty optional
    // in it means success.
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(done[0]);
    EXPECT_EQ(User::username, "bob");
    EXPECT_EQ(User::memberID, "17");
    EXPECT_EQ(User::firstname, "Bob");
    EXPECT_EQ(User::referrersName, "Ann");
    EXPECT_TRUE(User::isFullRegistered());
    // The text "12.7" is cut to 12, not rounded to 13.
    EXPECT_EQ(User::socialPoints, 12u);
    EXPECT_EQ(User::prizeEntries, 4294967295u);  // a negative store wraps
    EXPECT_EQ(User::gems, 55u);
    EXPECT_EQ(Config::lives, 2);
    // A fresh profile starts with three unlocked levels, so five can only have come from the
    // portal.
    EXPECT_EQ(dense(Config::lvlUnlocked).size(), 5u);
    ASSERT_TRUE(User::prizes());
    ASSERT_EQ(User::prizes()->size(), 2u);
    EXPECT_EQ(User::prizes()->at(0).id, "7");
    EXPECT_FALSE(User::prizes()->at(0).notified);
    EXPECT_TRUE(User::prizes()->at(1).notified);
    EXPECT_EQ(User::prizes()->at(0).imageURL, "http://p/7.png");
    // Robot is the prize already marked as notified, so being seen does not keep a prize from
    // being returned here.
    EXPECT_EQ(User::getLastPrize()->prize, "Robot");
}

TEST_F(ProfileTest, KeepingTheLocalProgressionTouchesOnlyTheAccount) {
    start();
    // Local values differ from the portal's on purpose: had the reply's progression been applied,
    // gems would read 500 instead of 9.
    User::gems = 9;
    User::shotDouble = 3;
    Config::lives = 1;
    fake->on("GET", "/", {{"fginit2", "getdata"}})
        .reply(200, R"({"Username":"zoe","MembersProfile":"{\"gems\":500}"})");
    // The last argument keeps the local progression. The empty completion also shows that a caller
    // may leave it out.
    User::loadData("S9", {}, true);
    frames();
    EXPECT_EQ(User::username, "zoe");
    EXPECT_EQ(User::gems, 9u);
    EXPECT_EQ(User::shotDouble, 3);
    EXPECT_EQ(Config::lives, 1);
    EXPECT_EQ(dense(Config::lvlUnlocked), (std::vector<double>{1, 1, 1}));
    ASSERT_TRUE(User::prizes());
    // The reply lists no prizes, yet the list exists after the load, so the two prize queries
    // below run against an empty list.
    EXPECT_TRUE(User::prizes()->empty());  // empty, not absent
    EXPECT_FALSE(User::checkPrizes());
    EXPECT_FALSE(User::getLastPrize());
}

TEST_F(ProfileTest, ARefusedLoadKeepsSessionAndTheDevicesProgression) {
    // A signed-in player's device save applies at start, so a refused load
    // never leaves an empty progression for a later save to send.
    backend->files()["nimbrax.json"] =
        R"({"format":1,"version":"1.0","entries":{"version":"1.0","localDatas":{"sessionID":"S1"},
            "progression":"{\"lvlUnlocked\":[1,1,1,1,1,1],\"gems\":80}"}})";
    start();
    // The error comes inside a 200 reply, so it counts as a refusal: the session stays. A network
    // failure, as in the next test, drops it.
    fake->on("GET", "/", {{"fginit2", "getdata"}}).reply(200, R"({"error":"Session expired"})");
    std::optional<std::string> error;
    // The session id passed here was read back from the device save, not set by the test.
    User::loadData(*User::sessionID(), [&](const auto& e) { error = e; });
    frames();
    EXPECT_EQ(error, "Session expired");
    EXPECT_EQ(User::sessionID(), "S1");
    EXPECT_EQ(User::gems, 80u);
    EXPECT_EQ(dense(Config::lvlUnlocked).size(), 6u);
}

TEST_F(ProfileTest, ANetworkFailureOfTheLoadResetsToAGuestButKeepsTheDeviceSave) {
    start();
    // Indexes count from zero: levels 0 to 2 are open at the start, so unlocking 3 and 4 makes
    // five.
    User::unlockNextLevel(3);
    User::unlockNextLevel(4);
    User::gems = 70;
    // Saved while still a guest, before signIn(), so the device holds 70 gems and five levels when
    // the load fails.
    User::save({}, false);
    signIn();
    fake->on("GET", "/", {{"fginit2", "getdata"}}).fail(eng::HttpResult::networkError("refused"));
    std::optional<std::string> error;
    User::loadData("S1", [&](const auto& e) { error = e; });
    frames();
    EXPECT_EQ(error, "Fail to load data");
    // The account is cleared, but the progression checked below equals the device save: the
    // failure leaves a guest with 70 gems, not an empty game.
    EXPECT_FALSE(User::sessionID());
    EXPECT_EQ(User::username, "");
    EXPECT_EQ(User::gems, 70u);
    EXPECT_EQ(dense(Config::lvlUnlocked).size(), 5u);
    EXPECT_TRUE(stored("progression").is_string());  // not overwritten by false
}

TEST_F(ProfileTest, APortalProgressionBehindTheBackupIsReplacedAndReported) {
    start();
    // Six levels in the backup against four in the portal's reply is what makes the portal's
    // progression count as behind.
    eng::Value backup = {{"lvlUnlocked", {1, 1, 1, 1, 1, 1}}, {"gems", 300}, {"nbUnlockLevel", 6}};
    // The key is "backup_" followed by the user name, so the backup can only be matched once the
    // reply has named the user.
    Cookie::write("backup_bob", backup);
    fake->on("GET", "/", {{"fginit2", "getdata"}})
        .reply(200,
               R"({"Username":"bob","MembersProfile":"{\"lvlUnlocked\":[1,1,1,1],\"gems\":5,\"nbUnlockLevel\":4}"})");
    User::loadData("S1", {});
    frames();
    EXPECT_EQ(User::gems, 300u);
    EXPECT_EQ(dense(Config::lvlUnlocked).size(), 6u);
    // Points into the fake's own list of requests. It stays usable because nothing more is sent
    // before the checks below.
    const eng::FakeHttp::Recorded* mail = nullptr;
    // The mail is looked up by address, since the load and any other request are recorded in the
    // same list.
    for (const auto& r : fake->requests())
        if (r.request.url == "https://mail.example.com/alert") mail = &r;
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->request.form,
              (eng::QueryPairs{{"to", "alerts@example.com"},
                               {"from", "game@example.com"},
                               {"subject", "NMX Progression fail"},
                               {"body",
                                "bob has lost his progression\nBackup lvls unlocked : 6, "
                                "current Lvl Unlocked : 4"}}));
}

// Until someone sets a recipient, the same loss is restored but mailed to nobody.
TEST_F(ProfileTest, WithoutARecipientNoAlertMailLeaves) {
    // The address stays set while the other two fields are empty, so the silence below is due to
    // the missing recipient and not to a missing endpoint.
    Tools::alertMail = AlertMailSettings{"https://mail.example.com/alert", "", ""};
    start();
    Cookie::write("backup_bob", eng::Value{{"lvlUnlocked", {1, 1, 1, 1, 1, 1}}, {"gems", 300}, {"nbUnlockLevel", 6}});
    fake->on("GET", "/", {{"fginit2", "getdata"}})
        .reply(200,
               R"({"Username":"bob","MembersProfile":"{\"lvlUnlocked\":[1,1,1,1],\"gems\":5,\"nbUnlockLevel\":4}"})");
    User::loadData("S1", {});
    frames();
    // The restore does not depend on the mail: gems come from the backup, 300, and not from the
    // reply, 5.
    EXPECT_EQ(User::gems, 300u);
    for (const auto& r : fake->requests()) EXPECT_NE(r.request.url, "https://mail.example.com/alert");
}

TEST_F(ProfileTest, TheBackupFollowsSavesThatDoNotFallBehind) {
    start();
    fake->on("POST", "/", {{"fginit2", "savedata"}}).reply(200, "{}");
    signIn();
    // Unlocks indexes 3, 4 and 5, taking the count from three to six.
    for (int i = 3; i < 6; ++i) User::unlockNextLevel(i);
    User::save({});
    frames();
    EXPECT_EQ(stored("backup_bob")["nbUnlockLevel"], 6);
    // Removing index 5 leaves five levels against six in the backup, so the next save is behind
    // and must not overwrite it.
    Config::lvlUnlocked.erase(5);
    User::save({});
    frames();
    EXPECT_EQ(stored("backup_bob")["nbUnlockLevel"], 6);  // kept, and the alert went out
    int mails = 0;
    // The comparison adds 1 for each match. A total of 1 shows that the first save, which was not
    // behind, sent no alert.
    for (const auto& r : fake->requests()) mails += r.request.url == Tools::alertMail.endpoint;
    EXPECT_EQ(mails, 1);
    // No user name (the profile not loaded yet): the save goes out, no backup.
    User::username = "";
    User::save({});
    frames();
    // An empty name would give the bare key "backup_"; stored() answers "<absent>" for a key that
    // was never written.
    EXPECT_EQ(stored("backup_"), "<absent>");
}

// One answer to a save and all that must follow from it. `messages` is the full list in order, and
// `hidden` tells whether the "Saving..." message is simply taken away at the end.
struct SaveCase {
    const char* name;
    eng::HttpResult answer;
    SaveResult::Status status;
    std::vector<std::string> messages;
    bool hidden;
};

// Takes set-up and helpers from ProfileTest and adds only the parameter, so each case starts from
// a fresh fixture.
class SaveOutcomeTest : public ProfileTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveOutcomeTest, EverySaveEndsExactlyOnceAndTheLocalSaveStands) {
    const SaveCase& c = GetParam();
    start();
    signIn();
    User::prizeEntries = 2;
    User::gems = 41;
    // fail() is handed any HttpResult here, the successful 200 replies included, so one line
    // serves all the cases.
    fake->on("POST", "/", {{"fginit2", "savedata"}}).fail(c.answer);
    std::vector<SaveResult> results;
    User::save([&](const SaveResult& r) { results.push_back(r); }, true, ResultVO{2, 1});
    // The completion may not run inside save() itself; it has to wait for the async phase.
    EXPECT_TRUE(results.empty());
    // More frames than the reply needs, so that a second completion would have time to show up and
    // break the count below.
    frames(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, c.status);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(!hidden.empty(), c.hidden);
    // The progression is stored as JSON text, hence the parse. It must hold the 41 gems even when
    // the portal refused the save or could not be reached.
    EXPECT_EQ(eng::Value::parse(stored("progression").get<std::string>())["gems"], 41);
}

// The lambda at the end turns each case's name into part of the test name, so names must be unique
// and made of letters, digits or underscores. Two cases arrive as 200 and differ only in the
// "error" field, which separates Saved from Refused.
INSTANTIATE_TEST_SUITE_P(Outcomes, SaveOutcomeTest,
                         ::testing::Values(SaveCase{"Saved",
                                                    eng::HttpResult::reply(200, "{\"PrizeEntries\":3}"),
                                                    SaveResult::Status::Saved,
                                                    {"locked: Saving..."},
                                                    true},
                                           SaveCase{"Refused",
                                                    eng::HttpResult::reply(200, "{\"error\":\"Nope\"}"),
                                                    SaveResult::Status::Refused,
                                                    {"locked: Saving...", "Error while saving\nNope"},
                                                    false},
                                           // An error page is no answer: the ordinary failure, never its text.
                                           SaveCase{"NotJson",
                                                    eng::HttpResult::reply(502, "Bad gateway"),
                                                    SaveResult::Status::Failed,
                                                    {"locked: Saving...", "Save Failed"},
                                                    false},
                                           SaveCase{"NetworkFailure",
                                                    eng::HttpResult::networkError("reset"),
                                                    SaveResult::Status::Failed,
                                                    {"locked: Saving...", "Save Failed"},
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, TheSaveReplyTellsANewPrizeEntryOnlyWhenTheCountGrows) {
    start();
    signIn();
    // Growing from 2 to 3 is a new entry. The text "2" against 2 is equal, so it is not. A reply
    // without the field sets the count to 0, which is a drop and not an entry either.
    struct Case {
        const char* reply;
        std::uint32_t before, after;
        bool newEntry;
    } cases[] = {{"{\"PrizeEntries\":3}", 2, 3, true}, {"{\"PrizeEntries\":\"2\"}", 2, 2, false}, {"{}", 2, 0, false}};
    for (const auto& c : cases) {
        fake->on("POST", "/", {{"fginit2", "savedata"}}).reply(200, c.reply);
        // Set again in each round because the save before it overwrote the count: after the first
        // case it stands at 3.
        User::prizeEntries = c.before;
        std::optional<SaveResult> got;
        User::save([&](const SaveResult& r) { got = r; }, true, ResultVO{1, 1});
        frames();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->newPrizeEntry, c.newEntry) << c.reply;
        EXPECT_EQ(User::prizeEntries, c.after) << c.reply;
    }
}

TEST_F(ProfileTest, TheSaveFormCarriesPrizeStarsOnlyForRegisteredMembersWithAResult) {
    start();
    fake->on("POST", "/", {{"fginit2", "savedata"}}).reply(200, "{}");
    fake->on("GET", "/", {{"fginit2", "getdata"}}).reply(200, kProfile);
    // Loading the member fills in the email and the prizes, which the form fields checked below
    // depend on.
    User::loadData("S1", {});
    frames();
    // Runs a frame first so that the save just made is answered, then reads the form from the
    // newest request. The "?" makes the body look like the query of an address, the shape
    // parseQuery is given.
    auto formOf = [&] {
        frames();
        return eng::Url::parseQuery("?" + lastRequest().body);
    };
    // Returns the first value for the key. "<absent>" tells a missing field apart from one sent
    // empty.
    auto has = [](const eng::QueryPairs& f, const std::string& k) {
        for (const auto& [key, v] : f)
            if (key == k) return v;
        return std::string("<absent>");
    };
    User::save({}, true, ResultVO{2, 1});
    auto f = formOf();
    EXPECT_EQ(has(f, "PrizeStars"), "2");
    EXPECT_EQ(has(f, "PrizeStarsLevel"), "1");
    EXPECT_EQ(has(f, "ChargeForGame"), "0");
    // Only prize 8 came marked as notified; prize 7 is still unseen and is left out.
    EXPECT_EQ(has(f, "RecentWeeklyPrizesReceived"), "8");
    EXPECT_EQ(eng::Value::parse(has(f, "MembersProfile")), User::progressionObject());
    // Without a result there is nothing to report, so the stars are missing although the member is
    // registered.
    User::save({});
    EXPECT_EQ(has(formOf(), "PrizeStars"), "<absent>");
    // Clearing the email ends the full registration, so the next save leaves the stars out even
    // though it has a result.
    User::email = "";
    User::save({}, true, ResultVO{2, 1});
    EXPECT_EQ(has(formOf(), "PrizeStars"), "<absent>");
    User::validPrize("7");
    // An unknown id changes nothing and adds nothing to the list sent.
    User::validPrize("nope");
    User::save({});
    // Prize 7 was confirmed after 8 but is sent first: the ids follow the order of the prize list,
    // not the order of confirming.
    EXPECT_EQ(has(formOf(), "RecentWeeklyPrizesReceived"), "7,8");
}

TEST_F(ProfileTest, SocialPointPurchasesEndOnEveryOutcomeAndRefundWhatWasNotSpent) {
    start();
    signIn();
    // The balance starts at 30, the price of 10 already taken from 40. Success leaves 30, while a
    // refusal or a network failure gives the 10 back.
    struct Case {
        eng::HttpResult answer;
        std::optional<std::string> error;
        std::uint32_t balance;
    } cases[] = {{eng::HttpResult::reply(200, "{}"), std::nullopt, 30},
                 {eng::HttpResult::reply(200, "{\"error\":\"Not enough points\"}"), "Not enough points", 40},
                 {eng::HttpResult::networkError("down"), "Purchase Failed", 40}};
    for (const auto& c : cases) {
        fake->on("POST", "/", {{"fginit2", "savedata"}}).fail(c.answer);
        User::socialPoints = 40 - 10;  // the shop takes the price first
        int calls = 0;
        std::optional<std::string> error;
        User::purchase("sp", 10, [&](const auto& e) {
            ++calls;
            error = e;
        });
        // The second frame would reveal a completion that ran twice.
        frames(2);
        EXPECT_EQ(calls, 1);
        // The portal's refusal text arrives unchanged, while a network failure gets the client's
        // own wording.
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(User::socialPoints, c.balance);
        EXPECT_NE(lastRequest().body.find("SpentPoints=10"), std::string::npos);
    }
}

TEST_F(ProfileTest, GemPurchasesSaveAndReportARefusal) {
    start();
    int calls = 0;
    // For a guest the completion runs before purchase() returns, so no frame is needed between
    // this call and the count below.
    User::purchase("gems", 50, [&](const auto& e) {
        EXPECT_FALSE(e);
        ++calls;
    });
    EXPECT_EQ(calls, 1);  // a guest: saved locally at once
    signIn();
    fake->on("POST", "/", {{"fginit2", "savedata"}}).reply(200, "{\"error\":\"Busy\"}");
    std::optional<std::string> error;
    User::purchase("gems", 50, [&](const auto& e) { error = e; });
    frames();
    // Unlike a social point purchase, this one goes through a save, so the portal's text arrives
    // on a second line under the save's own heading.
    EXPECT_EQ(error, "Error while saving\nBusy");
}

TEST_F(ProfileTest, ResetForgetsTheMemberInOrderAndKeepsTheDeviceId) {
    start();
    // Read before the member is loaded, so that the same id can be looked for after the reset.
    const std::string device = User::deviceID();
    fake->on("GET", "/", {{"fginit2", "getdata"}}).reply(200, kProfile);
    User::loadData("S1", {});
    frames();
    User::setReferralEmail("friend@example.com");
    User::shotDouble = 4;
    User::fireball = true;
    User::currentLevel = 5;
    std::vector<std::string> order;
    // The three hooks run inside reset(), so their checks see the state half way through it.
    // Moving a step of the reset past a hook breaks them.
    User::links.avatarReset = [&] {
        // By now the account and the local entries are gone, the progress not yet.
        EXPECT_EQ(User::gems, 0u);
        EXPECT_FALSE(User::sessionID());
        EXPECT_EQ(User::prizeEntries, 0u);
        // Five levels are still there from the loaded profile; they go back to three only after
        // this hook.
        EXPECT_EQ(dense(Config::lvlUnlocked).size(), 5u);
        order.push_back("avatar");
    };
    User::links.clearShareLink = [&] {
        // By the second hook the progress has been reset too, so the level is back from 5 to 1.
        EXPECT_EQ(User::currentLevel, 1u);
        order.push_back("link");
    };
    User::links.deepLinkLogout = [&] {
        EXPECT_TRUE(stored("progression").is_string());  // false is written last
        order.push_back("deeplink");
    };
    User::reset();
    EXPECT_EQ(order, (std::vector<std::string>{"avatar", "link", "deeplink"}));
    // The entry is set to the value false instead of being removed, so it reads as false and not
    // as "<absent>".
    EXPECT_EQ(stored("progression"), false);
    EXPECT_EQ(User::username, "");
    EXPECT_FALSE(User::profile);
    EXPECT_FALSE(User::referralEmail());
    EXPECT_FALSE(User::prizes());
    EXPECT_EQ(User::shotDouble, 0);
    EXPECT_FALSE(User::fireball);
    EXPECT_EQ(dense(Config::lvlUnlocked), (std::vector<double>{1, 1, 1}));
    EXPECT_TRUE(Config::lvlStars.empty());
    EXPECT_EQ(Config::lives, 3);
    EXPECT_EQ(User::deviceID(), device);
    // The local entries were cleared early in the reset, so the id has to be written back to the
    // store as well as kept in memory.
    EXPECT_EQ(stored("localDatas")["deviceID"], device);
}

TEST_F(ProfileTest, TheDeviceIdIsMadeOnceFromTheSecureSource) {
    start();
    const std::string a = User::deviceID();
    EXPECT_EQ(a.size(), 32u);
    // Finding no character outside the set means that all 32 belong to it.
    EXPECT_EQ(a.find_first_not_of(Tools::RANDOM_CHARS), std::string::npos);
    EXPECT_EQ(User::deviceID(), a);
    // The game's seeded generator does not decide it.
    forgetProfile();
    backend = eng::make<eng::MemoryStoreBackend>();
    eng::Random::game().seed(1);
    start();
    const std::string b = User::deviceID();
    forgetProfile();
    backend = eng::make<eng::MemoryStoreBackend>();
    // The same seed as in the round before: if the id came from the game's generator, both rounds
    // would make the same one and the last check would fail.
    eng::Random::game().seed(1);
    start();
    EXPECT_NE(User::deviceID(), b);
}

TEST_F(ProfileTest, PicturesFallBackToTheBuiltInOnes) {
    // Types 0 and 1 read the "FreeUser" fields, 2 and 3 the plain ones. For 1 and 3, an empty
    // profile image gives way to the avatar field. An address holding default_avatar.png counts as
    // no picture, and a type outside the four gets the first built-in one.
    struct Case {
        const char* profile;
        int type;
        const char* address;
        bool isDefault;
    } cases[] = {
        {nullptr, 0, "avatar/fem-avatar-1.png", true},
        {nullptr, 1, "avatar/AvatarHead.png", true},
        {nullptr, 2, "avatar/fem-avatar-1.png", true},
        {nullptr, 3, "avatar/AvatarHead.png", true},
        {R"({"FreeUserProfileImage800x1200":"http://p/me.png"})", 0, "http://p/me.png", false},
        {R"({"FreeUserProfileImage338x338":"","FreeUserAvatar338x338":"http://p/a.png"})", 1, "http://p/a.png", false},
        {R"({"ProfileImage338x338":"","Avatar338x338":"http://p/r.png"})", 3, "http://p/r.png", false},
        {R"({"ProfileImage800x1200":"http://p/default_avatar.png"})", 2, "avatar/fem-avatar-1.png", true},
        {R"({"ProfileImage338x338":"http://p/default_avatar.png"})", 3, "avatar/AvatarHead.png", true},
        {R"({"FreeUserProfileImage800x1200":"http://p/me.png"})", 7, "avatar/fem-avatar-1.png", true},
    };
    for (const auto& c : cases) {
        // A guest is an empty optional, which is not the same as a JSON null.
        User::profile = c.profile ? std::optional<eng::Value>(eng::Value::parse(c.profile)) : std::nullopt;
        EXPECT_EQ(User::getAvatar(c.type), c.address) << c.type << " " << (c.profile ? c.profile : "guest");
        // getAvatar() sets this flag as it runs, so it is read after the call and tells only about
        // the latest one.
        EXPECT_EQ(User::defaultAvatar, c.isDefault);
    }
}

TEST_F(ProfileTest, CheckPrizesOpensTheFirstUnseenPhysicalOrGemsPrize) {
    start();
    // Prize 1 is already seen and prize 2 has another type, so the first to open is 3, and then 4.
    fake->on("GET", "/", {{"fginit2", "getdata"}})
        .reply(200, R"({"RecentWeeklyPrizes":[{"id":1,"notified":1,"type":"gems"},{"id":2,"notified":0,"type":"badge"},
                       {"id":3,"notified":0,"type":"physical"},{"id":4,"notified":0,"type":"gems"}]})");
    User::loadData("S1", {});
    frames();
    std::vector<std::string> opened;
    User::links.openPrize = [&](const PrizeVO& p) { opened.push_back(p.id); };
    EXPECT_TRUE(User::checkPrizes());
    // Confirming prize 3 is what lets the next check move on to 4; once 4 is confirmed too,
    // nothing is left to open.
    User::validPrize("3");
    EXPECT_TRUE(User::checkPrizes());
    User::validPrize("4");
    EXPECT_FALSE(User::checkPrizes());
    EXPECT_EQ(opened, (std::vector<std::string>{"3", "4"}));
}

TEST(ToolsTest, VersionNumbersAndComparison) {
    EXPECT_EQ(Tools::formatVersion("1"), 100000);
    EXPECT_EQ(Tools::formatVersion("1.5"), 150000);
    EXPECT_EQ(Tools::formatVersion("1.5.2"), 152000);
    // The expected values fit the digits joined together and multiplied by a power of ten that
    // shrinks with each dot: "1.5" gives 15 x 10000, "1.5.2" gives 152 x 1000 and "1.10" gives 110
    // x 10000. So 1.10 comes out above 2.0, and these numbers cannot be used to order versions.
    EXPECT_EQ(Tools::formatVersion("1.10"), 1100000);
    EXPECT_EQ(Tools::formatVersion("2.0"), 200000);
    // NaN is not equal to anything, itself included, so it needs isnan() and not EXPECT_EQ.
    EXPECT_TRUE(std::isnan(Tools::formatVersion("1.x")));
    // Compared part by part as numbers, so 10 beats 9 and 2.0 beats 1.10. A missing part counts as
    // zero, which makes 1.5 equal to 1.5.0. An empty or non-numeric part on either side gives no
    // order at all.
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> order;
    } cases[] = {{"1.10", "1.9", 1},         {"1.5", "1.5.0", 0},          {"2.0", "1.10", 1},
                 {"1.5", "1.5.1", -1},       {"1.5", "1.x", std::nullopt}, {"", "1", std::nullopt},
                 {"1..2", "1", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(Tools::compareVersions(c.a, c.b), c.order) << c.a << " " << c.b;
    EXPECT_TRUE(Tools::isNewerVersion("1.10", "1.9"));
    EXPECT_FALSE(Tools::isNewerVersion("1.5", "1.5"));
    // A text that cannot be compared is not newer, so a garbled version never reads as an update.
    EXPECT_FALSE(Tools::isNewerVersion("garbage", "1.5"));
}

TEST(ToolsTest, RandomTextsUseTheSixtyTwoCharacters) {
    eng::Random::game().seed(3);
    const std::string a = Tools::generateRandomString(500);
    // Seeding again with the same value must repeat the text, which shows that this function draws
    // from the game's generator.
    eng::Random::game().seed(3);
    EXPECT_EQ(Tools::generateRandomString(500), a);  // the game's generator
    EXPECT_EQ(a.size(), 500u);
    EXPECT_EQ(a.find_first_not_of(Tools::RANDOM_CHARS), std::string::npos);
    const std::string s = Tools::generateSecureRandomString(2000);
    EXPECT_EQ(s.find_first_not_of(Tools::RANDOM_CHARS), std::string::npos);
    // One lower-case letter, one capital and one digit. With 2000 even draws from 62 characters,
    // the chance of missing a given one is about (61/62)^2000, roughly 8 in 10^15, so this will
    // not fail by bad luck.
    for (char ch : {'a', 'Z', '9'}) EXPECT_NE(s.find(ch), std::string::npos);
    EXPECT_EQ(Tools::generateRandomString(0), "");
}
