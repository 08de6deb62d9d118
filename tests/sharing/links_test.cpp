// The referral and short links, and the outside pages that stand in for the
// phone's own sharing.
#include "SharingFixture.h"

#include <algorithm>

#include "Config.h"
#include "engine/net/Url.h"

using namespace sharing_test;

namespace {

// The expected links are built from a default-constructed settings object, so they match only
// while Links itself runs with its defaults.
const Links::Settings kDefaults;

// Turns a link back into its decoded pairs, in order, so that a test compares the values a page
// would read and not their escapes.
eng::QueryPairs queryOf(const std::string& url) { return eng::Url::parseQuery(url); }

}  // namespace

// The referral query needs both a user name and the flag. With ace99 and the flag on, the link
// ends in /?swnmx; with it off, there is neither query nor closing slash. An empty name gives the
// bare domain with a slash, whatever the flag.
TEST_F(SharingTest, ReferralLinkByUserNameAndScheme) {
    const std::string domain = kDefaults.gamesDomain;
    struct Case {
        std::string username;
        bool qvr;
        std::string link;
    } cases[] = {
        {"ace99", true, "http://ace99." + domain + "/?swnmx"},
        {"ace99", false, "http://ace99." + domain},
        {"", true, "http://" + domain + "/"},
        {"", false, "http://" + domain + "/"},
        // Nothing in a name can leave the member's page on the portal's domain.
        {"x/y?z#w@v:1", true, "http://x%2Fy%3Fz%23w%40v%3A1." + domain + "/?swnmx"},
        {"ren\xC3\xA9", false, "http://ren%C3%A9." + domain},
    };
    // The link is worked out from the static User fields at each call, so setting these two is all
    // a case needs.
    for (const auto& c : cases) {
        User::username = c.username;
        User::enableQVR = c.qvr;
        EXPECT_EQ(Links::qvrSharingLink(), c.link) << c.username << " " << c.qvr;
    }
}

TEST_F(SharingTest, TweetIntentCarriesTheHashtagAndTheEncodedMessage) {
    // The message holds what would damage a raw query: spaces, &, #, +, %, a two-byte character
    // and a link with its own ? and =.
    const std::string message = "Won 3 stars & 30 gems: #nimbrax caf\xC3\xA9 50%+ http://x.test/?a=b";
    Links::twitter(message);
    ASSERT_EQ(browser->opened.size(), 1u);
    const auto& opened = browser->opened[0];
    EXPECT_FALSE(opened.newWindow);
    EXPECT_EQ(opened.url, kDefaults.tweetIntent + "?button_hashtag=nimbrax&text=" + eng::Url::encodeComponent(message));
    EXPECT_EQ(opened.url.find(' '), std::string::npos);
    // A raw # would start the fragment, and the rest of the message would drop out of the query.
    EXPECT_EQ(opened.url.find('#'), std::string::npos);
    // Decoding must give back the very message, which shows that it was encoded exactly once.
    EXPECT_EQ(queryOf(opened.url), (eng::QueryPairs{{"button_hashtag", "nimbrax"}, {"text", message}}));
}

TEST_F(SharingTest, FeedDialogOpensInANewWindowWithEveryValueEncoded) {
    // The & of this name has to survive two encodings: it is %26 inside the referral link, and
    // %2526 once that link is itself a value in the dialog's query.
    User::username = "bob&co";
    User::enableQVR = true;
    const std::string message = "I won 3 stars & more";
    Links::facebook(message);
    ASSERT_EQ(browser->opened.size(), 1u);
    EXPECT_TRUE(browser->opened[0].newWindow);
    const std::string& url = browser->opened[0].url;
    // With position 0, rfind can match only at the start, so this is a starts-with check.
    EXPECT_EQ(url.rfind(kDefaults.feedDialog + "?", 0), 0u);
    // Seven pairs in this order, hence six separators in the count below. The message is sent
    // twice, as description and as message.
    EXPECT_EQ(queryOf(url),
              (eng::QueryPairs{{"app_id", Config::FACEBOOK_ID},
                               {"link", Links::qvrSharingLink()},
                               {"picture", kDefaults.iconUrl},
                               {"name", "Nimbrax"},
                               {"description", message},
                               {"message", message},
                               {"redirect_uri", kDefaults.portalHome}}));
    // One "&" per separator: the ones of the values are encoded.
    EXPECT_EQ(std::count(url.begin(), url.end(), '&'), 6);
}

TEST_F(SharingTest, StorePageOpensOnAndroidOnly) {
    for (auto kind :
         {eng::PlatformKind::Desktop, eng::PlatformKind::Ios, eng::PlatformKind::Web, eng::PlatformKind::Android}) {
        usePlatform(kind);
        // Each platform starts with an empty record, so the single page expected on Android comes
        // from this call alone.
        browser->opened.clear();
        Links::storeRedirection();
        if (kind == eng::PlatformKind::Android) {
            ASSERT_EQ(browser->opened.size(), 1u);
            EXPECT_EQ(browser->opened[0].url, kDefaults.storePage + "?id=" + kDefaults.androidPackage);
        } else {
            EXPECT_TRUE(browser->opened.empty()) << eng::platformKindName(kind);
        }
    }
}

TEST_F(SharingTest, ShortLinkAsksTheServiceWithTheMembersDataAndKeepsTheLink) {
    usePlatform(eng::PlatformKind::Android);
    // The quotes in the name must be escaped in the JSON sent to the service, or the parse further
    // down fails.
    User::username = "ann \"the\" ace";
    deepLink().setShortUrl("https://nmx.test/s/42");
    // An answer without a value means no error; a value is the error text. The link itself is not
    // passed to the callback but read from Links.
    std::vector<std::optional<std::string>> answers;
    BranchUtils::generateURL([&](const std::optional<std::string>& e) { answers.push_back(e); }, "I won 3 stars");
    EXPECT_TRUE(answers.empty());  // the service answers later
    frames(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].has_value());
    EXPECT_EQ(Links::branchSharingLink(), "https://nmx.test/s/42");

    ASSERT_EQ(deepLink().shortUrlCalls.size(), 1u);
    const auto& call = deepLink().shortUrlCalls[0];
    EXPECT_EQ(call.tags, (std::vector<std::string>{"version1", "trial6"}));
    // The text serves as the channel and as both descriptions in the data.
    EXPECT_EQ(call.channel, "I won 3 stars");
    EXPECT_EQ(call.feature, "share");
    EXPECT_EQ(call.stage, "level_3");
    // With false as last argument a malformed string raises no exception; the is_object() check
    // then fails and prints the raw text.
    const eng::Value data = eng::Value::parse(call.jsonData, nullptr, false);
    ASSERT_TRUE(data.is_object()) << call.jsonData;
    EXPECT_EQ(data,
              (eng::Value{{"user", User::username},
                          {"description", "I won 3 stars"},
                          {"$og_title", User::username + "'s My Referral"},
                          {"$og_description", "I won 3 stars"}}));

    // The member's log-out forgets it.
    User::reset();
    EXPECT_FALSE(Links::branchSharingLink().has_value());
}

TEST_F(SharingTest, ShortLinkRefusedOrMissingService) {
    usePlatform(eng::PlatformKind::Ios);
    deepLink().setShortUrl("");  // refused
    std::vector<std::optional<std::string>> answers;
    auto done = [&](const std::optional<std::string>& e) { answers.push_back(e); };
    BranchUtils::generateURL(done, "text");
    frames(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::optional<std::string>("Sharing URL creation failed"));
    EXPECT_FALSE(Links::branchSharingLink().has_value());

    // A desktop system has no deep links: done at once, nothing asked.
    usePlatform(eng::PlatformKind::Desktop);
    answers.clear();
    // Here the callback runs inside generateURL, so no frames are needed before the check. It
    // reports no error although there is no link, so a caller must still look at
    // branchSharingLink() before using one.
    BranchUtils::generateURL(done, "text");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].has_value());
    EXPECT_TRUE(deepLink().shortUrlCalls.empty());
    EXPECT_FALSE(Links::branchSharingLink().has_value());
}

TEST_F(SharingTest, ANewShortLinkRequestReplacesTheWaitingOne) {
    usePlatform(eng::PlatformKind::Android);
    int first = 0, second = 0;
    // The replaced callback is dropped without a call, not even with an error, so whoever waits on
    // the first request hears nothing more.
    BranchUtils::generateURL([&](const std::optional<std::string>&) { ++first; }, "a");
    BranchUtils::generateURL([&](const std::optional<std::string>&) { ++second; }, "b");
    frames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}
