#pragma once
// The referral requests and the reward screen on a headless stage, against
// the local portal over real HTTP, with a guest over an in-memory store.
#include <memory>
#include <optional>
#include <string>

#include "Config.h"
#include "ReferralFixture.h"
#include "User.h"
#include "display/Popup.h"
#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/app/Timers.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/services/Notices.h"
#include "engine/store/KeyValueStore.h"
#include "helpers/LevelsHolder.h"
#include "parts/menus/MenuFactory.h"
#include "server/Server.h"

namespace referral {

class RewardTest : public ::testing::Test {
protected:
    explicit RewardTest(const std::string& byAddress = "") : portal(byAddress) {}

    void SetUp() override {
        static const bool artLoaded = (loadArt(), true);
        (void)artLoaded;
        eng::Options o;
        o.headless = true;
        app = std::make_unique<eng::App>(eng::AppConfig{}, o);
        ASSERT_TRUE(app->init());
        useServices(eng::PlatformKind::Android);
        MenuFactory::restoreDefaults();
        // Home, which the reward screen leaves for, needs the levels.
        LevelsHolder::setLevels(
            [](const std::string& name) -> std::optional<std::string> {
                if (name.rfind("LvlStg", 0) == 0)
                    return "<lvlConfig><settings><startBallSpd>0.3</startBallSpd><maxBallSpd>0.5</maxBallSpd>"
                           "<phoenixTime>10</phoenixTime></settings></lvlConfig>";
                return "<level width=\"768\" height=\"720\"><Blocks><Block_1 x=\"0\" y=\"0\"/></Blocks><Enemies/></level>";
            },
            LevelsHolder::LEVEL_COUNT);
        forgetAll();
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
        forgetAll();
        LevelsHolder::clear();
        MenuFactory::restoreDefaults();
        eng::Services::configure({});
    }

    static Server& server() { return Server::getInstance(); }
    static Popup& popup() { return Popup::getInstance(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Notices::pump();
            app->runFrame();
        }
    }
    // Every request answered (chained ones too), then a safe point.
    void settle() {
        ASSERT_TRUE(online_test::pollUntil([] { return !server().busy() && server().queued() == 0; }));
        frames(1);
    }
    std::string stateNow() {
        frames(1);
        const auto& s = app->currentState();
        return s ? s->stateName() : "";
    }
    std::string message() { return popup().isShown() ? popup().message()->text() : ""; }
    // Some progress of the guest on this device.
    static void playSomeLevels() {
        for (std::size_t i = 0; i < 8; ++i) Config::lvlUnlocked.set(i, 1);
        Config::lvlStars.set(0, 3);
        User::gems = 70;
    }
    // The quick registration as the start-up runs it; its completion's answers.
    std::vector<bool> registerByDevice(const std::string& referrer) {
        std::vector<bool> answers;
        Connection::registerByDevice(referrer, [&answers](bool found) { answers.push_back(found); });
        settle();
        return answers;
    }

    eng::Ref<eng::MemoryStoreBackend> backend = eng::make<eng::MemoryStoreBackend>();
    std::unique_ptr<eng::App> app;
    std::unique_ptr<eng::Driver> driver;
    Portal portal;
};

}  // namespace referral
