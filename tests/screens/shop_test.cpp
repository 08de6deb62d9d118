// The power-up shop: its offers and prices, how a tap pays, what each offer
// gives and when it is sold, the messages around a purchase, and the
// purchases that meet a refusing or unreachable portal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Constantes.h"
#include "PortalSession.h"
#include "ScreensFixture.h"
#include "engine/net/CurlTransport.h"
#include "parts/game/balls/GBall.h"
#include "parts/menus/MenuShop.h"

using screens::ScreenTest;

namespace {

// Fixture for the shop with a normal paddle and three lives. A purchase raises ShopUpdate, and the
// fixture passes it on to the overlay so the offers are judged again. The balls vector keeps a
// reference to each ball that addBall() puts on the field.
class ShopTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Config::paddleWidth = Config::INIT_PADDLE_W;
        Config::lives = 3;
        // As the game controller routes it.
        routeSub = stage().on(ButtonEvent::BUTTON_EVT, [this](eng::Event& e) {
            if (static_cast<ButtonEvent&>(e).buttonName == "ShopUpdate") overlay->shopUpdate();
        });
    }
    void TearDown() override {
        // The route goes first, since its handler uses the overlay, which belongs to the screen
        // that is torn down last.
        routeSub.reset();
        Config::ballsVec.clear();
        balls.clear();
        ScreenTest::TearDown();
    }
    std::shared_ptr<MenuShop> shop() {
        auto s = show<MenuShop>(MenuOvers::SHOP);
        takeEvents();
        return s;
    }
    // Offers count from 0 and their buttons from 1, so buy(0) clicks shopItem1. True means that
    // the tap got through, not that the purchase succeeded: an offer the player cannot afford
    // returns true as well.
    bool buy(int itemID) { return click("shopItem" + std::to_string(itemID + 1))["ok"].get<bool>(); }
    void addBall(bool fireball) {
        auto b = eng::make<GBall>(true, 100, 100);
        if (fireball) b->setFireball(true);
        balls.push_back(b);
        Config::ballsVec.push_back(b);
    }

    eng::Subscription routeSub;
    std::vector<eng::Ref<GBall>> balls;
};

}  // namespace

TEST_F(ShopTest, TwelveOffersWithTheirPricesInAGrid) {
    struct Offer {
        std::int32_t power;
        std::uint32_t cost;
    };
    // Offers 3, 4 and 5 share power 3 and differ in price, so a power ID alone does not identify
    // an offer.
    const Offer offers[ShopItem::COUNT] = {{0, 15}, {1, 1}, {2, 1},  {3, 2},  {3, 3}, {3, 4},
                                           {4, 3},  {5, 5}, {10, 5}, {11, 6}, {6, 6}, {7, 8}};
    Config::padLeft = 20;
    Config::padTop = 142;
    auto s = shop();
    // The rows start where the field puts them and close up above the back
    // button on this short stage (ShopRows checks by how much).
    const double pitch = s->item(3)->y() - s->item(0)->y();
    for (int i = 0; i < ShopItem::COUNT; ++i) {
        SCOPED_TRACE("offer " + std::to_string(i));
        const auto& item = s->item(i);
        EXPECT_EQ(item->powerID(), offers[i].power);
        EXPECT_EQ(item->cost(), offers[i].cost);
        EXPECT_EQ(item->gemPrice(), offers[i].cost * Constantes::GEMS_FACTOR);
        EXPECT_EQ(item->costText(), std::to_string(offers[i].cost));
        EXPECT_EQ(item->gemPriceText(), std::to_string(offers[i].cost * 10));
        // Three columns, filled row by row: offer 4 is in column 1 of row 1, so its x is 20 + 39 +
        // 243 = 302 and its y is 280 plus one pitch.
        EXPECT_EQ(item->x(), 20 + 39 + (i % 3) * 243);
        EXPECT_DOUBLE_EQ(item->y(), 142 + 138 + (i / 3) * pitch);
    }
}

TEST_F(ShopTest, GemsPayWhenTheyCoverThePriceElseSocialPoints) {
    struct Case {
        int item;
        std::uint32_t gems, points;
        const char* pay;
    };
    // One balance has to cover the whole price; the two are never added up. Offer 11 costs 80 gems
    // or 8 points, so 79 gems with 7 points buy nothing.
    const Case cases[] = {
        {4, 25, 3, "sp"},    // 30 gems or 3 points
        {4, 30, 3, "gems"},  // both cover it: gems first
        {0, 150, 0, "gems"}, {0, 149, 15, "sp"}, {0, 149, 14, "none"}, {11, 79, 7, "none"},
    };
    for (const Case& c : cases) {
        User::gems = c.gems;
        User::socialPoints = c.points;
        EXPECT_EQ(ShopItem::paymentFor(c.item).value_or("none"), c.pay) << "offer " << c.item << ", " << c.gems;
    }
    // The same shortfall as in the table, 149 gems and 14 points for offer 0, now through a real
    // tap, to show that a refusal touches neither balance nor lives.
    User::gems = 149;
    User::socialPoints = 14;
    auto s = shop();
    ASSERT_TRUE(buy(0));
    EXPECT_EQ(message(), "Not enough money");
    EXPECT_FALSE(popup().isLocked());
    EXPECT_EQ(User::gems, 149u);
    EXPECT_EQ(User::socialPoints, 14u);
    EXPECT_EQ(Config::lives, 3);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(s->item(0)->isEnabled()) << "an offer out of reach stays on sale";
}

TEST_F(ShopTest, EachOfferGivesItsOwnAmountUncapped) {
    struct Case {
        int item;
        std::function<double()> read;
        double before, after;
    };
    // Offers 1, 6 and 11 have no row here; the test of withheld offers covers when they are on
    // sale. Offers 3 to 5 fill the same counter by 10, 25 and 45.
    const Case cases[] = {
        {0, [] { return Config::lives; }, 3, 4},
        {2, [] { return double(User::shotSingle); }, 0, 10},
        {3, [] { return double(User::shotDouble); }, 0, 10},
        {4, [] { return double(User::shotDouble); }, 0, 25},
        {5, [] { return double(User::shotDouble); }, 0, 45},
        {7, [] { return Config::spdSlowVal; }, 1, 0.5},
        {8, [] { return double(User::shotMissile); }, 0, 10},
        {9, [] { return double(User::shotMisGuided); }, 0, 10},
        {10, [] { return double(Config::paddleEnlargeTime); }, 10000, 1503238552},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offer " + std::to_string(c.item));
        // Everything an earlier row gave is taken back before the shop opens. Ten double lasers
        // left from offer 3 would withhold offer 4, and its tap would buy nothing.
        User::shotSingle = User::shotDouble = User::shotMissile = User::shotMisGuided = 0;
        Config::lives = 3;
        Config::spdSlowVal = 1;
        Config::paddleEnlargeTime = 10000;
        // Covers the dearest offer, 150 gems, so each row pays with gems and gets its effect at
        // once.
        User::gems = 1000;
        auto s = shop();
        ASSERT_EQ(c.read(), c.before);
        ASSERT_TRUE(buy(c.item));
        EXPECT_EQ(c.read(), c.after);
        EXPECT_EQ(Config::tempUseBonus, powerUpId(ShopItem::POWER_IDS[c.item]));
        // The order matters: the bonus is announced first, then the shop is told to judge its
        // offers again.
        EXPECT_EQ(takeEvents(), (std::vector<std::string>{"game:UseBonus", "btn:ShopUpdate"}));
        // Waits until the locked completion message has gone, so the next row starts with a free
        // screen.
        ms(600);
    }
    // The pick-up caps (45 lasers) do not bind the shop.
    User::shotSingle = 40;
    // Called directly, because offer 2 is withheld while single lasers are left and a tap could
    // not get here. 40 plus 10 gives 50.
    ShopItem::applyEffect(2);
    EXPECT_EQ(User::shotSingle, 50);
}

TEST_F(ShopTest, OffersAreWithheldWhileTheyWouldChangeNothing) {
    struct Case {
        const char* state;
        std::function<void()> set;
        std::vector<int> disabled;
    };
    // Offers are withheld by what is left or running, not by what was bought: one remaining laser
    // is enough for offer 2, and any double lasers block all three of their offers. A single plain
    // ball withholds nothing, while a second ball withholds offer 6.
    const Case cases[] = {
        {"a fresh level", [] {}, {}},
        {"lasers left", [] { User::shotSingle = 1; }, {2}},
        {"double lasers left", [] { User::shotDouble = 3; }, {3, 4, 5}},
        {"slow ball running", [] { Config::spdSlowVal = 0.8; }, {7}},
        {"missiles left", [] { User::shotMissile = 2; }, {8}},
        {"guided missiles left", [] { User::shotMisGuided = 2; }, {9}},
        {"wide paddle", [] { Config::paddleWidth = 160; }, {10}},
        {"barrier up", [] { Config::barrierEnabled = true; }, {11}},
        {"one plain ball", [this] { addBall(false); }, {}},
        {"a fireball first", [this] { addBall(true); }, {1}},
        {"two balls", [this] { addBall(false), addBall(false); }, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        User::shotSingle = User::shotDouble = User::shotMissile = User::shotMisGuided = 0;
        Config::spdSlowVal = 1;
        Config::paddleWidth = Config::INIT_PADDLE_W;
        Config::barrierEnabled = false;
        // The field's list is emptied before the references are dropped, so it does not outlast
        // the balls it names.
        Config::ballsVec.clear();
        balls.clear();
        // The state is set before the shop is shown, because showing it decides which offers are
        // on sale.
        c.set();
        auto s = shop();
        for (int i = 0; i < ShopItem::COUNT; ++i) {
            const bool off = std::find(c.disabled.begin(), c.disabled.end(), i) != c.disabled.end();
            // A withheld offer has to be disabled, untouchable and faded to 0.3 together; one sign
            // alone would leave it looking or acting as if it were on sale.
            EXPECT_EQ(s->item(i)->isEnabled(), !off) << "offer " << i;
            EXPECT_EQ(s->item(i)->touchable(), !off) << "offer " << i;
            EXPECT_DOUBLE_EQ(s->item(i)->alpha(), off ? 0.3 : 1.0) << "offer " << i;
        }
    }
}

TEST_F(ShopTest, BuyingDoubleLasersWithholdsAllThreeUntilTheyAreUsed) {
    User::gems = 100;
    auto s = shop();
    ASSERT_TRUE(buy(3));
    for (int i : {3, 4, 5}) EXPECT_FALSE(s->item(i)->isEnabled()) << i;
    // Offer 3 costs 2, which is 20 gems, so 80 of the 100 remain.
    EXPECT_EQ(s->currency()->gemsText(), "80");
    User::shotDouble = 0;  // used up in play
    // The counter was changed behind the shop's back and no event was raised, so the shop has to
    // be told to look again.
    s->shopUpdate();
    for (int i : {3, 4, 5}) EXPECT_TRUE(s->item(i)->isEnabled()) << i;
}

TEST_F(ShopTest, TheExtraLifeSellsAgainAndAgain) {
    // Exactly three lives at 150 gems each, so the fourth tap meets an empty balance while the
    // offer is still enabled.
    User::gems = 450;
    auto s = shop();
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(buy(0));
        ms(600);
        EXPECT_TRUE(s->item(0)->isEnabled());
    }
    EXPECT_EQ(Config::lives, 6);
    EXPECT_EQ(User::gems, 0u);
    ASSERT_TRUE(buy(0));
    EXPECT_EQ(message(), "Not enough money");
}

TEST_F(ShopTest, AGuestsPurchaseIsStoredWithWhatItBought) {
    User::gems = 100;
    auto s = shop();
    ASSERT_TRUE(buy(8));  // ten missiles for 50 gems
    EXPECT_EQ(message(), "Purchase Completed");
    EXPECT_TRUE(popup().isLocked());
    // Read right after the tap, with no time passed, so the effect must be applied before the save
    // is written. Otherwise the store would show 50 gems spent and no missiles.
    const eng::Value saved = storedProgression();
    EXPECT_EQ(saved["gems"], 50);
    EXPECT_EQ(saved["shotMissile"], 10) << "a kill right after the purchase keeps what was paid for";
    // The completion message closes by itself somewhere between 400 and 550 ms. The tests that
    // wait 600 ms after a purchase depend on that.
    ms(400);
    EXPECT_TRUE(popup().isShown());
    ms(150);
    EXPECT_FALSE(popup().isShown());
}

TEST_F(ShopTest, BackLeadsToTheCountdown) {
    shop();
    ASSERT_TRUE(click("btnShopGameBack")["ok"].get<bool>());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"btn:btnShopGameBack"}));
}

// ---- against the local portal ------------------------------------------------

namespace {

// The same shop with a portal session. Points are spent at the portal and give nothing until it
// agrees; gems are spent here, and only the save can fail.
class PortalShopTest : public PortalSession<ShopTest> {};

}  // namespace

TEST_F(PortalShopTest, PointsBuyThePowerUpOnceThePortalHasTakenThem) {
    // 25 gems do not reach the 50 of offer 8, so the purchase falls to points, and 40 less 5
    // leaves 35.
    User::gems = 25;
    User::socialPoints = 40;
    auto s = shop();
    ASSERT_TRUE(buy(8));  // 50 gems or 5 points: points
    EXPECT_EQ(message(), "Purchasing...");
    EXPECT_TRUE(popup().isLocked());
    EXPECT_EQ(User::shotMissile, 0) << "not given before the portal answers";
    settle();
    EXPECT_EQ(User::socialPoints, 35u);
    EXPECT_EQ(User::gems, 25u);
    EXPECT_EQ(User::shotMissile, 10);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"game:UseBonus", "btn:ShopUpdate"}));
    EXPECT_EQ(message(), "Purchase Completed");
    // The ten missiles just received withhold their own offer.
    EXPECT_FALSE(s->item(8)->isEnabled());
    EXPECT_EQ(storedProgression()["shotMissile"], 10) << "what the points bought is saved";
}

TEST_F(PortalShopTest, ARefusedOrUnreachableSpendGivesNothing) {
    struct Case {
        const char* name;
        bool reachable;
        const char* message;
    };
    // The refused case has to come first, because the portal is not started again once it has been
    // stopped.
    for (const Case& c :
         {Case{"refused", true, "Not enough social points"}, Case{"unreachable", false, "Purchase Failed"}}) {
        SCOPED_TRACE(c.name);
        if (c.reachable) {
            // The portal's balance is spent elsewhere; the one in memory is not.
            std::optional<ServerEvent> r;
            // Takes 40 points directly at the portal. The 40 set in memory below still look like
            // enough for the 15 points of offer 0, so the request goes out and it is the portal
            // that says no.
            server().purchase(sid, 40, [&](const ServerEvent& e) { r = e; });
            settle();
            ASSERT_TRUE(r && !r->hasError());
        } else {
            stopPortal();
        }
        User::socialPoints = 40;
        Config::lives = 3;
        auto s = shop();
        ASSERT_TRUE(buy(0));  // 15 points
        settle();
        EXPECT_EQ(message(), c.message);
        EXPECT_FALSE(popup().isLocked()) << "the screen is released";
        EXPECT_EQ(User::socialPoints, 40u);
        EXPECT_EQ(Config::lives, 3);
        EXPECT_TRUE(takeEvents().empty());
        // The failure message does not close by itself here, so it is hidden before the next case.
        popup().hide();
    }
}

TEST_F(PortalShopTest, AGemPurchaseReportsAFailedSaveAndKeepsWhatItGave) {
    struct Case {
        const char* name;
        int outcome;  // 0 saved, 1 refused, 2 unreachable
        const char* message;
    };
    // The unreachable case is last, since the stopped portal does not come back. The refused one
    // swaps in a session ID the portal does not know and puts the real one back at the end.
    for (const Case& c : {Case{"saved", 0, "Purchase Completed"}, Case{"refused", 1, "Error while saving\n"},
                          Case{"unreachable", 2, "Save Failed"}}) {
        SCOPED_TRACE(c.name);
        User::gems = 100;
        User::shotMisGuided = 0;
        if (c.outcome == 1) User::setSessionID("not-a-session");
        if (c.outcome == 2) stopPortal();
        auto s = shop();
        ASSERT_TRUE(buy(9));  // 60 gems
        // Checked before settle(): a gem purchase does not wait for the portal, unlike one paid
        // with points.
        EXPECT_EQ(User::shotMisGuided, 10) << "given at once";
        settle();
        // Searching only at position 0 makes this a test for how the message begins, as the
        // refused one goes on after its line break.
        EXPECT_EQ(message().rfind(c.message, 0), 0u) << message();
        ms(600);
        if (c.outcome == 0) EXPECT_FALSE(popup().isShown());
        else EXPECT_EQ(message().rfind(c.message, 0), 0u) << "not covered by \"Purchase Completed\"";
        // 60 of the 100 gems are gone in all three cases. A failed save does not undo the
        // purchase, and the device store keeps what it gave.
        EXPECT_EQ(User::gems, 40u);
        EXPECT_EQ(User::shotMisGuided, 10);
        EXPECT_EQ(storedProgression()["shotMisGuided"], 10);
        popup().hide();
        if (c.outcome == 1) User::setSessionID(sid);
    }
}

TEST(ShopRows, KeepThePriceBarsBelowTheTopBandAndTheLastRowAboveTheBackButton) {
    struct Case {
        double padTop, band, bar, backTop;
        bool asDesigned;  // room enough: the field's own rows
    } cases[] = {
        {0, 150, 36, 1037, false},   // the design screen: the band reaches below the field's first row
        {322, 150, 36, 1681, true},  // a tall phone: the field's rows fit between band and button
        {0, 60, 36, 1100, true},     // a thin band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.padTop);
        const MenuShop::Rows r = MenuShop::rows(c.padTop, c.band, c.bar, c.backTop);
        // A price bar sits centred on the top edge of its row, so half of it reaches upwards. With
        // a band of 150 and a bar of 36 the first row may start at 168 at the earliest.
        EXPECT_GE(r.top - c.bar / 2, c.band);
        // The last row starts ROWS - 1 pitches below the first, and its whole tile has to end
        // above the back button.
        EXPECT_LE(r.top + (MenuShop::ROWS - 1) * r.pitch + ShopItem::TILE_H, c.backTop);
        EXPECT_GE(r.pitch, ShopItem::TILE_H + c.bar / 2);  // a row's price bars clear the row above
        // Only a screen with enough room has to keep the designed start and pitch; on the others
        // the limits above are all that is asked.
        if (c.asDesigned) {
            EXPECT_DOUBLE_EQ(r.top, c.padTop + MenuShop::GRID_Y);
            EXPECT_DOUBLE_EQ(r.pitch, MenuShop::ROW_PITCH);
        }
    }
}
