#pragma once
// The whole program in this process, started as its entry starts it (the
// local portal on a free loopback port, platform set-up, app, the game's
// root, the driver) over a scratch data folder. Frames are stepped as the
// desktop loop steps them: the app's frame, then a render wherever the
// desktop loop would present one.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/core/Value.h"

class Main;
namespace portal {
class PortalServer;
}

namespace bench {

class Program {
public:
    // level > 0: start that level once the start-up reaches the game (--level).
    explicit Program(int level = 0);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return started_; }
    // When the app's construction began (after the local portal's start).
    std::chrono::steady_clock::time_point appMadeAt() const { return appMadeAt_; }
    eng::App& app() { return *app_; }
    eng::Value run(const std::string& command) { return driver_->execute(command); }
    std::string stateName() const;

    // One frame as the desktop loop runs it; true when it was presented.
    bool frame();
    // Frames until done() holds, at most n; false when it never did.
    bool until(const std::function<bool()>& done, int n = 1200);
    // The main menu shows its START button, visible and touchable.
    bool menuUsable();
    // From the menu to the map, settled.
    bool openMap();

private:
    std::filesystem::path data_;
    std::unique_ptr<portal::PortalServer> portal_;
    std::unique_ptr<eng::App> app_;
    eng::Ref<Main> root_;
    std::unique_ptr<eng::Driver> driver_;
    bool started_ = false;
    std::chrono::steady_clock::time_point appMadeAt_;
};

// Resident memory now and at its peak, in megabytes (this process).
double residentMb();
double peakResidentMb();

}  // namespace bench
