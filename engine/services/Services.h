#pragma once
// The one place the game asks for its platform services. The app picks
// the set at start-up from --platform KIND and --services real|fake.
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/AndroidBilling.h"
#include "engine/services/DeepLinkService.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/IosStore.h"
#include "engine/services/LocalConnection.h"
#include "engine/services/MultiplayerClient.h"
#include "engine/services/PageBridge.h"
#include "engine/services/Platform.h"
#include "engine/services/ShareService.h"

namespace eng {

class KeyValueStore;

struct ServiceSet {
    Ref<IPlatform> platform;
    Ref<IAppDescriptor> descriptor;
    Ref<IPageBridge> page;
    Ref<IAndroidBilling> androidBilling;
    Ref<IIosStore> iosStore;
    Ref<IShareService> share;
    Ref<IDeepLinkService> deepLink;
    Ref<IDeviceInfo> deviceInfo;
    Ref<LocalBus> localBus;  // the doubles' bus; null for the real set
    Ref<IMultiplayerClient> multiplayer;
};

struct ServiceOptions {
    PlatformKind kind = PlatformKind::Desktop;
    bool fake = false;                              // --services fake
    std::string appVersion;                         // --app-version; empty: the identity's
    std::map<std::string, std::string> pageParams;  // --page-param name=value (web)
    Ref<KeyValueStore> fakeInventory;               // where the fake billing keeps unconsumed purchases
};

class Services {
public:
    // Desktop implementations (or the doubles) for the given platform kind.
    static ServiceSet make(const ServiceOptions& options);
    static void install(ServiceSet set);
    static void configure(const ServiceOptions& options) { install(make(options)); }

    // Installed on first use with the desktop defaults.
    static IPlatform& platform();
    static IAppDescriptor& descriptor();
    static IPageBridge& page();
    static IAndroidBilling& androidBilling();
    static IIosStore& iosStore();
    static IShareService& share();
    static IDeepLinkService& deepLink();
    static IDeviceInfo& deviceInfo();
    // A new connection each call (log channels each have their own).
    static Ref<ILocalConnection> newLocalConnection();
    static IMultiplayerClient& multiplayer();

    static const ServiceSet& current();
};

}  // namespace eng
