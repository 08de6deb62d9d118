#pragma once
// The account screens on a headless stage, against the local portal over
// real HTTP: plain textures of the art's sizes, 70 minimal levels, a guest
// profile over an in-memory store, the app-wide message box, and every log
// line kept (passwords must never reach one).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Config.h"
#include "LocalPortal.h"
#include "ProfileSupport.h"
#include "User.h"
#include "display/Popup.h"
#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/app/Timers.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Bitmap.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/services/Services.h"
#include "engine/store/KeyValueStore.h"
#include "helpers/LevelsHolder.h"
#include "parts/menus/MenuFactory.h"
#include "server/PortalSettings.h"
#include "server/Server.h"
#include "states/account/AccountScreen.h"
#include "utils/Cookie.h"

namespace accounts {

struct Art {
    const char* name;
    int w, h;
};

inline const std::vector<Art>& art() {
    static const std::vector<Art> a = {
        {"buttons/x", 64, 64},
        {"buttons/btnBgUp", 260, 80},
        {"buttons/btnBgDn", 260, 80},
        {"login/Box_A", 600, 620},
        {"login/Box_B", 560, 420},
        {"Nimbrax_Logo", 420, 160},
        {"login/Login_Text", 300, 60},
        {"login/Login_Button", 240, 80},
        {"login/Referred_by_a_Friend__Text", 440, 60},
        {"login/Gem", 40, 40},
        {"login/Thank_You", 300, 60},
        {"login/Register_Button", 240, 80},
        {"referrer/Box copy", 680, 820},
        {"referrer/Referred_by_a_Friend_Text", 480, 60},
        {"referrer/Male_Avatar_Circle copy", 120, 120},
        {"referrer/Female_Avatar_Circle copy", 120, 120},
        {"referrer/Submit_Button copy", 220, 80},
        {"referrer/Skip_Button copy", 220, 80},
        {"Box", 680, 860},
        {"titles/Registration_Text", 440, 60},
    };
    return a;
}

inline void loadArt() {
    auto& set = eng::AssetManager::get();
    for (const Art& a : art()) set.addTexture(a.name, eng::Texture::fromBitmap(eng::Bitmap(a.w, a.h), 1));
}

inline void loadLevels() {
    LevelsHolder::setLevels(
        [](const std::string& name) -> std::optional<std::string> {
            if (name.rfind("LvlStg", 0) == 0)
                return "<lvlConfig><settings><startBallSpd>0.3</startBallSpd><maxBallSpd>0.5</maxBallSpd>"
                       "<phoenixTime>10</phoenixTime></settings></lvlConfig>";
            return "<level width=\"768\" height=\"720\"><Blocks><Block_1 x=\"0\" y=\"0\"/></Blocks><Enemies/></level>";
        },
        LevelsHolder::LEVEL_COUNT);
}

class AccountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([this](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
        static const bool artLoaded = (loadArt(), true);
        (void)artLoaded;
        eng::Options o;
        o.headless = true;
        app = std::make_unique<eng::App>(eng::AppConfig{}, o);
        ASSERT_TRUE(app->init());
        eng::Services::configure({});
        MenuFactory::restoreDefaults();
        loadLevels();
        online_test::forgetProfile();
        User::init(backend);
        Config::init();
        popup().hide();
        driver = std::make_unique<eng::Driver>(*app);

        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        server().cancelAll();
        ASSERT_TRUE(server().setBaseUrl(portal.baseUrl()));
        server().init(PortalSettings::DEFAULT_GAME_ID);
    }
    void TearDown() override {
        server().cancelAll();
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        popup().hide();
        driver.reset();
        app.reset();
        eng::Timers::main().clearAll();
        online_test::forgetProfile();
        LevelsHolder::clear();
        MenuFactory::restoreDefaults();
        eng::Services::configure({});
        eng::setLogSink(nullptr);
    }

    static Server& server() { return Server::getInstance(); }
    static Popup& popup() { return Popup::getInstance(); }
    eng::Stage& stage() { return app->stage(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app->runFrame();
    }
    // Headless frames are 1/60 s.
    void ms(double t) { frames(int(t * 60 / 1000 + 0.5)); }
    // Every request answered (chained ones too), then the safe point after it.
    void settle() {
        ASSERT_TRUE(online_test::pollUntil([] { return !server().busy() && server().queued() == 0; }));
        frames(1);
    }
    bool idle() const { return !server().busy() && server().queued() == 0; }

    // Puts a screen on the stage as the current state.
    template <class S>
    std::shared_ptr<S> open() {
        auto s = eng::make<S>();
        app->setState(s);
        frames(1);
        return s;
    }
    eng::Value click(const std::string& name) { return driver->execute("click " + name); }
    // The state the app shows once the pending switch is applied.
    std::string stateNow() {
        frames(1);
        const auto& s = app->currentState();
        return s ? s->stateName() : "";
    }
    std::string message() { return popup().isShown() ? popup().message()->text() : ""; }
    bool locked() { return popup().isShown() && popup().isLocked(); }

    // A session at the portal for an existing member, as a log-in leaves it.
    std::string portalLogin(const std::string& name, const std::string& password) {
        std::optional<ServerEvent> in;
        server().login(name, password, [&](const ServerEvent& e) { in = e; });
        EXPECT_TRUE(online_test::pollUntil([&] { return in.has_value(); }));
        if (!in || in->hasError() || !in->field("sid").is_string()) return "";
        return in->field("sid").get<std::string>();
    }
    // The member's profile as the portal holds it now.
    eng::Value portalProfile(const std::string& sid) {
        std::optional<ServerEvent> in;
        server().getUserData(sid, [&](const ServerEvent& e) { in = e; });
        EXPECT_TRUE(online_test::pollUntil([&] { return in.has_value(); }));
        return in ? in->data : eng::Value();
    }
    // The progression a portal profile holds (null when none can be read).
    static eng::Value savedProgression(const eng::Value& profile) {
        if (!profile.is_object() || !profile.contains("MembersProfile") || !profile["MembersProfile"].is_string())
            return eng::Value();
        return eng::Value::parse(profile["MembersProfile"].get<std::string>(), nullptr, false);
    }
    // Bob signed in, his profile loaded, as start-up leaves a member.
    void signInBob() {
        const std::string sid = portalLogin("bob", "bob-pass");
        ASSERT_FALSE(sid.empty());
        std::optional<std::optional<std::string>> done;
        User::loadData(sid, [&](const std::optional<std::string>& e) { done = e; });
        settle();
        ASSERT_TRUE(done && !*done);
    }
    // Gone for good; the kept-alive connection is closed first, so it stops at once.
    void stopPortal() {
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        portal.server().stop();
    }
    // Some progress of the player on this device.
    static void playSomeLevels() {
        for (std::size_t i = 0; i < 8; ++i) Config::lvlUnlocked.set(i, 1);
        Config::lvlStars.set(0, 3);
        Config::lvlScores.set(0, 4200);
        User::gems = 70;
    }
    bool logged(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    bool stored(const std::string& text) {
        for (const auto& [name, bytes] : backend->files())
            if (bytes.find(text) != std::string::npos) return true;
        return false;
    }

    eng::Ref<eng::MemoryStoreBackend> backend = eng::make<eng::MemoryStoreBackend>();
    std::vector<std::string> lines;
    std::unique_ptr<eng::App> app;
    std::unique_ptr<eng::Driver> driver;
    online_test::LocalPortal portal;
};

// What a screen's lower layer shows: picture texture names and texts.
struct Shown {
    std::vector<std::string> pictures, texts;
    bool hasPicture(const std::string& n) const { return std::find(pictures.begin(), pictures.end(), n) != pictures.end(); }
    bool hasText(const std::string& t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }
};

Shown shown(const AccountScreen& screen);

}  // namespace accounts
