#pragma once
// The referral path against a local portal that can report a referrer for
// the device's address, on the platform doubles (the deep-link service
// scriptable), with every log line kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LocalPortal.h"
#include "ProfileSupport.h"
#include "display/Avatar.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "server/PortalSettings.h"
#include "support/HeadlessGame.h"
#include "utils/BranchUtils.h"
#include "utils/Connection.h"

namespace referral {

// Bob is a fully registered member (the default seed); `byAddress` is the
// referrer the address check reports (none when empty).
class Portal : public online_test::LocalPortal {
public:
    explicit Portal(const std::string& byAddress = "") : LocalPortal(setup(byAddress)) {}

private:
    static online_test::PortalSetup setup(const std::string& byAddress) {
        online_test::PortalSetup s;
        s.referralByAddress = byAddress;
        return s;
    }
};

// The platform's doubles.
inline eng::ServiceOptions fakeServices(eng::PlatformKind kind) {
    eng::ServiceOptions o;
    o.kind = kind;
    o.fake = true;
    return o;
}

inline void useServices(eng::PlatformKind kind) { eng::Services::configure(fakeServices(kind)); }

inline eng::FakeDeepLinkService& deepLink() {
    return static_cast<eng::FakeDeepLinkService&>(*eng::Services::current().deepLink);
}

// Plain textures of the art's sizes, for screens built without the atlases.
inline void loadArt() {
    headless::addArt({{"NMX_Background_Box", 680, 900},
                      {"titles/Congratulations", 520, 110},
                      {"Ruby_Set", 120, 100},
                      {"qvr/Chest_of_Gems", 260, 220},
                      {"White_Brust", 512, 512},
                      {"sharers/round", 338, 338},
                      {"buttons/btnBgUp", 260, 80},
                      {"buttons/btnBgDn", 260, 80}},
                     0xFF808080);
}

// Nothing of an earlier test's player, portal replies or deep link remains.
inline void forgetAll() {
    online_test::forgetProfile();
    BranchUtils::forget();
    Connection::forget();
    Avatar::getInstance().reset();
}

}  // namespace referral
