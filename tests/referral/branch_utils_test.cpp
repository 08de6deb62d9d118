// The deep-link wrapper over the scriptable service: referring data,
// identity and short links.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Main.h"
#include "ReferralFixture.h"
#include "User.h"
#include "engine/app/App.h"
#include "engine/app/Timers.h"
#include "engine/services/Notices.h"

namespace {

using referral::deepLink;

// Each test builds its own headless app with a scriptable Android deep-link service and moves time
// by hand. The service's answers come while frames() runs, so a test can look at the state between
// a request and its answer.
class BranchTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Options o;
        o.headless = true;
        app = std::make_unique<eng::App>(Main::appConfig(), o);
        // A fatal failure here makes gtest skip the test body, so no test runs on an app that did
        // not initialise.
        ASSERT_TRUE(app->init());
        referral::useServices(eng::PlatformKind::Android);
        referral::forgetAll();
    }
    void TearDown() override {
        referral::forgetAll();
        app.reset();
        // The main timers do not belong to the app and outlive its reset, so whatever a test left
        // waiting there has to be cleared before the next test makes its app.
        eng::Timers::main().clearAll();
        eng::Services::configure({});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Notices::pump();
            app->runFrame();
        }
    }
    // Milliseconds become frames at 60 a second, rounded to the nearest: ms(1900) runs 114 frames
    // and ms(200) runs 12.
    void ms(double t) { frames(int(t * 60 / 1000 + 0.5)); }
    // start, and the answers its completion got once the service answered.
    std::vector<bool> start() {
        std::vector<bool> answers;
        // The completion writes to a local by reference, so it has to run within the two frames
        // below, before the function returns.
        BranchUtils::start([&answers](bool found) { answers.push_back(found); });
        frames(2);
        return answers;
    }
    std::unique_ptr<eng::App> app;
};

struct Referring {
    const char* text;
    bool found;
    const char* user;  // "" for none
};

TEST_F(BranchTest, TheInitialisationAnswerBringsTheReferringData) {
    // Data counts as found when it parses to an object with something in it; a user is not
    // required. Empty text, an empty object, an array, broken JSON and a mydata that does not hold
    // an object's text all end as not found.
    const Referring cases[] = {
        {R"({"user":"bob","~feature":"share"})", true, "bob"},
        {R"({"mydata":"{\"user\":\"carol\"}","user":"outer"})", true, "carol"},  // the nested object replaces the whole
        {R"({"campaign":"spring"})", true, ""},                                  // found, but no referrer in it
        {"{}", false, ""},
        {"", false, ""},
        {"{not json", false, ""},
        {R"(["user","bob"])", false, ""},
        {R"({"mydata":"not json"})", false, ""},
        {R"({"mydata":{"user":"bob"}})", false, ""},  // mydata is text, never an object
    };
    for (const Referring& c : cases) {
        SCOPED_TRACE(c.text);
        // The state is cleared and the service set up again for each case, so the data found for
        // one text cannot pass for the result of the next.
        referral::forgetAll();
        referral::useServices(eng::PlatformKind::Android);
        deepLink().setReferringParams(c.text);
        EXPECT_EQ(start(), std::vector<bool>{c.found});
        const auto& params = BranchUtils::referringDatas();
        EXPECT_EQ(params.has_value(), c.found);
        // The optional is tested before it is read, because the cases that find nothing leave it
        // empty. Data without a user gives "", as for the campaign case.
        const std::string user = params && params->contains("user") ? eng::toText((*params)["user"]) : "";
        EXPECT_EQ(user, c.user);
    }
}

TEST_F(BranchTest, NoServiceAnswersFalseAtOnce) {
    struct Case {
        eng::PlatformKind kind;
        bool creatable;
    };
    // Two ways of having no extension: a platform that is not a phone, even with creation allowed,
    // and Android with creation refused.
    for (const Case& c : {Case{eng::PlatformKind::Desktop, true}, Case{eng::PlatformKind::Web, true},
                          Case{eng::PlatformKind::Android, false}}) {
        referral::forgetAll();
        referral::useServices(c.kind);
        deepLink().setCreatable(c.creatable);
        deepLink().setReferringParams(R"({"user":"bob"})");
        std::vector<bool> answers;
        BranchUtils::start([&answers](bool found) { answers.push_back(found); });
        EXPECT_EQ(answers, std::vector<bool>{false});  // inside the call
        // Frames run after the immediate answer to show that no second one follows, although
        // referring data was scripted.
        frames(2);
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_FALSE(deepLink().sessionOpen());
        // No extension: no short link either.
        int done = 0;
        // The sum tells the outcomes apart: a call without an error adds 1 and one with an error
        // adds 100. A total of 1 therefore means exactly one call, without an error, made before
        // any frame ran.
        BranchUtils::generateURL([&](const std::optional<std::string>& e) { done += e ? 100 : 1; }, "text");
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(deepLink().shortUrlCalls.empty());
    }
}

TEST_F(BranchTest, AFailedInitialisationAnswersFalse) {
    deepLink().setInitFails(true);
    EXPECT_EQ(start(), std::vector<bool>{false});
    EXPECT_FALSE(BranchUtils::referringDatas());
}

// Back from the background the service answers again: the data is
// replaced, the start's completion is not run twice.
TEST_F(BranchTest, ReturningToTheForegroundReplacesTheReferringData) {
    deepLink().setReferringParams(R"({"user":"bob"})");
    std::vector<bool> answers;
    BranchUtils::start([&answers](bool found) { answers.push_back(found); });
    frames(2);
    deepLink().background();
    // The second answer carries no data, so the stored "bob" must go as well; keeping it would
    // credit a referrer from an earlier opening.
    deepLink().setReferringParams("");
    deepLink().foreground();
    frames(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(BranchUtils::referringDatas());
}

TEST_F(BranchTest, IdentityWithoutAnExtensionIsSetOnceItsInitialisationSucceeds) {
    BranchUtils::setIdentity("");
    frames(2);
    EXPECT_FALSE(deepLink().sessionOpen());  // nothing made for no id
    BranchUtils::setIdentity("42");
    // The id waits for the initialisation that this call started, and reaches the service during
    // the frames below. This route makes no log-out, unlike setting an identity on an extension
    // that already exists.
    EXPECT_TRUE(deepLink().identities.empty());
    frames(2);
    EXPECT_EQ(deepLink().identities, std::vector<std::string>{"42"});
    EXPECT_EQ(deepLink().logouts, 0);
}

TEST_F(BranchTest, IdentityOnAnExtensionIsSetLaterAndOnlyTheLast) {
    start();
    BranchUtils::setIdentity("7");
    BranchUtils::setIdentity("8");
    EXPECT_EQ(deepLink().logouts, 2);  // before each
    // The two waits bracket the delay: nothing is set after 114 frames, and the identity is there
    // after 126, about 2100 ms. The second call replaces the first, so "7" never reaches the
    // service.
    ms(1900);
    EXPECT_TRUE(deepLink().identities.empty());
    ms(200);
    EXPECT_EQ(deepLink().identities, std::vector<std::string>{"8"});
}

TEST_F(BranchTest, ALogOutWithinTheDelayLeavesNoIdentity) {
    start();
    BranchUtils::setIdentity("7");
    ms(1000);
    BranchUtils::logout();
    // With the 1000 ms before the log-out this makes 3000 ms, well past the moment at which "7"
    // would have been set.
    ms(2000);
    EXPECT_TRUE(deepLink().identities.empty());
}

// The profile drives both: a registered member's load sets the identity,
// the log-out clears it and the link.
TEST_F(BranchTest, TheProfileSetsAndClearsTheIdentity) {
    BranchUtils::linkToProfile();
    ASSERT_TRUE(User::links.deepLinkIdentity);
    User::links.deepLinkIdentity("42");
    frames(2);
    EXPECT_EQ(deepLink().identities, std::vector<std::string>{"42"});
    // An empty completion is accepted, and the link is still kept.
    BranchUtils::generateURL({}, "x");
    frames(2);
    ASSERT_TRUE(BranchUtils::sharingURL());
    User::links.deepLinkLogout();
    EXPECT_FALSE(BranchUtils::sharingURL());
    // Setting the identity made no log-out because no extension existed yet, so the one counted
    // here comes from the profile's log-out.
    EXPECT_EQ(deepLink().logouts, 1);
}

TEST_F(BranchTest, AShortLinkCarriesTheMembersDataAndIsKept) {
    start();
    User::username = "alice";
    deepLink().setShortUrl("https://nmx.test/s/9");
    std::vector<std::optional<std::string>> answers;
    BranchUtils::generateURL([&](const std::optional<std::string>& e) { answers.push_back(e); }, "I won 3 stars");
    EXPECT_FALSE(BranchUtils::sharingURL());
    frames(2);
    ASSERT_EQ(answers.size(), 1u);
    // An empty optional means success; a failure would carry its message. The link itself is read
    // from sharingURL().
    EXPECT_FALSE(answers[0]);
    EXPECT_EQ(BranchUtils::sharingURL(), std::optional<std::string>("https://nmx.test/s/9"));
    ASSERT_EQ(deepLink().shortUrlCalls.size(), 1u);
    const auto& call = deepLink().shortUrlCalls[0];
    EXPECT_EQ(call.tags, (std::vector<std::string>{"version1", "trial6"}));
    // The shared text serves as the channel, and again as both descriptions in the data.
    EXPECT_EQ(call.channel, "I won 3 stars");
    EXPECT_EQ(call.feature, "share");
    EXPECT_EQ(call.stage, "level_3");
    const eng::Value data = eng::Value::parse(call.jsonData);
    EXPECT_EQ(data["user"], "alice");
    EXPECT_EQ(data["description"], "I won 3 stars");
    EXPECT_EQ(data["$og_title"], "alice's My Referral");
    EXPECT_EQ(data["$og_description"], "I won 3 stars");
    // The name is static and not part of the app, so it is emptied here to keep "alice" out of
    // later tests.
    User::username.clear();
}

TEST_F(BranchTest, ARefusedShortLinkSaysSoAndKeepsNoLink) {
    start();
    // An empty URL is how the scripted service refuses a link.
    deepLink().setShortUrl("");
    std::vector<std::optional<std::string>> answers;
    BranchUtils::generateURL([&](const std::optional<std::string>& e) { answers.push_back(e); }, "x");
    frames(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::optional<std::string>("Sharing URL creation failed"));
    EXPECT_FALSE(BranchUtils::sharingURL());
}

// A start still waiting and a link request each get their own answer.
TEST_F(BranchTest, AStartAndALinkRequestDoNotCrossAnswers) {
    deepLink().setReferringParams(R"({"user":"bob"})");
    BranchUtils::setIdentity("1");  // the extension exists, its first answer is out
    frames(2);
    std::vector<bool> found;
    BranchUtils::start([&](bool f) { found.push_back(f); });
    std::vector<std::optional<std::string>> links;
    BranchUtils::generateURL([&](const std::optional<std::string>& e) { links.push_back(e); }, "x");
    frames(2);
    // Coming back to the foreground brings another initialisation answer, which must not reach
    // either completion a second time.
    deepLink().background();
    deepLink().foreground();
    frames(2);
    EXPECT_EQ(found, std::vector<bool>{true});
    EXPECT_EQ(links.size(), 1u);
    EXPECT_FALSE(links[0]);
}

// A link someone else asked the service for is not taken as ours.
TEST_F(BranchTest, AnotherCallersShortLinkIsNotKept) {
    start();
    // The service is called directly, past generateURL(). The count below proves that the request
    // went out, so the missing link is not due to a request that never happened.
    deepLink().getShortUrl({"other"}, "x", "share", "level_3", "{}");
    frames(2);
    ASSERT_EQ(deepLink().shortUrlCalls.size(), 1u);
    EXPECT_FALSE(BranchUtils::sharingURL());
}

}  // namespace
