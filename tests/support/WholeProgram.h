#pragma once
// The whole program in-process, started as its entry starts it (platform
// set-up, app, the game's root, the driver), over a scratch data folder.
// Header-only: the end-to-end test programs include it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <unistd.h>

#include "Main.h"
#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/app/PlatformSetup.h"

namespace e2e {

// What a start may change: the platform the program believes it runs on, and
// a step between the platform's set-up and the app (to script its services).
struct Launch {
    std::string platform;  // the default: desktop
    std::function<void()> afterPlatform;
    int screenWidth = 0, screenHeight = 0;  // the headless screen; 0: the default
    std::string assetsDir = {};             // the application files; empty: the build's
};

class WholeProgram {
public:
    // Starts at once; `portal` is the portal's base address.
    WholeProgram(const std::string& dataDir, const std::string& portal, const Launch& launch = {}) {
        eng::Options o;
        o.headless = true;
        o.assetsDir = launch.assetsDir.empty() ? std::string(NIMBRAX_APP_DIR) : launch.assetsDir;
        o.dataDir = dataDir;
        if (!launch.platform.empty()) o.platform = launch.platform;
        if (launch.screenWidth > 0 && launch.screenHeight > 0) {
            o.screenWidth = launch.screenWidth;
            o.screenHeight = launch.screenHeight;
        }
        eng::configurePlatform(o);
        if (launch.afterPlatform) launch.afterPlatform();
        app_ = std::make_unique<eng::App>(Main::appConfig(), o);
        root_ = eng::make<Main>(MainOptions{.portal = portal, .gameId = std::nullopt});
        started_ = app_->init();
        EXPECT_TRUE(started_) << "the app did not initialise";
        if (!started_) return;
        eng::connectPlatform(*app_);
        app_->start(root_);
        driver_ = std::make_unique<eng::Driver>(*app_);
    }
    ~WholeProgram() {
        driver_.reset();
        app_.reset();
        root_.reset();
    }
    WholeProgram(const WholeProgram&) = delete;
    WholeProgram& operator=(const WholeProgram&) = delete;

    eng::App& app() { return *app_; }
    Main& root() { return *root_; }
    eng::Value run(const std::string& cmd) { return driver_->execute(cmd); }
    std::string stateName() const { return app_->currentState() ? app_->currentState()->stateName() : ""; }

    // Frames until the condition holds (at most n).
    template <class F>
    bool until(F done, int n = 900) {
        for (int i = 0; i < n; ++i) {
            if (done()) return true;
            app_->runFrame();
        }
        return done();
    }

private:
    std::unique_ptr<eng::App> app_;
    eng::Ref<Main> root_;
    std::unique_ptr<eng::Driver> driver_;
    bool started_ = false;
};

// A scratch folder named for the test program, emptied first.
inline std::string scratchDir(const std::string& what) {
    const auto dir = std::filesystem::temp_directory_path() / ("nimbrax-" + what + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

}  // namespace e2e
