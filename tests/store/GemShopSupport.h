/*
 * Runs the gem shop on a stage without a window, with fake store services behind it. A test calls
 * startOn first, which builds the doubles into set and installs them, then openShop, and then buy,
 * which taps a tile through the driver. Store answers arrive as pump turns over HTTP, notices and
 * frames, so a test can look at the waiting state before calling it.
 */
#pragma once
// The gem shop on a headless stage, over one platform's service doubles.
#include <string>

#include "ScreensFixture.h"
#include "StoreSupport.h"
#include "engine/net/Http.h"
#include "parts/menus/GemShop.h"
#include "support/HeadlessGame.h"

namespace store_test {

class GemShopTest : public screens::ScreenTest {
protected:
    void SetUp() override {
        screens::ScreenTest::SetUp();
        headless::once(loadGemArt);
        setenv(AppUtils::BILLING_KEY_ENV, sampleKey().c_str(), 1);
        DeviceInfo::reset();
    }
    // The shop leaves the stage while the services and the stage still exist, and the base fixture
    // goes last. A test may already have reset shop, hence the check.
    void TearDown() override {
        if (shop) shop->removeFromParent(true);
        shop.reset();
        unsetenv(AppUtils::BILLING_KEY_ENV);
        eng::Notices::clear();
        eng::Services::configure({});
        AppUtils::initializeServices();
        screens::ScreenTest::TearDown();
    }

    static void loadGemArt() {
        for (const char* item : GemShop::ITEMS) {
            headless::addPlainTexture(std::string("shop/gems/") + item + "@4x", 204, 173);
            headless::addPlainTexture(std::string("shop/gems/") + item + "_price@4x", 170, 48);
        }
        headless::addPlainTexture("shop/gems/gemShop_title@4x", 520, 100);
    }

    void startOn(eng::PlatformKind kind) {
        eng::ServiceOptions o;
        o.kind = kind;
        o.fake = true;
        set = eng::Services::make(o);
        eng::Services::install(set);
        AppUtils::initializeServices();
        pump();
    }
    void openShop() {
        shop = eng::make<GemShop>();
        stage().addChild(shop);
        frames(1);
    }
    // Taps tile `pack` through the driver, as a player would.
    void buy(int pack) { ASSERT_EQ(click("gemShopItem" + std::to_string(pack))["ok"], true); }
    // Services, HTTP and frames until nothing is waiting.
    void pump(int rounds = 40) {
        for (int i = 0; i < rounds; ++i) {
            eng::Http::poll(true);
            eng::Notices::pump();
            frames(1);
        }
    }
    // Needs startOn for Android first. The reference cast throws std::bad_cast if the service is
    // not the fake.
    eng::FakeAndroidBilling& billing() { return dynamic_cast<eng::FakeAndroidBilling&>(*set.androidBilling); }
    eng::FakeIosStore& ios() { return dynamic_cast<eng::FakeIosStore&>(*set.iosStore); }
    // Gives -1 when no gem count was saved, which keeps that apart from a saved zero.
    double storedGems() {
        auto p = storedProgression();
        return p.is_object() && p.contains("gems") && p["gems"].is_number() ? p["gems"].get<double>() : -1;
    }

    eng::ServiceSet set;
    eng::Ref<GemShop> shop;
};

}  // namespace store_test
