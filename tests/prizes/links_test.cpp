// The hooks wired at start-up, against the local portal: a profile load
// starts the picture cache afresh, the result box's portrait arrives from
// the portal's address, its wait can be called off, a log-out forgets the
// pictures, and the prize check opens the prize screen.
#include <gtest/gtest.h>

#include "PrizePortal.h"
#include "display/PrizeEntry.h"
#include "display/SharingPopup.h"
#include "states/Prize.h"
#include "states/PrizeLinks.h"

using prizes_test::PortalPrizeTest;

namespace {

class PrizeLinksTest : public PortalPrizeTest {
protected:
    void SetUp() override {
        PortalPrizeTest::SetUp();
        // The hooks are wired before any profile is loaded, since the tests expect a load to reach
        // the loader at once: right after loadProfile() the avatar already holds the profile.
        PrizeLinks::install();
    }
};

}  // namespace

TEST_F(PrizeLinksTest, TheResultBoxGetsTheReferrersPortraitFromTheProfile) {
    loadProfile();
    EXPECT_EQ(avatar().profile(), User::profile) << "the profile handed over";
    ASSERT_EQ(PrizeLinks::resultBox().roundAvatar(1), nullptr) << "nothing loaded yet";

    int arrived = 0;
    // The call returns a function that ends the wait; the portrait is not handed to the callback
    // but fetched afterwards with roundAvatar().
    auto stop = PrizeLinks::resultBox().loadRoundAvatar([&] { ++arrived; });
    settle();
    EXPECT_EQ(arrived, 1);
    auto portrait = std::dynamic_pointer_cast<eng::Container>(PrizeLinks::resultBox().roundAvatar(1));
    ASSERT_TRUE(portrait);
    EXPECT_FALSE(User::defaultAvatar) << "bob has a portrait at the portal";
    // Disc, frame and picture. The app's default picture would give a single child.
    EXPECT_EQ(portrait->numChildren(), 3);
    EXPECT_EQ(avatar().cachedImage(Avatar::ROUND_REFERER)->width(), 338);

    // The wait ended with its event: a later picture does not call again.
    avatar().reset();
    avatar().load(Avatar::ROUND_REFERER);
    settle();
    EXPECT_EQ(arrived, 1);
    stop();  // harmless once it has been called
}

TEST_F(PrizeLinksTest, AWaitCalledOffHearsNothing) {
    loadProfile();
    int arrived = 0;
    auto stop = PrizeLinks::resultBox().loadRoundAvatar([&] { ++arrived; });
    // Called before settle(), while the picture is still on its way: only the callback is
    // withdrawn, not the load.
    stop();
    settle();
    EXPECT_EQ(arrived, 0);
    EXPECT_TRUE(avatar().cached(Avatar::ROUND_REFERER)) << "the picture itself still arrives for the next caller";
    // No listener may stay behind on the loader, which goes on serving later callers.
    EXPECT_FALSE(avatar().hasListener(Avatar::LOADED));
}

TEST_F(PrizeLinksTest, ANewProfileAndALogOutForgetThePictures) {
    loadProfile();
    avatar().load(Avatar::ROUND_REFERER);
    settle();
    ASSERT_TRUE(avatar().cached(Avatar::ROUND_REFERER));

    // The same player's profile again: a load empties the cache even when the pictures have not
    // changed.
    loadProfile();
    EXPECT_FALSE(avatar().cached(Avatar::ROUND_REFERER)) << "a fresh profile starts the cache afresh";

    avatar().load(Avatar::ROUND_REFERER);
    settle();
    // The log-out path, which has to clear the cache without a new profile taking the old one's
    // place.
    User::reset();
    EXPECT_FALSE(avatar().cached(Avatar::ROUND_REFERER));
    EXPECT_EQ(PrizeLinks::resultBox().roundAvatar(1), nullptr);
}

TEST_F(PrizeLinksTest, ThePrizeCheckOpensThePrizeScreenForTheFirstPrizeNotShown) {
    loadProfile();
    ASSERT_TRUE(User::checkPrizes());
    // The pending state is read because no frame has run since the check; the screen is chosen but
    // not yet current.
    auto next = std::dynamic_pointer_cast<Prize>(app->pendingState());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->prize().id, "9") << "prize 8 was shown already";
    EXPECT_FALSE(next->history());
    settle();
}

TEST_F(PrizeLinksTest, TheResultBoxOpensTheNewEntryPopupOverItself) {
    auto host = eng::make<eng::Container>();
    stage().addChild(host);
    int left = 0;
    auto handle = PrizeLinks::resultBox().openPrizeEntry(*host, [&] { ++left; });
    ASSERT_TRUE(handle);
    ASSERT_EQ(host->numChildren(), 1);
    auto popup = std::dynamic_pointer_cast<PrizeEntry>(host->getChildAt(0));
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->history());
    // Raising the event directly stands in for the tap on the button. The opener hears it once and
    // the popup leaves the host.
    popup->dispatchEventWith(PrizeEntry::LEAVE);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(host->numChildren(), 0);
    host->removeFromParent(true);
}

TEST_F(PrizeLinksTest, TheSharingDialogBorrowsTheLoadersContainerFilledWhenThePictureArrives) {
    loadProfile();
    auto shown = PrizeLinks::referrerPicture();
    // The dialog gets the loader's own container, not a copy, so it may be empty at first and
    // fills by itself.
    EXPECT_EQ(shown, avatar().ref());
    EXPECT_EQ(avatar().loadingType(), Avatar::ROUND_REFERER);
    settle();
    EXPECT_EQ(avatar().numChildren(), 1);
    EXPECT_EQ(avatar().getChildAt(0), avatar().cachedImage(Avatar::ROUND_REFERER));
}
