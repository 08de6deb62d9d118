// The sharing dialog: what it builds, the referral check and the short link
// that add buttons, what each button shares, and its life cycle.
#include "SharingFixture.h"

#include "Constantes.h"
#include "engine/display/Quad.h"
#include "engine/net/Url.h"
#include "states/PrizeLinks.h"

using namespace sharing_test;
using eng::PlatformKind;

namespace {

// The buttons that need no permission; they are also the first three of the full list.
const std::vector<std::string> kFirstThree{"Twitter", "Facebook", "Email"};
// The order counts, since the lists are compared whole and the index gives the place in the grid.
// SMS depends on the referral check, and the last two on a short link as well.
const std::vector<std::string> kFull{"Twitter", "Facebook", "Email", "SMS", "Email Branch", "SMS Branch"};
const std::string kLink = "https://nimbrax.test/s/1";  // the fake deep-link service's default

}  // namespace

TEST_F(SharingTest, AGuestGetsThreeButtonsNoCheckAndThePortalsOwnPage) {
    SharingPopup& d = openSettled("home");
    EXPECT_EQ(d.buttonLabels(), kFirstThree);
    // The title is the name followed by a fixed ending, so without a name it begins with the
    // space.
    EXPECT_EQ(d.title(), " IS PLAYING NIMBRAX!");
    // Without a user name there is nobody to check: no request goes out, and no locked message
    // appears.
    EXPECT_TRUE(http->requests().empty());
    EXPECT_EQ(message(), "");
    EXPECT_EQ(d.postTextWithLink(), "I'm Just playing Nimbrax right now! " + Links::qvrSharingLink());
    EXPECT_EQ(Links::qvrSharingLink(), "http://" + Links::settings().gamesDomain + "/");
}

TEST_F(SharingTest, TitlesAndDefaultTextsByScreenKey) {
    member("ace99", "ann-marie");
    // The flag starts as true, so the missing query below can only come from the portal's answer.
    User::enableQVR = true;
    portalAnswers("false");
    const std::string handle = Links::settings().twitterHandle;
    {
        // The inner block ends this reference together with the dialog it points to, before the
        // second one is opened.
        SharingPopup& d = openSettled("home");
        const std::string link = Links::qvrSharingLink();  // the check said no: no referral query
        EXPECT_EQ(link.find("swnmx"), std::string::npos);
        // The title takes the second name given to member(), in capitals, while the referral link
        // is built from the user name.
        EXPECT_EQ(d.title(), "ANN-MARIE IS PLAYING NIMBRAX!");
        EXPECT_EQ(d.tweetText(),
                  "So #excited and #happy! Just playing " + handle + " right now ! #playandwin #nimbrax " + link);
        EXPECT_EQ(d.postText(), "I'm Just playing Nimbrax right now!");
        EXPECT_EQ(d.postTextWithLink(), "I'm Just playing Nimbrax right now! " + link);
        closeDialog();
    }
    SharingPopup& d = openSettled("3stars");
    const std::string link = Links::qvrSharingLink();
    // The screen key changes the title and both texts; the links are added in the same way for
    // each key.
    EXPECT_EQ(d.title(), "ANN-MARIE JUST WON 3 STARS!");
    EXPECT_EQ(d.tweetText(), "Awesome! I just won 3 stars and 30 gems on " + handle + ". #nimbrax " + link);
    EXPECT_EQ(d.postTextWithLink(), "I won 3 stars and 30 gems on Nimbrax. " + link);
}

TEST_F(SharingTest, AnAllowedMemberOnAPhoneGetsSmsThenTheDeepLinkButtons) {
    usePlatform(PlatformKind::Android);
    // The capital matters: the request below carries the name in small letters, while the referral
    // link keeps it as entered.
    member("Ace99");
    portalAnswers("true");
    // The delay keeps the short link pending long enough for the state between the two steps to be
    // seen.
    deepLink().answerAfterFrames(3);
    SharingPopup& d = open("home");
    EXPECT_EQ(message(), "Checking User...");
    EXPECT_TRUE(popup().isLocked());
    // Waiting for the message to change, not for a fixed number of frames, stops the test right at
    // the step from the check to the short link.
    ASSERT_TRUE(framesUntil([&] { return message() != "Checking User..."; }));
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(eng::Url::parseQuery(http->requests()[0].url),
              (eng::QueryPairs{{"fginit2", "qvr-allowed"}, {"GameID", server().gameID()}, {"Username", "ace99"}}));
    EXPECT_TRUE(User::enableQVR);
    EXPECT_EQ(message(), "Generate URL...");
    EXPECT_TRUE(popup().isLocked());
    // SMS is added as soon as the check says yes, while the message still locks the dialog for the
    // short link.
    EXPECT_EQ(d.buttonLabels(), (std::vector<std::string>{"Twitter", "Facebook", "Email", "SMS"}));
    ASSERT_TRUE(framesUntil([&] { return message().empty(); }));
    EXPECT_EQ(d.buttonLabels(), kFull);
    // Two columns, left first, 75 px rows.
    for (std::size_t i = 0; i < kFull.size(); ++i) {
        auto b = d.button(kFull[i]);
        EXPECT_DOUBLE_EQ(b->x(), (i % 2) * 340.0) << kFull[i];
        // The division is done in whole numbers before the multiplication: SMS at index 3 sits at
        // x 340, y 75, and SMS Branch at index 5 at x 340, y 150.
        EXPECT_DOUBLE_EQ(b->y(), (i / 2) * 75.0) << kFull[i];
    }
    // The short link was made from the text without link, and the referral link now carries the query.
    ASSERT_EQ(deepLink().shortUrlCalls.size(), 1u);
    EXPECT_EQ(deepLink().shortUrlCalls[0].channel, "I'm Just playing Nimbrax right now!");
    EXPECT_EQ(Links::qvrSharingLink(), "http://Ace99." + Links::settings().gamesDomain + "/?swnmx");
}

TEST_F(SharingTest, NothingBeneathTheLockedMessageTakesTouches) {
    member();
    // A delay of 40 frames keeps the check unanswered, and so the message locked, during both
    // clicks.
    http->on("GET", "", {{"fginit2", "qvr-allowed"}}).reply(200, "true").delayFrames(40);
    open();
    click("Done");
    click("Twitter");
    EXPECT_EQ(message(), "Checking User...");
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(calls().empty());
}

// The reply is judged by its JSON value, not by its meaning. Every object or array listed counts
// as yes, even an empty one or one that reports an error; false, 0, null, the empty string and
// text that is not JSON count as no.
TEST_F(SharingTest, WhatCountsAsAnAllowedReply) {
    struct Case {
        std::string body;
        bool allowed;
    } cases[] = {
        {"true", true},   {"1", true},  {"\"yes\"", true}, {"{}", true},    {"{\"error\":\"no\"}", true}, {"[]", true},
        {"false", false}, {"0", false}, {"null", false},   {"\"\"", false}, {"<html>oops</html>", false}};
    usePlatform(PlatformKind::Ios);
    member();
    for (const auto& c : cases) {
        // A transport of its own for each case, so that no reply registered for an earlier body
        // can answer.
        http = eng::make<eng::FakeHttp>();
        eng::Http::setTransport(http);
        portalAnswers(c.body);
        // The flag starts at the opposite of the expected value, so the case passes only if the
        // reply really set it.
        User::enableQVR = !c.allowed;
        SharingPopup& d = openSettled();
        EXPECT_EQ(User::enableQVR, c.allowed) << c.body;
        EXPECT_EQ(d.buttonLabels(), c.allowed ? kFull : kFirstThree) << c.body;
        EXPECT_EQ(message(), "") << c.body;
        closeDialog();
    }
}

TEST_F(SharingTest, OnADesktopSystemAnAllowedMemberGetsSmsButNoShortLink) {
    for (auto kind : {PlatformKind::Desktop, PlatformKind::Web}) {
        usePlatform(kind);
        member();
        portalAnswers("true");
        SharingPopup& d = open();
        frames(2);
        // The SMS button follows from the check alone; the two Branch buttons need a short link,
        // which these systems do not make.
        EXPECT_EQ(d.buttonLabels(), (std::vector<std::string>{"Twitter", "Facebook", "Email", "SMS"}));
        EXPECT_TRUE(deepLink().shortUrlCalls.empty());
        // The short link step answers at once and without an error here, so nothing is left on
        // screen.
        EXPECT_EQ(message(), "");
        closeDialog();
    }
}

TEST_F(SharingTest, ARefusedShortLinkShowsTheErrorAndKeepsSms) {
    member();
    portalAnswers("true");
    // An empty address makes the fake service refuse the request.
    deepLink().setShortUrl("");
    SharingPopup& d = openSettled();
    EXPECT_EQ(message(), "Sharing URL creation failed");
    // Unlike the two progress messages, the error is shown unlocked.
    EXPECT_FALSE(popup().isLocked());
    EXPECT_EQ(d.buttonLabels(), (std::vector<std::string>{"Twitter", "Facebook", "Email", "SMS"}));
}

TEST_F(SharingTest, ACheckLostOnTheNetworkTakesTheLockedMessageDown) {
    member();
    // Starting from true shows that a lost check counts as a no and clears the flag, instead of
    // leaving the earlier answer in force.
    User::enableQVR = true;
    http->on("GET", "", {{"fginit2", "qvr-allowed"}}).fail(eng::HttpResult::networkError("down"));
    SharingPopup& d = openSettled();
    EXPECT_EQ(message(), "");
    EXPECT_FALSE(User::enableQVR);
    EXPECT_EQ(d.buttonLabels(), kFirstThree);
    // The click reaches the button, which it could not do while a locked message lay over the
    // dialog.
    EXPECT_TRUE(click("Done"));
    EXPECT_EQ(closed, 1);
}

TEST_F(SharingTest, EachButtonSharesItsTextAndTheSnapshot) {
    member("ace99", "Ann");
    portalAnswers("true");
    SharingPopup& d = openSettled("3stars");
    ASSERT_EQ(d.buttonLabels(), kFull);
    // The first four buttons share the referral link or texts that hold it; the two Branch buttons
    // join the plain text and the short link with a line break.
    const std::string link = Links::qvrSharingLink();
    const std::string plain = "I won 3 stars and 30 gems on Nimbrax.";
    for (const auto& label : kFull) EXPECT_TRUE(click(label)) << label;
    frames(2);
    ASSERT_EQ(calls().size(), 6u);
    // The texts follow the order the sheet received them in: for a mail the subject, the body, the
    // word "text" and the picture's name, which is empty here. Recipients would follow, but there
    // are none.
    struct Expected {
        std::string sheet;
        std::vector<std::string> texts;
    } expected[] = {
        {"tweet", {d.tweetText()}},
        {"social", {plain + " " + link, link}},
        {"mail", {"Nimbrax", plain + " " + link, "text", ""}},
        {"sms", {plain + " " + link}},
        {"mail", {"Nimbrax", plain + "\n" + kLink, "text", ""}},
        {"sms", {plain + "\n" + kLink}},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(calls()[i].sheet, expected[i].sheet) << i;
        EXPECT_EQ(calls()[i].texts, expected[i].texts) << i;
        // The assertion comes before the access below, because reading an empty optional is
        // undefined.
        ASSERT_TRUE(calls()[i].image.has_value()) << i;  // iOS: the SMS takes the picture too
        EXPECT_EQ(calls()[i].image->width(), d.snapshot().width());
    }
    // The log gives the length in characters, which is less than the byte count as soon as a name
    // holds an accent.
    EXPECT_TRUE(logged("tweet (" + std::to_string(characterCount(d.tweetText())) + " characters): "));
    // The dialog stays open after every share.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(host->numChildren(), 1);
}

TEST_F(SharingTest, WithoutNativeSharingTwitterAndFacebookOpenTheWebPages) {
    usePlatform(PlatformKind::Web);
    member("ace99");
    portalAnswers("true");
    SharingPopup& d = openSettled();
    // All four buttons take the click, but only the first two have a web page to fall back on;
    // Email and SMS open nothing here.
    for (const auto& label : {"Twitter", "Facebook", "Email", "SMS"}) EXPECT_TRUE(click(label)) << label;
    ASSERT_EQ(browser->opened.size(), 2u);
    // The text is the last pair of the intent's query, so back() picks out the message.
    EXPECT_EQ(eng::Url::parseQuery(browser->opened[0].url).back().second, d.tweetText());
    EXPECT_EQ(browser->opened[0].url.rfind(Links::settings().tweetIntent, 0), 0u);
    EXPECT_EQ(browser->opened[1].url.rfind(Links::settings().feedDialog, 0), 0u);
    EXPECT_TRUE(browser->opened[1].newWindow);
    EXPECT_TRUE(calls().empty());
}

TEST_F(SharingTest, ACommentReplacesTheTextsWithoutLinkButDeepLinksStillFollow) {
    member();
    portalAnswers("true");
    SharingPopup& d = openSettled();
    eng::TextArea& field = d.commentField();
    // The prompt is ordinary text in the field. Focus empties it and blur puts it back, so the
    // test has to go through focus, setText and blur in that order.
    EXPECT_EQ(field.text(), "Write something about this...");
    EXPECT_EQ(field.color(), Colors::PINK);
    field.focus();
    EXPECT_EQ(field.text(), "");
    field.setText("Best game ever");
    field.blur();
    // A comment is used as it stands: neither the tweet nor the post gets the referral link added.
    EXPECT_EQ(d.tweetText(), "Best game ever");
    EXPECT_EQ(d.postTextWithLink(), "Best game ever");
    click("Email");
    click("SMS Branch");
    frames(2);
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].texts[1], "Best game ever");
    // The Branch buttons add the short link after the text, whether that is a comment or the
    // default.
    EXPECT_EQ(calls()[1].texts[0], "Best game ever\n" + kLink);

    // Emptied and left: the prompt is back and the default texts apply again.
    field.focus();
    // An empty field has to be left before the prompt returns, hence the blur after the text is
    // cleared.
    field.setText("");
    field.blur();
    EXPECT_EQ(field.text(), "Write something about this...");
    EXPECT_EQ(d.postText(), "I'm Just playing Nimbrax right now!");
    // Typing the prompt itself is no comment either.
    field.setText("Write something about this...");
    EXPECT_FALSE(d.comment().has_value());
}

TEST_F(SharingTest, ThePictureIsTheScreenBeneathNeverTheDialog) {
    // The quad covers the whole 808 by 1152 picture in one colour, so anything drawn over it would
    // show in the pixels.
    auto screen = eng::make<eng::Quad>(808, 1152, 0xFF0000);
    // Index 0 puts the screen beneath everything else on the stage, as the dialog expects to find
    // it.
    stage().addChildAt(screen, 0);
    frames(1);
    SharingPopup& d = open();
    ASSERT_FALSE(d.snapshot().isEmpty());
    EXPECT_EQ(d.snapshot().width(), 808);
    // Full red: neither the dialog's box nor its dimming is in it.
    EXPECT_EQ(d.snapshot().pixel(404, 576), 0xFFFF0000u);
    // The pixel has its alpha in the top byte, hence 0xFFFF0000 for the quad's 0xFF0000. The point
    // above is the middle of the picture, half of 808 and of 1152; this one is near a corner,
    // outside the middle.
    EXPECT_EQ(d.snapshot().pixel(5, 5), 0xFFFF0000u);
}

TEST_F(SharingTest, DoneClosesOnceAndReopeningStartsOver) {
    member();
    portalAnswers("true");
    openSettled();
    // Keeping a reference lets the test ask the dialog whether it was disposed after the host has
    // let it go.
    auto first = host->getChildAt(0);
    EXPECT_TRUE(click("Done"));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(host->numChildren(), 0);
    EXPECT_TRUE(first->isDisposed());
    EXPECT_FALSE(click("Done"));  // gone with its dialog
    EXPECT_EQ(closed, 1);

    // Cleared by hand, so that the full set of buttons can only come back through a new check.
    User::enableQVR = false;
    SharingPopup& again = open();
    EXPECT_EQ(again.buttonLabels(), kFirstThree);
    EXPECT_EQ(message(), "Checking User...");
    EXPECT_TRUE(framesUntil([&] { return again.buttonLabels() == kFull; }));
    // One request for each opening: the first dialog's answer is not reused.
    EXPECT_EQ(http->requests().size(), 2u);
}

TEST_F(SharingTest, DoneRaisesTheCloseEventOnlyOnceAndOnlyOnTheDialog) {
    // Built without the opener, so that only the two listeners below hear the event and nothing
    // closes the dialog.
    auto d = eng::make<SharingPopup>("home", &PrizeLinks::referrerPicture);
    host->addChild(d);
    int events = 0, bubbled = 0;
    auto sub = d->on(SharingPopup::CLOSE, [&] { ++events; });
    auto hostSub = host->on(SharingPopup::CLOSE, [&] { ++bubbled; });
    d->doneButton()->dispatchEventWith("triggered");
    // The second press is swallowed by the dialog itself; an opener need not guard against closing
    // twice.
    d->doneButton()->dispatchEventWith("triggered");
    EXPECT_EQ(events, 1);
    // The event does not bubble, so a listener on the parent hears nothing.
    EXPECT_EQ(bubbled, 0);
    EXPECT_TRUE(d->stage() != nullptr);  // closing is the opener's business
    // Destroying the dialog also takes it out of its parent.
    d->destroy();
    EXPECT_TRUE(d->isDisposed());
    EXPECT_EQ(host->numChildren(), 0);
}

TEST_F(SharingTest, AnswersArrivingAfterTheDialogIsGoneDoNothing) {
    member();
    portalAnswers("true");
    open();
    closeDialog();             // the host goes away while "Checking User..." is up
    EXPECT_EQ(message(), "");  // the locked message went with it
    EXPECT_EQ(closed, 0);
    // Set after the dialog has gone, so that a late "true" from the portal would be noticed.
    User::enableQVR = false;
    frames();
    EXPECT_FALSE(User::enableQVR);
    // The check's answer is what starts the short link, so dropping it must also leave the service
    // unasked.
    EXPECT_TRUE(deepLink().shortUrlCalls.empty());

    // Gone while the short link is being made, and while a tweet sheet is open.
    deepLink().answerAfterFrames(40);
    SharingPopup& d = open();
    ASSERT_TRUE(framesUntil([&] { return message() == "Generate URL..."; }));
    // The event is sent straight to the button, because the locked message would keep a click from
    // reaching it.
    d.button("Twitter")->dispatchEventWith("triggered");
    closeDialog();
    EXPECT_EQ(message(), "");
    // 60 frames outlast the 40 the service takes, so the late answer does arrive and is seen to
    // bring no message back.
    frames(60);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(calls().size(), 1u);
    // The sheet's result is still logged, though the dialog that asked for it is gone.
    EXPECT_TRUE(logged("tweet sheet: finished"));
    EXPECT_EQ(Links::branchSharingLink(), kLink);  // made, for a later dialog
}

// The picture belongs to the caller. The dialog may place and mask it while open, but has to hand
// it back undisposed, without parent or mask and with its own child only.
TEST_F(SharingTest, TheBorrowedPictureOutlivesTheDialog) {
    for (bool defaultAvatar : {false, true}) {
        auto picture = eng::make<eng::Container>();
        picture->addChild(eng::make<eng::Quad>(338, 338, 0x00FF00));
        picture->setPersistent(true);
        referrerPicture = [picture] { return picture; };
        User::defaultAvatar = defaultAvatar;
        openSettled();
        EXPECT_TRUE(picture->stage() != nullptr);
        // Only a picture that is not the default avatar is masked.
        EXPECT_EQ(picture->mask() != nullptr, !defaultAvatar);
        click("Done");
        // The counter runs on through both passes: 1 after the first, 2 after the second.
        EXPECT_EQ(closed, defaultAvatar ? 2 : 1);
        EXPECT_FALSE(picture->isDisposed());
        EXPECT_EQ(picture->parent(), nullptr);
        EXPECT_EQ(picture->mask(), nullptr);
        EXPECT_EQ(picture->numChildren(), 1);
    }
}
