#include "engine/app/PlatformSetup.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/AssetSource.h"
#include "engine/core/Log.h"
#include "engine/net/Browser.h"
#include "engine/net/Http.h"
#include "engine/services/MqttMultiplayer.h"
#include "engine/services/Notices.h"
#include "engine/services/Services.h"
#include "engine/services/UnixLocalConnection.h"
#include "engine/sound/Audio.h"
#include "engine/sound/Sound.h"
#include "engine/store/KeyValueStore.h"

namespace eng {

void configurePlatform(const Options& options) {
#ifdef __GLIBC__
    // Pictures pass through buffers of megabytes while they load. Left to
    // glibc, each one freed raises the size below which the heap serves
    // such buffers, and the heap keeps their pages once they are freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // Long input-method compositions and commits arrive whole instead of cut at 32 bytes.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (!options.dataDir.empty()) KeyValueStore::setDefaultFolder(options.dataDir);
    if (!options.assetsDir.empty()) AssetSource::setRoot(options.assetsDir);
    Http::setAssetsRoot(AssetSource::root());

    ServiceOptions services;
    services.kind = parsePlatformKind(options.platform).value_or(PlatformKind::Desktop);
    // Headless runs are tests: their services are the scriptable doubles.
    services.fake = options.services.empty() ? options.headless : options.services == "fake";
    if (!options.appVersion.empty()) services.appVersion = options.appVersion;
    services.pageParams = options.pageParams;
    Services::configure(services);

    if (options.headless) Browser::setBackend(make<RecordingBrowser>());
}

void connectPlatform(App& app) {
    const bool headless = app.isHeadless();
    if (headless) Audio::setRecording(true);
    Audio::open();
    AssetManager::setSoundFactory(
        [](const std::string& name, std::span<const unsigned char> bytes) { return Sound::fromBytes(name, bytes); });
    // Headless: every request made in frame n completes in frame n + 1.
    app.addPoller([headless] { Http::poll(headless); });
    app.addPoller([] { UnixLocalConnection::pollAll(); });    // before the pump: its status notices go out this frame
    app.addPoller([] { MqttMultiplayerClient::pollAll(); });  // likewise: its notices go out this frame
    app.addPoller([] { Notices::pump(); });
    app.addPoller([] { Audio::poll(); });
    // The deep-link session closes in the background and answers its init again on return.
    app.stage().on("deactivate", [] { Services::deepLink().background(); }).detach();
    app.stage().on("activate", [] { Services::deepLink().foreground(); }).detach();
}

}  // namespace eng
