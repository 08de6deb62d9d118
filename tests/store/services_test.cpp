// The version check and the device description.
#include "StoreSupport.h"

using eng::PlatformKind;
using store_test::StoreTest;

TEST_F(StoreTest, VersionCheckComparesPartByPart) {
    startOn(PlatformKind::Android);
    EXPECT_EQ(Config::APP_VERSION, "1.5");
    struct Case {
        const char* portal;
        bool update;
    };
    for (const Case& c :
         {Case{"1.6", true}, Case{"1.5", false}, Case{"1.4.9", false}, Case{"1.10", true}, Case{"1.5.1", true},
          Case{"2", true}, Case{"", false}, Case{"abc", false}, Case{"1..6", false}}) {
        SCOPED_TRACE(c.portal);
        const auto answer = AppUtils::needToUpdate(c.portal);
        EXPECT_FALSE(answer.error);
        EXPECT_EQ(answer.update, c.update);
    }
}

// startOn() gets 1.4 while Config::APP_VERSION is 1.5, and that mismatch alone decides: even a
// portal at 1.0, older than both, gets the error. On the Web the same mismatch gives neither an
// error nor an update.
TEST_F(StoreTest, VersionCheckFailsWhenTheBuildsVersionsDisagreeAndNeverAsksInAPage) {
    startOn(PlatformKind::Ios, "1.4");
    for (const char* portal : {"1.6", "1.4", "1.0"}) {
        const auto answer = AppUtils::needToUpdate(portal);
        // Asserted, not expected, since the next line dereferences the error.
        ASSERT_TRUE(answer.error);
        EXPECT_EQ(*answer.error, "Update web version of the game !!!");
    }
    startOn(PlatformKind::Web, "1.4");
    const auto answer = AppUtils::needToUpdate("9.9");
    EXPECT_FALSE(answer.update);
    EXPECT_FALSE(answer.error);
}

TEST_F(StoreTest, DeviceDescriptionPerSystem) {
    struct Case {
        PlatformKind kind;
        const char* os;
        std::int32_t system, form;
        const char* hardware;
    };
    // On iOS the description decides the form (2 for iPad, 1 for iPhone) and doubles as the
    // hardware text; Android takes hardware from the device service instead.
    const Case cases[] = {
        {PlatformKind::Ios, "iPad OS 17.1 (iPad13,4)", 1, 2, "iPad OS 17.1 (iPad13,4)"},
        {PlatformKind::Ios, "iPhone OS 17.0", 1, 1, "iPhone OS 17.0"},
        {PlatformKind::Android, "Android 14", 2, 0, "FakeBrand FakeModel"},
        {PlatformKind::Desktop, "Linux 6.1", -1, 0, ""},
        {PlatformKind::Web, "Linux 6.1", -1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        startOn(c.kind);
        dynamic_cast<eng::Platform&>(*set.platform).setOsDescription(c.os);
        // The fields are static, so values from the previous case would otherwise carry over.
        DeviceInfo::reset();
        int calls = 0;
        DeviceInfo::getInformations([&] { ++calls; });
        settle();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(DeviceInfo::system, c.system);
        EXPECT_EQ(DeviceInfo::deviceForm, c.form);
        EXPECT_EQ(DeviceInfo::hardware, c.hardware);
        EXPECT_EQ(DeviceInfo::reportable(), c.system > -1);
    }
}

// A device service that answers each read twice.
class EchoDeviceInfo : public eng::IDeviceInfo {
public:
    bool available() const override { return true; }
    void read(OnRead done) override {
        eng::Notices::post([done] { done("Acme", "One"); });
        eng::Notices::post([done] { done("Acme", "Two"); }, 1);
    }
};

TEST_F(StoreTest, AndroidDeviceDescriptionTakesTheFirstAnswerOnce) {
    eng::ServiceOptions o;
    o.kind = PlatformKind::Android;
    o.fake = true;
    set = eng::Services::make(o);
    set.deviceInfo = eng::make<EchoDeviceInfo>();
    eng::Services::install(set);
    int calls = 0;
    DeviceInfo::getInformations([&] { ++calls; });
    settle();
    // Acting on both answers would make this 2, and a late overwrite would leave Acme Two below.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(DeviceInfo::hardware, "Acme One");
    // Without a completion the fields are filled all the same.
    DeviceInfo::reset();
    DeviceInfo::getInformations(nullptr);
    settle();
    EXPECT_EQ(DeviceInfo::system, 2);
    EXPECT_EQ(DeviceInfo::hardware, "Acme One");
}
