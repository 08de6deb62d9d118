/*
 * Starts the local portal, the app, the game's root and the driver in one process over a scratch
 * folder, and steps the app frame by frame. The waiting methods are all built on until(), which
 * calls frame(), so the program advances only while a caller steps it. Menu and map are reached by
 * polling the app's state and sending the driver a click. The memory figures are read from the
 * system for the whole process.
 */
#include "Program.h"

#include <sys/resource.h>
#include <unistd.h>
#include <fstream>

#include "Main.h"
#include "engine/app/PlatformSetup.h"
#include "portal/Server.h"
#include "server/PortalSettings.h"
#include "states/Home.h"

namespace bench {

Program::Program(int level)
    : data_(std::filesystem::temp_directory_path() / ("nimbrax-bench-program-" + std::to_string(::getpid()))) {
    // A process id can be reused, so a folder left by an earlier run is removed first.
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    portal::PortalConfig pc;
    pc.database = (data_ / "portal.sqlite").string();
    pc.passwordIterations = 1000;
    pc.protocol.gameId = PortalSettings::DEFAULT_GAME_ID;
    portal_ = std::make_unique<portal::PortalServer>(std::move(pc));
    // Port 0 lets the system pick a free one, so baseUrl() is read only after this.
    portal_->start(0);
    if (level > 0) Home::levelOption().handle(std::to_string(level));

    appMadeAt_ = std::chrono::steady_clock::now();
    eng::Options o;
    o.headless = true;
    o.assetsDir = NIMBRAX_APP_DIR;
    o.dataDir = (data_ / "game").string();
    const eng::AppConfig config = Main::appConfig();
    eng::AppIdentity::set(config.identity);  // as runApp does, before any service exists
    eng::configurePlatform(o);
    app_ = std::make_unique<eng::App>(config, o);
    root_ = eng::make<Main>(MainOptions{.portal = portal_->baseUrl(), .gameId = std::nullopt});
    started_ = app_->init();
    // After a failed init the driver is never made: check started() before run().
    if (!started_) return;
    eng::connectPlatform(*app_);
    app_->start(root_);
    driver_ = std::make_unique<eng::Driver>(*app_);
}

Program::~Program() {
    // The driver refers to the app and goes first; the portal outlives its client, and the folder
    // with its database goes last.
    driver_.reset();
    app_.reset();
    root_.reset();
    portal_.reset();
    std::filesystem::remove_all(data_);
}

std::string Program::stateName() const { return app_->currentState() ? app_->currentState()->stateName() : ""; }

bool Program::frame() {
    app_->runFrame();
    return app_->presentIfChanged();
}

bool Program::until(const std::function<bool()>& done, int n) {
    // done() is tested before each frame and once after the last, so a condition that already
    // holds costs no frame, and one that is never true steps exactly n.
    for (int i = 0; i < n; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

bool Program::menuUsable() {
    if (root_->step() != Main::Step::Complete || stateName() != "Home") return false;
    for (const eng::Value& b : driver_->buttons())
        if (b.value("name", "") == "START" || b.value("label", "") == "START") return true;
    return false;
}

bool Program::openMap() {
    if (!until([this] { return menuUsable(); })) return false;
    until([] { return false; }, 120);  // the menu's entrance is over
    if (!run("click START").value("ok", false)) return false;
    if (!until([this] { return stateName() == "Map"; })) return false;
    until([] { return false; }, 180);  // the map's walk and zoom settle
    return true;
}

double residentMb() {
    long pages = 0, resident = 0;
    // The first two fields are counted in pages: 25600 resident pages of 4096 bytes give 100 MB.
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in kilobytes, so one division is enough.
    return double(u.ru_maxrss) / 1024.0;
}

}  // namespace bench
