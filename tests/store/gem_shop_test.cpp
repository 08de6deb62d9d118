// The gem shop for a guest: its grid, its back button, and each way a
// purchase can end.
#include "GemShopSupport.h"

#include <cmath>

#include "Constantes.h"
#include "parts/menus/MenuShop.h"

using eng::PlatformKind;
using eng::PurchaseOutcome;
using store_test::GemShopTest;

namespace {
// Pack 1 in the all-lower-case form in which the Android store receives ids.
const std::string kTubLower = "com.brenholt.nimbrax.nmx_2000_gems";
}

TEST_F(GemShopTest, TilesStandThreeToARowInPackOrder) {
    startOn(PlatformKind::Android);
    openShop();
    // The layout is a block of 768 by 1152 centred on the stage and rounded to whole pixels: a
    // stage 1000 wide puts left at 116.
    const double left = std::floor((stage().stageWidth() - 768) / 2 + 0.5);
    const double top = std::floor((stage().stageHeight() - 1152) / 2 + 0.5);
    for (std::size_t i = 0; i < GemShop::PACKS; ++i) {
        SCOPED_TRACE(i);
        const auto& tile = shop->item(i);
        EXPECT_EQ(tile->id(), i);
        // The remainder picks the column and the whole-number quotient the row. Tile 4 is in
        // column 1, row 1, so it stands at left + 282 and top + 497.
        EXPECT_DOUBLE_EQ(tile->x(), left + 39 + (i % 3) * 243);
        EXPECT_DOUBLE_EQ(tile->y(), top + 237 + (i / 3) * 260);
        EXPECT_DOUBLE_EQ(tile->totalRewards(), Constantes::GEMS_SHOP_VO[i].reward + Constantes::GEMS_SHOP_VO[i].bonus);
    }
    // Fixed figures, because the loop compares the tiles with the same table they may be built
    // from and would not notice a changed table.
    EXPECT_DOUBLE_EQ(shop->item(6)->totalRewards(), 62500);
    EXPECT_DOUBLE_EQ(shop->item(1)->price(), 1.99);
    EXPECT_FALSE(shop->currency()->plusButton());
}

TEST_F(GemShopTest, AGuestBuysTheTubAndTheProgressionIsSaved) {
    startOn(PlatformKind::Android);
    User::gems = 30;
    openShop();
    buy(1);
    // Checked before pump, while the store has not answered yet: the popup must stay locked for
    // that time.
    EXPECT_EQ(message(), "Purchasing...");
    EXPECT_TRUE(popup().isLocked());
    pump();
    // The 30 gems already owned plus 2200 for the pack. The counter on screen and the saved
    // progression must show the same total.
    EXPECT_EQ(User::gems, 2230u);
    EXPECT_EQ(shop->currency()->gemsText(), "2230");
    EXPECT_EQ(storedGems(), 2230);
    EXPECT_EQ(message(), "Congratulations!\nPurchase Completed!");
    EXPECT_FALSE(popup().isLocked());
    EXPECT_EQ(billing().purchases, std::vector<std::string>{kTubLower});
    // An empty inventory means the pack was consumed; one left behind would be picked up again at
    // the next start.
    EXPECT_TRUE(billing().inventory().empty());
}

TEST_F(GemShopTest, TappingThePriceTagBuysThatTilesPack) {
    startOn(PlatformKind::Ios);
    openShop();
    // The tag hangs below the tile's picture: its lower half is outside it.
    const auto b = shop->item(4)->getBounds(&stage());
    // Aims five pixels above the bottom edge of the tile's bounds, in the middle of its width,
    // which lands on the tag.
    ASSERT_EQ(
        driver->execute("tap " + std::to_string(b.x + b.width / 2) + " " + std::to_string(b.y + b.height - 5))["ok"],
        true);
    pump();
    EXPECT_EQ(ios().purchases, std::vector<std::string>{"com.brenholt.Nimbrax.nmx_20000_gems"});
    EXPECT_EQ(User::gems, 23000u);
}

// Each case starts the services afresh, scripts the outcome if there is a store, and buys pack 0.
// It then clears the popup and the shop so the next case begins with neither. An empty outcome
// stands for a platform without a store.
TEST_F(GemShopTest, EachWayAPurchaseFailsEndsWithItsMessageAndNoGems) {
    struct Case {
        PlatformKind kind;
        std::optional<PurchaseOutcome> outcome;
        const char* message;
    };
    const Case cases[] = {
        {PlatformKind::Ios, PurchaseOutcome::Cancel, "Error:\nYour purchase has\nbeen cancelled"},
        {PlatformKind::Ios, PurchaseOutcome::Failure, "Error: Your purchase could not be completed. Please try again"},
        {PlatformKind::Android, PurchaseOutcome::Abandon,
         "Error: Your purchase could not be completed. Please try again"},
        // No store at all: a page answers as cancelled, the desktop as failed.
        {PlatformKind::Web, std::nullopt, "Error:\nYour purchase has\nbeen cancelled"},
        {PlatformKind::Desktop, std::nullopt, "Error: Your purchase could not be completed. Please try again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::platformKindName(c.kind)) + " " + c.message);
        startOn(c.kind);
        if (c.outcome && c.kind == PlatformKind::Ios)
            ios().setNextOutcome("com.brenholt.Nimbrax.nmx_1000_gems", *c.outcome);
        if (c.outcome && c.kind == PlatformKind::Android)
            billing().setNextOutcome("com.brenholt.nimbrax.nmx_1000_gems", *c.outcome);
        // A balance other than zero shows both that nothing was added and that nothing was wiped.
        User::gems = 5;
        openShop();
        buy(0);
        pump();
        EXPECT_EQ(message(), c.message);
        EXPECT_FALSE(popup().isLocked());
        EXPECT_EQ(User::gems, 5u);
        // A purchase left pending would make the next one be refused, so failures too must clear
        // it.
        EXPECT_FALSE(AppUtils::purchasePending());
        popup().hide();
        shop->removeFromParent(true);
        shop.reset();
    }
}

TEST_F(GemShopTest, BackButtonTakesTheOverlayAway) {
    startOn(PlatformKind::Android);
    openShop();
    eng::Weak<GemShop> weak = shop;
    ASSERT_EQ(click(GemShop::BACK_NAME)["ok"], true);
    EXPECT_EQ(shop->parent(), nullptr);
    EXPECT_TRUE(shop->isDisposed());
    // Drops the test's own reference, the last one expected. If a listener or the stage still held
    // the shop, the weak pointer would not expire.
    shop.reset();
    EXPECT_TRUE(weak.expired());
}

// The screen leaves while the store is still deciding (the state changed
// under it): the store's later answer still credits, once, and saves.
TEST_F(GemShopTest, AnAnswerAfterTheScreenIsGoneCreditsOnceWithoutTheScreen) {
    startOn(PlatformKind::Android);
    // Holds the answer back for five frames, so that the shop can close while the purchase is
    // still open; the 40 rounds of pump are enough to reach it.
    billing().answerAfterFrames(5);
    openShop();
    buy(2);
    shop->close();
    shop.reset();
    pump();
    EXPECT_EQ(User::gems, 5500u);
    EXPECT_EQ(storedGems(), 5500);
    EXPECT_EQ(message(), "Congratulations!\nPurchase Completed!");
    // Next start: nothing left in the store's inventory to credit.
    AppUtils::initializeServices();
    pump();
    // Still 5500, not 11000: starting the services again looks through the inventory for unclaimed
    // packs, and this one has been consumed.
    EXPECT_EQ(User::gems, 5500u);
}

TEST_F(GemShopTest, HostsOpenTheGemShopFromTheirPlusButton) {
    startOn(PlatformKind::Android);
    auto host = eng::make<eng::Container>();
    stage().addChild(host);
    // Any container can be the host; the shop must become its only child here.
    MenuShop::openGemShop(*host);
    ASSERT_EQ(host->numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<GemShop>(host->getChildAt(0)));
    host->removeFromParent(true);
}
