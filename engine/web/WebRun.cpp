// The entry of the web page. In place of the command line, the page's
// address chooses a few settings (?seed=N, ?level=N, ?drive); the portal is
// the page's own origin, never one named in the address, so that a link
// cannot send a player's session elsewhere. The browser's animation frame
// drives the loop, locked to the game's frame rate. With ?drive the page
// waits for the test driver instead: each nbx_drive() call runs one command
// line on the simulated clock, as the desktop's headless driver does.
#include <emscripten.h>

#include <string>

#include "engine/app/App.h"
#include "engine/app/Clock.h"
#include "engine/app/Driver.h"
#include "engine/app/PlatformSetup.h"
#include "engine/core/Log.h"
#include "engine/web/WebPageBridge.h"

namespace eng {
namespace {

struct WebRun {
    App* app = nullptr;
    Ref<Root> root;
    Driver* driver = nullptr;
    double lastMs = 0, owedMs = 0;
    std::uint64_t drawnFrame = ~std::uint64_t(0);
};

WebRun& run() {
    static WebRun* r = new WebRun;  // lives as long as the page
    return *r;
}

// JavaScript below: clang-format leaves it as written.
// clang-format off
EM_JS(char*, nbx_page_origin, (), { return allocateUTF8(location.origin); });

EM_JS(void, nbx_page_ready, (int drive), {
    if (Module.onGameReady) Module.onGameReady(!!drive);
});
// clang-format on

std::vector<std::string> argsFromPage(bool& drive) {
    std::vector<std::string> args{"--platform", "web"};
    for (auto& [name, value] : WebPageBridge::allParameters()) {
        if (name == "drive") drive = true;
        else if (name == "seed" || name == "level") args.insert(args.end(), {"--" + name, value});
    }
    char* origin = nbx_page_origin();
    args.insert(args.end(), {"--portal", origin});
    std::free(origin);
    return args;
}

// One animation frame: a frame of the game whenever a 60th of a second is
// due, so a 120 or 144 Hz display does not speed the game up.
void frame() {
    WebRun& r = run();
    const double now = emscripten_get_now(), period = 1000.0 / r.app->config().frameRate;
    r.owedMs = std::min(r.owedMs + (r.lastMs > 0 ? now - r.lastMs : period), 2 * period);
    r.lastMs = now;
    if (r.owedMs < period - 2) return;  // the margin absorbs the display's jitter
    r.owedMs = std::max(0.0, r.owedMs - period);
    r.app->runFrame();
}

// A driven page draws on the browser's animation frame, once for however
// many frames the driver ran since: the driver goes as fast as the game.
void showDriven() {
    WebRun& r = run();
    if (r.drawnFrame == Clock::main().frameIndex()) return;
    r.drawnFrame = Clock::main().frameIndex();
    r.app->renderNow();
}

}  // namespace

int runApp(int, char**, AppConfig config, const std::function<Ref<Root>(App&)>& makeRoot,
           const std::vector<OptionSpec>& extraOptions) {
    AppIdentity::set(config.identity);
    bool drive = false;
    ParseResult parsed = parseOptions(argsFromPage(drive), extraOptions);
    if (parsed.error) {
        engineLog(LogLevel::Error, "bad page settings: " + *parsed.error);
        return 2;
    }
    Options opts = parsed.options;
    opts.drive = drive;
    if (drive && !opts.seed) opts.seed = 1;  // as the headless driver
    configurePlatform(opts);
    WebRun& r = run();
    r.app = new App(config, opts);
    if (drive) Clock::main().setVirtual(true, config.frameRate);
    r.root = makeRoot ? makeRoot(*r.app) : nullptr;
    if (!r.app->init()) return 1;
    connectPlatform(*r.app);
    r.app->start(r.root);
    nbx_page_ready(drive);
    if (drive) r.driver = new Driver(*r.app);
    emscripten_set_main_loop(drive ? showDriven : frame, 0, true);
    return 0;
}

}  // namespace eng

extern "C" {

// One driver command line; its JSON answer ("" for a comment or blank line).
EMSCRIPTEN_KEEPALIVE const char* nbx_drive(const char* line) {
    static std::string answer;
    eng::WebRun& r = eng::run();
    if (!r.driver) return R"({"ok":false,"error":"the page was not opened with ?drive"})";
    eng::Value v = r.driver->execute(line ? line : "");
    answer = v.is_null() ? std::string() : v.dump(-1, ' ', false, eng::Value::error_handler_t::replace);
    return answer.c_str();
}

// The driver's `state` of the running page, driven or not.
EMSCRIPTEN_KEEPALIVE const char* nbx_state() {
    static std::string answer;
    eng::WebRun& r = eng::run();
    if (!r.app) return "null";
    answer = eng::Driver(*r.app).state().dump(-1, ' ', false, eng::Value::error_handler_t::replace);
    return answer.c_str();
}

// Frames run so far (the page's frame-rate probe).
EMSCRIPTEN_KEEPALIVE double nbx_frame_index() { return double(eng::Clock::main().frameIndex()); }
}
