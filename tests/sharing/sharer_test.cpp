// The native sharing wrapper: which routes exist per platform, what each
// operation asks of the service, and where the results go.
#include "SharingFixture.h"

using namespace sharing_test;
using eng::PlatformKind;

namespace {

// Opaque green, so that a pixel read back from a recorded call shows that this very picture
// arrived.
const eng::Bitmap kPicture(40, 30, 0xFF00FF00);

}  // namespace

TEST_F(SharingTest, NativeRoutesExistOnPhonesOnly) {
    struct Case {
        PlatformKind kind;
        bool native;
    } cases[] = {{PlatformKind::Desktop, false},
                 {PlatformKind::Web, false},
                 {PlatformKind::Android, true},
                 {PlatformKind::Ios, true}};
    for (const auto& c : cases) {
        usePlatform(c.kind);
        auto& sharer = Sharer::getInstance();
        // The result tells the caller whether a native sheet took the post; on false the dialog's
        // Twitter and Facebook buttons turn to the web pages.
        EXPECT_EQ(sharer.postTwitterPic("t", kPicture, {}), c.native) << eng::platformKindName(c.kind);
        EXPECT_EQ(sharer.postOnFacebook("Nimbrax", "m", &kPicture, "http://l"), c.native);
        sharer.sendImageEmail("s", "", "b", kPicture, "", {});
        sharer.sendSms("m", "");
        // Four calls, one from each operation. The record starts afresh with the platform, since
        // Android and iOS both count 4 and not 8 in the end.
        EXPECT_EQ(calls().size(), c.native ? 4u : 0u);
    }
}

TEST_F(SharingTest, NothingOpensBeforeInitOrWhereTheSheetIsMissing) {
    eng::ServiceOptions o;
    o.kind = PlatformKind::Ios;
    o.fake = true;
    // The services are set up directly here, because usePlatform() would leave the sharer already
    // initialised.
    eng::Services::configure(o);
    share().setAvailable(false);
    Sharer::getInstance().init("fb");  // no service: stays uninitialised
    EXPECT_FALSE(Sharer::getInstance().initialised());
    // A service that turns up later is not enough: posting does not repeat init(), so the sharer
    // goes on refusing until somebody calls it again.
    share().setAvailable(true);
    EXPECT_FALSE(Sharer::getInstance().postTwitterPic("t", kPicture, {}));
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(logged("not initialised"));
}

TEST_F(SharingTest, FacebookSetUpOnlyWithARealApplicationId) {
    usePlatform(PlatformKind::Android);
    EXPECT_EQ(share().appId, "fb-test-id");
    usePlatform(PlatformKind::Android);
    // Emptied so that an id handed over by the next init() would show.
    share().appId.clear();
    Sharer::getInstance().init();  // the placeholder
    // Facebook is optional for the set-up: the sharer counts as initialised, and only the id is
    // left out.
    EXPECT_TRUE(Sharer::getInstance().initialised());
    EXPECT_TRUE(share().appId.empty());
    EXPECT_TRUE(logged("no Facebook application id"));
}

TEST_F(SharingTest, FacebookPostGoesToTheComposerWithPictureAndLink) {
    usePlatform(PlatformKind::Ios);
    // Only the message, the picture and the link reach the sheet; the name and the picture's
    // address are not passed on.
    ASSERT_TRUE(Sharer::getInstance().postOnFacebook("Nimbrax", "msg", &kPicture, "http://link", "http://pic"));
    ASSERT_EQ(calls().size(), 1u);
    const auto call = calls()[0];
    EXPECT_EQ(call.sheet, "social");
    EXPECT_EQ(call.texts, (std::vector<std::string>{"msg", "http://link"}));
    ASSERT_TRUE(call.image.has_value());
    EXPECT_EQ(call.image->pixel(5, 5), 0xFF00FF00u);
}

TEST_F(SharingTest, TweetResultsReachThePendingCallbackOnce) {
    struct Case {
        std::string sheet, callback;
    } cases[] = {{"cancelled", "cancel"}, {"failed", "fail"}, {"finished", "success"}, {"garbled", "fail"}};
    for (const auto& c : cases) {
        std::vector<std::string> got;
        // The fake has to know its result before the sheet opens, so this comes ahead of the post.
        share().setNextTweetResult(c.sheet);
        ASSERT_TRUE(
            Sharer::getInstance().postTwitterPic("hello", kPicture, [&](const std::string& r) { got.push_back(r); }));
        // The frames must run inside the loop, because the callback holds a reference to this
        // pass's own vector.
        frames(2);
        // Comparing the whole vector checks both the word and that it came just once.
        EXPECT_EQ(got, (std::vector<std::string>{c.callback})) << c.sheet;
    }
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls().back().sheet, "tweet");
    EXPECT_EQ(calls().back().texts, (std::vector<std::string>{"hello"}));
    EXPECT_TRUE(calls().back().image.has_value());
}

TEST_F(SharingTest, TheLatestRequestOwnsTheCallbackAndResultsOnlyAnswerTheirOwnKind) {
    int firstTweet = 0, secondTweet = 0, mails = 0;
    Sharer& sharer = Sharer::getInstance();
    sharer.postTwitterPic("1", kPicture, [&](const std::string&) { ++firstTweet; });
    // The second post takes over the waiting callback; the first is dropped and not told so.
    sharer.postTwitterPic("2", kPicture, [&](const std::string&) { ++secondTweet; });
    frames(2);
    EXPECT_EQ(firstTweet, 0);
    EXPECT_EQ(secondTweet, 1);

    // A mail sent while a tweet waits does not answer the tweet.
    sharer.sendImageEmail("s", "", "b", kPicture, "", [&] { ++mails; });
    // The tweet takes the place of the mail's waiting callback, so mails stays at 0. The mail's
    // own result must not be handed to the tweet either: secondTweet goes from 1 to 2, not to 3.
    sharer.postTwitterPic("3", kPicture, [&](const std::string&) { ++secondTweet; });
    frames(2);
    EXPECT_EQ(mails, 0);
    EXPECT_EQ(secondTweet, 2);
}

// Unlike a tweet, which reports each outcome, a mail that was cancelled, failed or saved leaves
// its callback uncalled, so a caller cannot wait on it to learn that the sheet has closed.
TEST_F(SharingTest, MailCallsBackOnlyWhenSent) {
    struct Case {
        std::string result;
        int callbacks;
    } cases[] = {{"sent", 1}, {"cancelled", 0}, {"failed", 0}, {"saved", 0}};
    for (const auto& c : cases) {
        int got = 0;
        share().setNextMailResult(c.result);
        // The recipients are split at semicolons and commas alike, blanks are trimmed and the
        // empty piece after the last comma is dropped, which leaves two.
        Sharer::getInstance().sendImageEmail("Nimbrax", "a@x.test; b@x.test,", "body", kPicture, "pic.png",
                                             [&] { ++got; });
        frames(2);
        EXPECT_EQ(got, c.callbacks) << c.result;
    }
    // The text and recipients are the same in every case, so looking at the last call is enough.
    const auto call = calls().back();
    EXPECT_EQ(call.sheet, "mail");
    EXPECT_EQ(call.texts, (std::vector<std::string>{"Nimbrax", "body", "text", "pic.png", "a@x.test", "b@x.test"}));
    EXPECT_TRUE(call.image.has_value());
}

TEST_F(SharingTest, SmsCarriesThePictureOnIosOnly) {
    for (auto kind : {PlatformKind::Ios, PlatformKind::Android}) {
        usePlatform(kind);
        // An empty link leaves the text as it is, without a trailing space; a link is joined to it
        // with one space.
        Sharer::getInstance().sendSms("msg", "", &kPicture);
        Sharer::getInstance().sendSms("msg", "http://l", &kPicture);
        ASSERT_EQ(calls().size(), 2u);
        EXPECT_EQ(calls()[0].sheet, "sms");
        EXPECT_EQ(calls()[0].texts, (std::vector<std::string>{"msg"}));
        EXPECT_EQ(calls()[1].texts, (std::vector<std::string>{"msg http://l"}));
        // On Android the picture is left out and the message still goes, so a caller may pass one
        // on either platform.
        EXPECT_EQ(calls()[0].image.has_value(), kind == PlatformKind::Ios) << eng::platformKindName(kind);
    }
}
