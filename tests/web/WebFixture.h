#pragma once
// A browser test: the local portal serving the built web page from its own
// origin, and the page in headless Chromium. Pages opened with ?drive run
// on the simulated clock, one driver command at a time; the others run as
// a player's page does, on the browser's animation frame.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "BrowserPage.h"
#include "LocalPortal.h"
#include "parts/menus/MenuOvers.h"

namespace webtest {

// What the game must log on a page at start-up, through the console's
// error channel: a page has none of the phone services.
inline constexpr const char* kNoPhoneServices =
    "[AppUtils] initializeServices: not an installed app, no phone services";

class WebPage : public ::testing::Test {
protected:
    void SetUp() override {
        if (pageDir().empty()) GTEST_SKIP() << "no web page built: scripts/build-web.sh (test.sh runs it)";
        online_test::PortalSetup setup;
        setup.webRoot = pageDir();
        portal = std::make_unique<online_test::LocalPortal>(setup);
    }
    // Every browser call is bounded; the first that failed says why here.
    void TearDown() override { EXPECT_EQ(page.fault(), "") << "the browser end broke down"; }

    std::string url(const std::string& query = "") const { return portal->baseUrl() + "/play/" + query; }

    // Opens the page; fatal when it does not start.
    void open(const std::string& query, const std::string& size = "808x1152", int dpr = 1) {
        eng::Value r = page.run("open " + url(query) + " " + size + " " + std::to_string(dpr));
        ASSERT_EQ(r["ok"], true) << r.dump();
    }

    eng::Value state() { return page.drive("state"); }
    void frames(int n) { page.drive("frames " + std::to_string(n)); }

    // Frames (one at a time) until the state satisfies `done`; the last state.
    template <class Done>
    eng::Value until(Done done, int maxFrames = 900) {
        eng::Value s = state();
        for (int i = 0; i < maxFrames && !done(s) && page.fault().empty(); ++i) {
            frames(1);
            s = state();
        }
        return s;
    }
    static bool onMainMenu(const eng::Value& s) {
        return s.is_object() && s.value("state", "") == "Home" && s.value("menu", 0) == MenuOvers::MAIN_MENU;
    }

    // The centre of the button named (or labelled) `name`, in the page's CSS
    // pixels; nothing when no such button shows.
    std::optional<std::pair<double, double>> buttonAt(const eng::Value& s, const std::string& name) {
        if (!s.is_object() || !s.contains("stage") || !s.contains("buttons")) return std::nullopt;  // no game state
        eng::Value canvas = page.run("canvas");
        if (!canvas.contains("cssWidth")) return std::nullopt;
        const double k = canvas["cssWidth"].get<double>() / s["stage"][0].get<double>();
        for (const auto& b : s["buttons"])
            if (b.value("name", "") == name || b.value("label", "") == name)
                return std::make_pair((b["x"].get<double>() + b["w"].get<double>() / 2) * k,
                                      (b["y"].get<double>() + b["h"].get<double>() / 2) * k);
        return std::nullopt;
    }
    // A real pointer press and release on the button, a frame apart (a
    // driven page runs its frames only when told).
    void press(const std::string& name) {
        eng::Value s = state();
        auto at = buttonAt(s, name);
        ASSERT_TRUE(at) << "no button " << name << " in " << s["buttons"].dump();
        const std::string xy = std::to_string(at->first) + " " + std::to_string(at->second);
        ASSERT_EQ(page.run("down " + xy)["ok"], true);
        frames(1);
        ASSERT_EQ(page.run("up " + xy)["ok"], true);
        frames(1);
    }

    // Console errors since the last look, but the one the game must log.
    std::vector<std::string> unexpectedConsoleErrors() {
        std::vector<std::string> out;
        const eng::Value seen = page.run("console");
        for (const auto& e : seen["errors"])
            if (e.get<std::string>() != kNoPhoneServices) out.push_back(e.get<std::string>());
        return out;
    }

    std::unique_ptr<online_test::LocalPortal> portal;
    BrowserPage page;
};

}  // namespace webtest
