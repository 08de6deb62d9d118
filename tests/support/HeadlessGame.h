#pragma once
// The pieces a screen test stands on: plain textures in place of the atlases,
// minimal levels, a headless app with its driver, the log kept, and the
// guest's game as the launch leaves it. Each folder's fixture picks the steps
// it needs, in its own order, and adds its own art and specifics.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Config.h"
#include "Main.h"
#include "User.h"
#include "display/Popup.h"
#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/app/Timers.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Bitmap.h"
#include "engine/services/Services.h"
#include "engine/store/KeyValueStore.h"
#include "helpers/LevelsHolder.h"
#include "parts/menus/MenuFactory.h"

namespace headless {

// One picture of the art, by name and size.
struct Art {
    std::string name;
    int w, h;
};

// A size-only texture: screens lay out by it, nothing draws it.
inline void addPlainTexture(const std::string& name, int w, int h, std::uint32_t argb = 0) {
    eng::AssetManager::get().addTexture(name, eng::Texture::fromBitmap(eng::Bitmap(w, h, argb), 1));
}

inline void addArt(const std::vector<Art>& art, std::uint32_t argb = 0) {
    for (const Art& a : art) addPlainTexture(a.name, a.w, a.h, argb);
}

// Runs `load` the first time only: art made before any renderer exists is
// size-only pages that outlive every app.
inline void once(void (*load)()) {
    static std::set<void (*)()> done;
    if (done.insert(load).second) load();
}

// Levels of one block each: enough for the level store's rules.
inline void loadMinimalLevels(std::uint32_t count = LevelsHolder::LEVEL_COUNT) {
    LevelsHolder::setLevels(
        [](const std::string& name) -> std::optional<std::string> {
            if (name.rfind("LvlStg", 0) == 0)
                return "<lvlConfig><settings><startBallSpd>0.3</startBallSpd><maxBallSpd>0.5</maxBallSpd>"
                       "<phoenixTime>10</phoenixTime></settings></lvlConfig>";
            return "<level width=\"768\" height=\"720\"><Blocks><Block_1 x=\"0\" y=\"0\"/></Blocks><Enemies/></level>";
        },
        count);
}

// A test that keeps every log line written between keepLog() and dropLog().
class LoggedTest : public ::testing::Test {
protected:
    void keepLog() {
        eng::setLogSink([this](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    static void dropLog() { eng::setLogSink(nullptr); }
    int timesLogged(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    bool logged(const std::string& part) const { return timesLogged(part) > 0; }

    std::vector<std::string> lines;
};

// A headless app at the default configuration, and the driver that clicks
// through it as the test harness does.
class HeadlessGame : public LoggedTest {
protected:
    // A fatal failure when the app does not start; call it under ASSERT_NO_FATAL_FAILURE.
    void openApp() {
        eng::Options o;
        o.headless = true;
        app = std::make_unique<eng::App>(Main::appConfig(), o);
        ASSERT_TRUE(app->init());
    }
    void openDriver() { driver = std::make_unique<eng::Driver>(*app); }
    // The driver goes first: it holds on to the app.
    void closeApp() {
        driver.reset();
        app.reset();
    }

    // The app, then the guest's game as the launch leaves it: these services,
    // the menus as shipped, minimal levels, the guest over the in-memory store
    // and the config (`forget` wipes what an earlier test left of a player).
    // A fatal failure when the app does not start.
    void openGuest(void (*forget)(), const eng::ServiceOptions& services = {}) {
        ASSERT_NO_FATAL_FAILURE(openApp());
        eng::Services::configure(services);
        MenuFactory::restoreDefaults();
        loadMinimalLevels();
        forget();
        User::init(backend);
        Config::init();
    }
    // Undoes openGuest(), and puts back the default services.
    void endGuest(void (*forget)()) {
        popup().hide();
        closeApp();
        eng::Timers::main().clearAll();
        forget();
        LevelsHolder::clear();
        MenuFactory::restoreDefaults();
        eng::Services::configure({});
    }

    // What runs before each frame, as the platform's loop would.
    virtual void beforeFrame() {}
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            beforeFrame();
            app->runFrame();
        }
    }
    // Headless frames are 1/60 s.
    void ms(double t) { frames(int(t * 60 / 1000 + 0.5)); }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }

    eng::Stage& stage() { return app->stage(); }
    static Popup& popup() { return Popup::getInstance(); }
    eng::Value click(const std::string& name) { return driver->execute("click " + name); }
    // The state the app shows once the pending switch is applied.
    std::string stateNow() {
        frames(1);
        const auto& s = app->currentState();
        return s ? s->stateName() : "";
    }
    // The message up now, or "" when none.
    std::string message() { return popup().isShown() ? popup().message()->text() : ""; }

    eng::Ref<eng::MemoryStoreBackend> backend = eng::make<eng::MemoryStoreBackend>();
    std::unique_ptr<eng::App> app;
    std::unique_ptr<eng::Driver> driver;
};

}  // namespace headless
