#pragma once
// The phone services' doubles for one platform, the local store in memory,
// and a recorder of purchase outcomes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Config.h"
#include "ProfileSupport.h"
#include "User.h"
#include "engine/core/Log.h"
#include "engine/services/Notices.h"
#include "engine/services/Services.h"
#include "engine/store/KeyValueStore.h"
#include "support/HeadlessGame.h"
#include "utils/AppUtils.h"
#include "utils/Cookie.h"
#include "utils/DeviceInfo.h"
#include "utils/Store.h"

namespace store_test {

// 392 characters of Base64: the shape of a billing key, no real one.
inline std::string sampleKey() { return std::string(388, 'A') + "IDAQ"; }

struct Answer {
    bool success, cancelled;
    bool operator==(const Answer&) const = default;
};

class StoreTest : public headless::LoggedTest {
protected:
    void SetUp() override {
        keepLog();
        eng::Notices::clear();
        online_test::forgetProfile();
        User::init(backend);
        DeviceInfo::reset();
        setenv(AppUtils::BILLING_KEY_ENV, sampleKey().c_str(), 1);
    }
    void TearDown() override {
        unsetenv(AppUtils::BILLING_KEY_ENV);
        eng::Notices::clear();
        eng::Services::configure({});
        AppUtils::initializeServices();
        online_test::forgetProfile();
        DeviceInfo::reset();
        dropLog();
    }

    // The doubles of `kind`, then the start-up's services.
    void startOn(eng::PlatformKind kind, const std::string& appVersion = "1.5") {
        eng::ServiceOptions o;
        o.kind = kind;
        o.fake = true;
        o.appVersion = appVersion;
        set = eng::Services::make(o);
        customise();
        eng::Services::install(set);
        AppUtils::initializeServices();
        settle();
    }
    // A hook for tests that swap one double before the start.
    virtual void customise() {}

    void settle(int pumps = 20) {
        for (int i = 0; i < pumps; ++i) eng::Notices::pump();
    }
    AppUtils::PurchaseDone record() {
        return [this](bool s, bool c) { answers.push_back({s, c}); };
    }
    eng::FakeAndroidBilling& billing() { return dynamic_cast<eng::FakeAndroidBilling&>(*set.androidBilling); }
    eng::FakeIosStore& ios() { return dynamic_cast<eng::FakeIosStore&>(*set.iosStore); }

    eng::ServiceSet set;
    eng::Ref<eng::MemoryStoreBackend> backend = eng::make<eng::MemoryStoreBackend>();
    std::vector<Answer> answers;
};

}  // namespace store_test
