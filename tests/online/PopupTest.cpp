// The message popup's lock, tap and ticket rules, and the display helpers.
#include <gtest/gtest.h>

#include "OnlineSupport.h"
#include "ProfileSupport.h"
#include "display/Popup.h"
#include "engine/app/TouchProcessor.h"
#include "engine/display/Stage.h"
#include "utils/MathUtils.h"
#include "utils/NumberUtils.h"
#include "utils/Scale.h"

namespace {

class PopupTest : public ::testing::Test {
protected:
    // The popup is one shared object, so a message left from before is hidden first. The listener
    // is added after that, because hide() raises CLOSE even with nothing shown and would spoil the
    // count.
    void SetUp() override {
        popup().hide();
        stage->addChild(popup().ref());
        popup().setDimension(808, 1152);
        closes = 0;
        sub = popup().on(Popup::CLOSE, [this] { ++closes; });
    }
    // The stage goes with the test while the popup lives on, so the popup is taken off it here.
    void TearDown() override {
        popup().hide();
        popup().removeFromParent();
    }
    static Popup& popup() { return Popup::getInstance(eng::make<eng::Quad>(400, 200, 0xFFFFFF)); }
    // Sends a press and its release at the same point. The clock moves on by 1 second before the
    // press and 0.1 before the release, so times always rise across taps.
    void tap(double x, double y) {
        touches.process(0, eng::TouchPhase::Began, x, y, t += 1);
        touches.process(0, eng::TouchPhase::Ended, x, y, t += 0.1);
    }

    eng::Ref<eng::Stage> stage = eng::make<eng::Stage>(808, 1152);
    eng::TouchProcessor touches{*stage};
    eng::Subscription sub;
    int closes = 0;
    double t = 0;
};

// Half of 808 and half of 1152. The 400 by 200 box spans 204 to 604 and 476 to 676, which leaves
// the point (20, 20) outside it.
constexpr double kBoxX = 404, kBoxY = 576;  // the box's centre
constexpr double kOutX = 20, kOutY = 20;    // dimmed area

}  // namespace

TEST_F(PopupTest, ShowPutsDimBoxAndMessageCentredInThatOrder) {
    popup().show("Saving...", true);
    ASSERT_EQ(popup().numChildren(), 3);
    EXPECT_EQ(popup().getChildAt(1), popup().box());
    EXPECT_EQ(popup().getChildAt(2), popup().message());
    EXPECT_EQ(popup().message()->text(), "Saving...");
    // The box is centred by its size: (808 - 400) / 2 = 204 across and (1152 - 200) / 2 = 476
    // down.
    EXPECT_DOUBLE_EQ(popup().box()->x(), 204);
    EXPECT_DOUBLE_EQ(popup().box()->y(), 476);
    EXPECT_FALSE(popup().message()->touchable());
}

TEST_F(PopupTest, ALockedBoxIgnoresTapsAnUnlockedOneClosesTheDimmedAreaNever) {
    popup().show("Connecting...", true);
    tap(kBoxX, kBoxY);
    EXPECT_TRUE(popup().isShown());
    popup().show("Welcome", false);  // replaces the locked one
    tap(kOutX, kOutY);
    EXPECT_TRUE(popup().isShown());
    // Still zero, so replacing the locked message raised no CLOSE either.
    EXPECT_EQ(closes, 0);
    tap(kBoxX, kBoxY);  // on the text, which passes the touch to the box
    EXPECT_FALSE(popup().isShown());
    EXPECT_EQ(closes, 1);
}

TEST_F(PopupTest, HideOfATicketClosesOnlyThatMessage) {
    const auto saving = popup().show("Saving...", true);
    const auto done = popup().show("Purchase Completed", false);
    // The second show() made this ticket out of date, so hiding by it neither closes the newer
    // message nor raises CLOSE.
    popup().hide(saving);  // a late timer for the first message
    EXPECT_TRUE(popup().isShown());
    EXPECT_EQ(popup().message()->text(), "Purchase Completed");
    EXPECT_EQ(closes, 0);
    popup().hide(done);
    EXPECT_FALSE(popup().isShown());
    EXPECT_EQ(closes, 1);
    popup().hide(done);  // already closed: nothing
    EXPECT_EQ(closes, 1);
}

TEST_F(PopupTest, UnconditionalHideRaisesCloseEvenWithNothingShown) {
    // Without a ticket there is no check against the current message, so each of these two calls
    // raises CLOSE.
    popup().hide();
    popup().close();
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(popup().isShown());
}

TEST_F(PopupTest, ASaveReplyHidesOnlyItsOwnSavingMessage) {
    auto fake = eng::make<eng::FakeHttp>();
    eng::Http::setTransport(fake);
    Server::getInstance().cancelAll();
    Server::getInstance().setBaseUrl(online_test::kBase);
    Server::getInstance().init(online_test::kGameId);
    // The reply is delivered by the poll further down, which leaves time to put up another message
    // while the save is pending.
    fake->on("POST", "/").reply(200, "{}");
    online_test::forgetProfile();
    User::init(eng::make<eng::MemoryStoreBackend>());
    User::setSessionID("S1");
    User::save({});
    EXPECT_EQ(popup().message()->text(), "Saving...");
    EXPECT_TRUE(popup().isLocked());
    popup().show("Purchase Completed", false);  // another message meanwhile
    // The save's reply arrives here, when its "Saving..." message has already been replaced.
    eng::Http::poll();
    EXPECT_TRUE(popup().isShown());
    EXPECT_EQ(popup().message()->text(), "Purchase Completed");
    // The profile and the transport are shared by the whole program, so both are put back for the
    // tests that follow.
    online_test::forgetProfile();
    eng::Http::setTransport(eng::make<eng::CurlTransport>());
}

TEST(DisplayHelpersTest, NumberFormatScaleClipAndDistance) {
    // The text is padded with zeros up to the length, and the decimal point counts: 1.5 has three
    // characters and gets three zeros for length 6. A longer number is not cut, and length 0 adds
    // nothing.
    struct Case {
        double n;
        std::size_t len;
        const char* text;
    } cases[] = {{42, 6, "000042"}, {1234567, 6, "1234567"}, {1.5, 6, "0001.5"}, {7, 2, "07"}, {0, 0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(NumberUtils::numberFormat(c.n, c.len), c.text);

    eng::Quad wide(1000, 500);
    // The limits allow 500 / 1000 = 0.5 across and 125 / 500 = 0.25 down. The smaller one is used
    // for both axes, which keeps the proportions.
    Scale::scaleClip(wide, 500, 125);
    EXPECT_DOUBLE_EQ(wide.scaleX(), 0.25);
    EXPECT_DOUBLE_EQ(wide.scaleY(), 0.25);
    // A width of zero gives no usable ratio, so the scale stays at 1.
    eng::Quad empty(0, 50);
    Scale::scaleClip(empty, 500, 125);
    EXPECT_DOUBLE_EQ(empty.scaleX(), 1);

    // The differences are 3 and 4, so the distance is the root of 9 + 16, which is 5.
    EXPECT_DOUBLE_EQ(MathUtils::getDistance(1, 2, 4, 6), 5);
}
