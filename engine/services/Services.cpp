/*
 * Builds, holds and hands out the process-wide set of platform services. Services::make turns the
 * options into either a set of scriptable doubles or the real one, and install moves it into a
 * single static slot that the accessors read through ensure(). The first access fills that slot
 * with desktop defaults if nothing was installed, so a custom set should go in before game code
 * asks for a service. Local connections are created on request, and the set's localBus decides
 * which kind they are.
 */
#include "engine/services/Services.h"

#include "engine/core/AppIdentity.h"
#include "engine/services/FakeMultiplayer.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/BroadcastLocalConnection.h"
#include "engine/web/WebPageBridge.h"
#else
#include "engine/services/UnixLocalConnection.h"
#endif

namespace eng {

namespace {

// A function-local static is built on first use, so it is ready even for callers that run during
// static initialisation.
ServiceSet& installed() {
    static ServiceSet set;
    return set;
}

ServiceSet& ensure() {
    auto& set = installed();
    // A null platform is the sign of an empty slot. A set installed without one is therefore
    // replaced whole at the next access, including services it did fill in.
    if (!set.platform) set = Services::make({});
    return set;
}

Ref<AppDescriptor> descriptorOf(const ServiceOptions& o) {
    const AppIdentity& me = AppIdentity::current();
    // Only the version can be overridden; the id comes from the identity either way.
    return eng::make<AppDescriptor>(o.appVersion.empty() ? me.version : o.appVersion, me.id);
}

ServiceSet makeFakes(const ServiceOptions& o) {
    ServiceSet s;
    // Each double is held by its concrete type until it is scripted, because the setters are not
    // on the interfaces stored in the set.
    auto platform = eng::make<Platform>(o.kind);
    if (o.kind == PlatformKind::Ios) platform->setOsDescription("iPhone OS 17.0");
    if (o.kind == PlatformKind::Android) platform->setOsDescription("Android 14");
    s.platform = platform;
    s.descriptor = descriptorOf(o);
    // A web kind gets a recording page with the given parameters; the other kinds get an
    // unavailable page and pageParams is ignored. The explicit Ref gives both branches one type.
    s.page = o.kind == PlatformKind::Web ? Ref<IPageBridge>(eng::make<FakePageBridge>(o.pageParams))
                                         : eng::make<DesktopPageBridge>();
    auto billing = eng::make<FakeAndroidBilling>(o.fakeInventory);
    // Support follows the kind. For Android, billing is supported, the iOS store is not, sharing
    // is available and deep links can be created; for Web all four are off.
    billing->setSupported(o.kind == PlatformKind::Android);
    s.androidBilling = billing;
    auto ios = eng::make<FakeIosStore>();
    ios->setSupported(o.kind == PlatformKind::Ios);
    s.iosStore = ios;
    auto share = eng::make<FakeShareService>();
    share->setAvailable(o.kind == PlatformKind::Android || o.kind == PlatformKind::Ios);
    s.share = share;
    auto deepLink = eng::make<FakeDeepLinkService>();
    deepLink->setCreatable(!platform->isDesktopSystem());
    s.deepLink = deepLink;
    s.deviceInfo =
        o.kind == PlatformKind::Android ? eng::make<DeviceInfo>("FakeBrand", "FakeModel") : eng::make<DeviceInfo>();
    // A non-null bus is also what makes newLocalConnection() hand out doubles.
    s.localBus = eng::make<LocalBus>();
    s.multiplayer = eng::make<FakeMultiplayerClient>(eng::make<FakeMultiplayerServer>());
    return s;
}

ServiceSet makeDesktop(const ServiceOptions& o) {
    ServiceSet s;
    s.platform = eng::make<Platform>(o.kind);
    s.descriptor = descriptorOf(o);
#ifdef __EMSCRIPTEN__
    // The browser build takes its parameters from the real page, so pageParams is not used here.
    s.page = eng::make<WebPageBridge>();  // a page for real
#else
    s.page = eng::make<DesktopPageBridge>(o.pageParams, o.kind == PlatformKind::Web);
#endif
    s.androidBilling = eng::make<DesktopAndroidBilling>();
    s.iosStore = eng::make<DesktopIosStore>();
    s.share = eng::make<DesktopShareService>();
    s.deepLink = eng::make<DesktopDeepLinkService>();
    s.deviceInfo = eng::make<DeviceInfo>();
    s.multiplayer = eng::make<DesktopMultiplayerClient>();
    return s;
}

}  // namespace

ServiceSet Services::make(const ServiceOptions& options) {
    return options.fake ? makeFakes(options) : makeDesktop(options);
}

// The old set's Refs are dropped here, so a reference obtained earlier from an accessor dangles
// unless something else still holds that service.
void Services::install(ServiceSet set) { installed() = std::move(set); }

IPlatform& Services::platform() { return *ensure().platform; }
IAppDescriptor& Services::descriptor() { return *ensure().descriptor; }
IPageBridge& Services::page() { return *ensure().page; }
IAndroidBilling& Services::androidBilling() { return *ensure().androidBilling; }
IIosStore& Services::iosStore() { return *ensure().iosStore; }
IShareService& Services::share() { return *ensure().share; }
IDeepLinkService& Services::deepLink() { return *ensure().deepLink; }
IDeviceInfo& Services::deviceInfo() { return *ensure().deviceInfo; }
IMultiplayerClient& Services::multiplayer() { return *ensure().multiplayer; }
const ServiceSet& Services::current() { return ensure(); }

Ref<ILocalConnection> Services::newLocalConnection() {
    auto& set = ensure();
    // Connections made from one set share its bus.
    if (set.localBus) return eng::make<FakeLocalConnection>(set.localBus);
#ifdef __EMSCRIPTEN__
    return eng::make<BroadcastLocalConnection>();
#else
    return eng::make<UnixLocalConnection>();
#endif
}

}  // namespace eng
