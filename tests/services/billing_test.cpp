/*
 * Drives the fake and the desktop store services through purchases and checks the notices they
 * send back. A recorder is attached before the calls, then frames are pumped, because answers
 * normally arrive on a later frame and not inside the call. Notices are one shared queue, so each
 * test clears it first to keep out what an earlier one left. The restart test also passes the
 * inventory from one billing object to the next through a key-value store.
 */
#include <gtest/gtest.h>

#include "ServiceRecorder.h"
#include "engine/services/AndroidBilling.h"
#include "engine/services/IosStore.h"
#include "engine/store/KeyValueStore.h"

using eng::PurchaseOutcome;

namespace {
const char* kGems = "com.brenholt.nimbrax.nmx_1000_gems";
}

TEST(FakeAndroidBilling, EachPurchaseAnswersExactlyOnceAndNeverInsideTheCall) {
    // Cancel and Abandon both end as purchaseFailed here, while the iOS fake reports a cancel with
    // a notice of its own.
    const std::pair<PurchaseOutcome, std::string> cases[] = {
        {PurchaseOutcome::Success, "purchaseSucceeded"},
        {PurchaseOutcome::Failure, "purchaseFailed"},
        {PurchaseOutcome::Cancel, "purchaseFailed"},
        {PurchaseOutcome::Abandon, "purchaseFailed"},
    };
    for (auto& [outcome, notice] : cases) {
        eng::Notices::clear();
        auto billing = eng::make<eng::FakeAndroidBilling>();
        NoticeRecorder rec(*billing, "purchaseSucceeded", "purchaseFailed");
        billing->setNextOutcome(kGems, outcome);
        billing->purchase(kGems);
        EXPECT_TRUE(rec.got.empty());
        // Five frames are more than the answer needs, so a second one would show up in the list.
        pumpFrames(5);
        EXPECT_EQ(rec.types(), std::vector<std::string>{notice});
        EXPECT_EQ(billing->inventory().size(), outcome == PurchaseOutcome::Success ? 1u : 0u);
    }
}

TEST(FakeAndroidBilling, DelayedAndSynchronousAnswers) {
    eng::Notices::clear();
    auto billing = eng::make<eng::FakeAndroidBilling>();
    NoticeRecorder rec(*billing, "ready", "purchaseSucceeded");
    // With a delay of 3, three frames pass in silence and the fourth brings the answer.
    billing->answerAfterFrames(3);
    billing->init("KEY");
    pumpFrames(3);
    EXPECT_TRUE(rec.got.empty());
    pumpFrames(1);
    EXPECT_EQ(rec.types(), std::vector<std::string>{"ready"});
    // Now the notice arrives before purchase() returns, so it is checked without pumping.
    billing->answerSynchronously(true);
    billing->purchase(kGems);
    EXPECT_EQ(rec.types().back(), "purchaseSucceeded");
    EXPECT_EQ(billing->publicKey, "KEY");
}

TEST(FakeAndroidBilling, UnconsumedPurchasesSurviveARestart) {
    eng::Notices::clear();
    eng::KeyValueStore::closeAll();
    auto memory = eng::make<eng::MemoryStoreBackend>();
    eng::Purchase bought;
    {
        auto billing =
            eng::make<eng::FakeAndroidBilling>(eng::KeyValueStore::open("fakeBilling", std::nullopt, memory));
        billing->purchase(kGems);
        billing->purchase("other");
        pumpFrames();
        bought = billing->inventory().front();
    }
    // Closing the store makes the second billing object open it afresh, with the memory backend as
    // the only thing carried over.
    eng::KeyValueStore::closeAll();
    auto billing = eng::make<eng::FakeAndroidBilling>(eng::KeyValueStore::open("fakeBilling", std::nullopt, memory));
    NoticeRecorder rec(*billing, "inventoryLoaded", "consumed", "consumeFailed");
    billing->loadInventory();
    billing->consume(bought);
    // The first consume already removed this purchase, so the repeat has to fail. It also leaves
    // no second entry in consumptions.
    billing->consume(bought);
    pumpFrames();
    ASSERT_EQ(rec.types(), (std::vector<std::string>{"inventoryLoaded", "consumed", "consumeFailed"}));
    // The inventory was loaded before anything was consumed, so it still lists both purchases.
    EXPECT_EQ(rec.got[0].second["purchases"].size(), 2u);
    EXPECT_EQ(eng::Purchase::fromValue(rec.got[1].second), bought);
    EXPECT_EQ(billing->inventory().size(), 1u);
    ASSERT_EQ(billing->consumptions.size(), 1u);
    eng::KeyValueStore::closeAll();
}

TEST(DesktopBilling, NotSupportedButEveryCallStillEndsOnce) {
    eng::Notices::clear();
    auto billing = eng::make<eng::DesktopAndroidBilling>();
    NoticeRecorder rec(*billing, "notSupported", "purchaseFailed", "inventoryFailed", "consumeFailed", "detailsFailed");
    EXPECT_FALSE(billing->isSupported());
    billing->init("k");
    billing->purchase(kGems);
    billing->loadInventory();
    billing->consume({kGems, "t"});
    billing->loadItemDetails({kGems});
    EXPECT_TRUE(rec.got.empty());
    pumpFrames();
    // Five calls and five notices: even without support no caller is left waiting.
    EXPECT_EQ(rec.got.size(), 5u);
    auto ios = eng::make<eng::DesktopIosStore>();
    NoticeRecorder iosRec(*ios, "purchaseFailed");
    ios->purchase(kGems, 1);
    pumpFrames();
    EXPECT_EQ(iosRec.got.size(), 1u);
    EXPECT_FALSE(ios->isSupported());
}

TEST(FakeIosStore, OutcomesProductsAndFinishedTransactions) {
    eng::Notices::clear();
    auto store = eng::make<eng::FakeIosStore>();
    NoticeRecorder rec(*store, "productsLoaded", "purchaseSucceeded", "purchaseCancelled", "purchaseFailed");
    store->setProducts({kGems});
    store->loadProducts({kGems, "bogus"});
    store->purchase(kGems);
    // The set outcome applies to the next purchase of this product; the one before it succeeded by
    // default.
    store->setNextOutcome(kGems, PurchaseOutcome::Cancel);
    store->purchase(kGems);
    store->purchase("bogus");
    pumpFrames();
    ASSERT_EQ(rec.types(),
              (std::vector<std::string>{"productsLoaded", "purchaseSucceeded", "purchaseCancelled", "purchaseFailed"}));
    EXPECT_EQ(rec.got[0].second["invalid"], eng::Value::array({"bogus"}));
    EXPECT_EQ(rec.got[1].second["quantity"], 1);
    // Cancelled and failed transactions are finished too, not just the successful one, which makes
    // three.
    EXPECT_EQ(store->finishedTransactions.size(), 3u);
}
