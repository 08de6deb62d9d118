// AppUtils::purchase over each platform's store: one answer per purchase,
// whatever the store repeats, mixes up or sends late.
#include "StoreSupport.h"

using eng::PlatformKind;
using eng::PurchaseOutcome;
using store_test::Answer;
using store_test::StoreTest;

namespace {
// The mixed-case id that callers pass to purchase on every platform; iOS gets it unchanged.
const std::string kTub = "com.brenholt.Nimbrax.nmx_2000_gems";
// The same product as the Android store sees it. Outcomes scripted on the Android double must use
// this form.
const std::string kTubLower = "com.brenholt.nimbrax.nmx_2000_gems";
}  // namespace

// With no store to wait for, the callback runs inside purchase itself. A web page reports a cancel
// and the desktop a failure.
TEST_F(StoreTest, WithoutAStoreEveryPlatformAnswersAtOnce) {
    struct Case {
        PlatformKind kind;
        Answer answer;
    };
    for (const Case& c : {Case{PlatformKind::Web, {false, true}}, Case{PlatformKind::Desktop, {false, false}}}) {
        SCOPED_TRACE(eng::platformKindName(c.kind));
        answers.clear();
        startOn(c.kind);
        AppUtils::purchase(kTub, record());
        ASSERT_EQ(answers, std::vector<Answer>{c.answer});  // before returning
        settle();
        // Settling gives a late second answer the chance to turn up before the count is checked.
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_FALSE(AppUtils::purchasePending());
    }
    EXPECT_TRUE(logged("Purchase :: WEB Version, no billing"));
}

TEST_F(StoreTest, AndroidBuysAndConsumesInLowerCase) {
    startOn(PlatformKind::Android);
    EXPECT_EQ(billing().publicKey, store_test::sampleKey());
    AppUtils::purchase(kTub, record());
    // On Android the answer travels as a notice, so nothing can have arrived before settle.
    EXPECT_TRUE(answers.empty());
    settle();
    EXPECT_EQ(answers, (std::vector<Answer>{{true, false}}));
    EXPECT_EQ(billing().purchases, std::vector<std::string>{kTubLower});
    // Buying leaves the item in the inventory and consuming removes it. Both must happen, or the
    // next start would find the pack again.
    ASSERT_EQ(billing().consumptions.size(), 1u);
    EXPECT_EQ(billing().consumptions[0].itemId, kTubLower);
    EXPECT_TRUE(billing().inventory().empty());
}

TEST_F(StoreTest, StoreOutcomesMapToOneAnswerEach) {
    struct Case {
        PlatformKind kind;
        PurchaseOutcome outcome;
        Answer answer;
    };
    const Case cases[] = {
        {PlatformKind::Android, PurchaseOutcome::Failure, {false, false}},
        // Android has no cancel notice: an abandoned purchase is a failure.
        {PlatformKind::Android, PurchaseOutcome::Cancel, {false, false}},
        {PlatformKind::Ios, PurchaseOutcome::Success, {true, false}},
        {PlatformKind::Ios, PurchaseOutcome::Cancel, {false, true}},
        {PlatformKind::Ios, PurchaseOutcome::Failure, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::platformKindName(c.kind)) + " " + std::to_string(int(c.outcome)));
        answers.clear();
        startOn(c.kind);
        // Each outcome is scripted under the id that the store in question receives: lower case
        // for Android, unchanged for iOS.
        if (c.kind == PlatformKind::Android) billing().setNextOutcome(kTubLower, c.outcome);
        else ios().setNextOutcome(kTub, c.outcome);
        AppUtils::purchase(kTub, record());
        settle();
        EXPECT_EQ(answers, std::vector<Answer>{c.answer});
        EXPECT_FALSE(AppUtils::purchasePending());
    }
}

// Separate recorders keep the two callbacks apart. The second purchase is answered as failed at
// once, before settle, and never reaches the store, while the first keeps its own callback and
// succeeds.
TEST_F(StoreTest, ASecondPurchaseWhileOneIsPendingIsRefusedAndTheFirstStillEnds) {
    startOn(PlatformKind::Ios);
    std::vector<Answer> first;
    AppUtils::purchase(kTub, [&](bool s, bool c) { first.push_back({s, c}); });
    AppUtils::purchase("com.brenholt.Nimbrax.nmx_50000_gems", record());
    EXPECT_EQ(answers, (std::vector<Answer>{{false, false}}));
    settle();
    EXPECT_EQ(first, (std::vector<Answer>{{true, false}}));
    EXPECT_EQ(ios().purchases, std::vector<std::string>{kTub});
}

// An answer ends the pending purchase only if its productId matches. Once that purchase has ended,
// a matching event must not call the callback again either.
TEST_F(StoreTest, IosAnswersAboutAnotherProductDoNotEndThePendingPurchase) {
    startOn(PlatformKind::Ios);
    AppUtils::purchase(kTub, record());
    // A late cancel of something else, then the real answer.
    Store::getInstance().dispatchEventWith(Store::CANCEL_PURCHASE, false,
                                           {{"productId", "com.brenholt.Nimbrax.nmx_1000_gems"}, {"token", ""}});
    EXPECT_TRUE(answers.empty());
    settle();
    EXPECT_EQ(answers, (std::vector<Answer>{{true, false}}));
    // And a store event with nothing pending changes nothing.
    Store::getInstance().dispatchEventWith(Store::FAIL_PURCHASE, false, {{"productId", kTub}, {"token", ""}});
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(StoreTest, IosStoreDisabledOrProductsInvalidAreLogged) {
    eng::ServiceOptions o;
    o.kind = PlatformKind::Ios;
    o.fake = true;
    // Built by hand instead of with startOn, because payments must be switched off after the
    // double exists but before the services start and ask about them.
    set = eng::Services::make(o);
    ios().setCanMakePayments(false);
    eng::Services::install(set);
    AppUtils::initializeServices();
    settle();
    EXPECT_TRUE(logged("Store is disable on this device."));
    AppUtils::purchase(kTub, record());
    EXPECT_EQ(answers, (std::vector<Answer>{{false, false}}));
    EXPECT_TRUE(ios().purchases.empty());

    ios().setCanMakePayments(true);
    // Only the tub is on sale now, so the start-up check must list the other packs in order with
    // the tub left out: 1000, then 5000.
    ios().setProducts({kTub});
    AppUtils::initializeServices();
    settle();
    EXPECT_TRUE(
        logged("[ERR]: these products not valid:com.brenholt.Nimbrax.nmx_1000_gems,"
               "com.brenholt.Nimbrax.nmx_5000_gems"));
}

TEST_F(StoreTest, AndroidWithoutAWellFormedKeyLeavesBillingOff) {
    // One key that is empty, one that is too short and one with characters outside Base64.
    for (const char* key : {"", "short", "not base64 !"}) {
        SCOPED_TRACE(key);
        answers.clear();
        // Emptied for each key, so a message logged for an earlier key cannot satisfy the check
        // for this one.
        lines.clear();
        setenv(AppUtils::BILLING_KEY_ENV, key, 1);
        startOn(PlatformKind::Android);
        EXPECT_TRUE(billing().publicKey.empty());
        AppUtils::purchase(kTub, record());
        EXPECT_EQ(answers, (std::vector<Answer>{{false, false}}));
        EXPECT_TRUE(billing().purchases.empty());
        EXPECT_TRUE(logged("billing key missing or malformed"));
        for (const auto& l : lines) EXPECT_EQ(l.find(store_test::sampleKey().substr(0, 40)), std::string::npos);
    }
}

// A billing double that says more than the contract allows: each purchase
// succeeds twice with the same token, and consumptions can fail.
class NoisyBilling : public eng::FakeAndroidBilling {
public:
    // Lets the base class buy first, then announces the newest inventory item again. The token is
    // therefore the same one, and a purchase that left the inventory empty is not repeated.
    void purchase(const std::string& itemId) override {
        FakeAndroidBilling::purchase(itemId);
        if (repeat && !inventory().empty()) notify("purchaseSucceeded", inventory().back().toValue());
    }
    void consume(const eng::Purchase& p) override {
        // Returns before the base class runs, so the item stays in the inventory as it would after
        // a real failure.
        if (failConsume) return notify("consumeFailed", {{"reason", "scripted"}});
        FakeAndroidBilling::consume(p);
    }
    bool repeat = false, failConsume = false;
};

class AndroidNoticeTest : public StoreTest {
protected:
    // startOn calls this between building and installing the set, so the services only ever meet
    // the noisy double. Keeping noisy as well gives the tests its switches without a cast.
    void customise() override {
        noisy = eng::make<NoisyBilling>();
        set.androidBilling = noisy;
    }
    eng::Ref<NoisyBilling> noisy;
};

TEST_F(AndroidNoticeTest, ARepeatedSuccessCreditsOnce) {
    startOn(PlatformKind::Android);
    noisy->repeat = true;
    std::uint32_t credited = 0;
    // Adds 2200 for each success it hears, so a second answer would show as 4400.
    AppUtils::purchase(kTub, [&](bool s, bool) { credited += s ? 2200 : 0; });
    settle();
    EXPECT_EQ(credited, 2200u);
    // The callback owns the credit for a claimed purchase. The balance moves only for purchases
    // nobody was waiting for, so it must stay at zero.
    EXPECT_EQ(User::gems, 0u);  // not credited a second time as an unclaimed purchase
    EXPECT_TRUE(noisy->inventory().empty());
    EXPECT_TRUE(logged("already credited"));
}

TEST_F(AndroidNoticeTest, SuccessStandsWhenTheConsumptionFailsAndIsNotCreditedAgainLater) {
    startOn(PlatformKind::Android);
    noisy->failConsume = true;
    AppUtils::purchase(kTub, record());
    settle();
    // The player has paid, so the purchase counts as a success even though consuming it failed.
    EXPECT_EQ(answers, (std::vector<Answer>{{true, false}}));
    EXPECT_EQ(noisy->inventory().size(), 1u);
    // Next start: the item is still in the inventory; consumed, no credit.
    noisy->failConsume = false;
    // Starting the services again goes through the inventory a second time. The leftover item is
    // consumed, but its purchase was already answered and must not add gems.
    AppUtils::initializeServices();
    settle();
    EXPECT_TRUE(noisy->inventory().empty());
    EXPECT_EQ(User::gems, 0u);
}

// The app stopped between payment and credit: the item waits in the
// store's inventory, which survives the restart.
TEST_F(StoreTest, AnUncreditedPurchaseLeftInTheInventoryIsCreditedOnceAtTheNextStart) {
    // Both billing doubles below share this store, which is how the paid item outlives the first
    // one.
    auto inventoryStore = eng::KeyValueStore::open("billing", std::nullopt, backend);
    {
        auto before = eng::make<eng::FakeAndroidBilling>(inventoryStore);
        before->purchase(kTubLower);  // paid, never credited
        // Throws away the success notice before anyone handles it, which is what a stopped app
        // amounts to. Clearing later would also lose the notices of the new start.
        eng::Notices::clear();
    }
    eng::ServiceOptions o;
    o.kind = PlatformKind::Android;
    o.fake = true;
    o.fakeInventory = inventoryStore;
    set = eng::Services::make(o);
    // Confirms that the new double sees the old item before the services start and consume it.
    ASSERT_EQ(billing().inventory().size(), 1u);
    eng::Services::install(set);
    AppUtils::initializeServices();
    settle();
    EXPECT_EQ(User::gems, 2200u);
    EXPECT_TRUE(billing().inventory().empty());
    EXPECT_EQ(billing().consumptions.size(), 1u);
    auto stored = Cookie::read("progression");
    // The progression is saved as a string that itself holds JSON, so the gem count is searched
    // for as text.
    ASSERT_TRUE(stored && stored->is_string());
    EXPECT_NE(stored->get<std::string>().find("\"gems\":2200"), std::string::npos);
    // Another start finds nothing to credit.
    AppUtils::initializeServices();
    settle();
    // Consuming the item is what keeps this from becoming 4400.
    EXPECT_EQ(User::gems, 2200u);
}

TEST_F(StoreTest, AStoreSuccessForAProductThatIsNoGemPackCreditsNothing) {
    startOn(PlatformKind::Ios);
    // No purchase is pending here, so the event takes the path for unclaimed purchases. There the
    // product id must name a known pack before any gems are added.
    Store::getInstance().dispatchEventWith(Store::SUCCESS_PURCHASE, false,
                                           {{"productId", "com.example.other"}, {"token", "t-9"}});
    EXPECT_EQ(User::gems, 0u);
    EXPECT_TRUE(logged("not a gem pack"));
}
