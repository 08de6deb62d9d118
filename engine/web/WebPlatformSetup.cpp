// The web page's platform: the page's storage, the browser's fetch, the
// real page bridge and local connections over BroadcastChannel. (The
// desktop's counterpart is engine/app/PlatformSetup.cpp.)
#include <emscripten.h>

#include "engine/app/App.h"
#include "engine/app/Clock.h"
#include "engine/app/PlatformSetup.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/AssetSource.h"
#include "engine/net/Http.h"
#include "engine/services/Notices.h"
#include "engine/services/Services.h"
#include "engine/sound/Audio.h"
#include "engine/sound/Sound.h"
#include "engine/web/BroadcastLocalConnection.h"
#include "engine/web/FetchTransport.h"

namespace eng {
namespace {

// Browsers start sound only from a user's gesture: the audio context made
// at start-up is resumed at the first touch, click or key.
// JavaScript below: clang-format leaves it as written.
// clang-format off
EM_JS(void, nbx_resume_sound_on_touch, (), {
    var resume = function() {
        var ctx = Module.SDL2 && Module.SDL2.audioContext;
        if (ctx && ctx.state !== "running") ctx.resume();
        if (!ctx || ctx.state === "running")
            ["pointerdown", "touchstart", "keydown"].forEach(function(t) { removeEventListener(t, resume, true); });
    };
    ["pointerdown", "touchstart", "keydown"].forEach(function(t) { addEventListener(t, resume, true); });
});

// Browser's "hidden" and "visible": the game's background and foreground.
EM_JS(void, nbx_watch_visibility, (), {
    document.addEventListener("visibilitychange", function() {
        Module._nbx_visibility(document.visibilityState === "visible" ? 1 : 0);
    });
});
// clang-format on

}  // namespace

void configurePlatform(const Options& options) {
    AssetSource::setRoot(options.assetsDir.empty() ? "/assets" : options.assetsDir);
    Http::setAssetsRoot(AssetSource::root());
    // A driven page answers like the headless driver: each request ends by the next frame.
    Http::setTransport(make<FetchTransport>(options.drive));
    ServiceOptions services;
    services.kind = PlatformKind::Web;
    services.fake = false;
    if (!options.appVersion.empty()) services.appVersion = options.appVersion;
    Services::configure(services);
}

void connectPlatform(App& app) {
    if (app.options().drive) Audio::setRecording(true);
    Audio::open();
    nbx_resume_sound_on_touch();
    nbx_watch_visibility();
    AssetManager::setSoundFactory(
        [](const std::string& name, std::span<const unsigned char> bytes) { return Sound::fromBytes(name, bytes); });
    app.addPoller([] { Http::poll(); });
    app.addPoller(
        [] { BroadcastLocalConnection::pollAll(); });  // before the pump: its status notices go out this frame
    app.addPoller([] { Notices::pump(); });
    app.addPoller([] { Audio::poll(); });
    app.stage().on("deactivate", [] { Services::deepLink().background(); }).detach();
    app.stage().on("activate", [] { Services::deepLink().foreground(); }).detach();
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void nbx_visibility(int visible) {
    if (eng::App* app = eng::App::current()) {
        if (visible) eng::Clock::main().resumeFromBackground();
        app->stage().dispatchEventWith(visible ? "activate" : "deactivate");
    }
}
