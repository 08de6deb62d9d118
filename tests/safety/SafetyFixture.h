#pragma once
// The whole program against the local portal on a scratch data folder, driven
// as the test harness drives it, with what these tests read off the driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "LocalPortal.h"
#include "Main.h"
#include "ProfileSupport.h"
#include "User.h"
#include "display/Popup.h"
#include "engine/core/Value.h"
#include "server/PortalSettings.h"
#include "server/Server.h"
#include "support/WholeProgram.h"
#include "utils/AppUtils.h"

namespace safety {

struct Box {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    bool contains(double px, double py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// The buttons `state` lists, by name (the first of a name).
inline std::map<std::string, Box> buttonsOf(const eng::Value& state) {
    std::map<std::string, Box> out;
    for (const auto& b : state["buttons"])
        out.emplace(b["name"].get<std::string>(),
                    Box{b["x"].get<double>(), b["y"].get<double>(), b["w"].get<double>(), b["h"].get<double>()});
    return out;
}

// Signs bob in at the portal and keeps the session on the device, as a
// member's earlier run left it (a step between the platform and the app).
inline std::function<void()> signedInAs(const std::string& portalUrl, const std::string& name,
                                        const std::string& password) {
    return [=] {
        User::init();
        Server& server = Server::getInstance();
        ASSERT_TRUE(server.setBaseUrl(portalUrl));
        server.init(PortalSettings::DEFAULT_GAME_ID);
        std::optional<ServerEvent> in;
        server.login(name, password, [&](const ServerEvent& e) { in = e; });
        ASSERT_TRUE(online_test::pollUntil([&] { return in.has_value(); }));
        ASSERT_FALSE(in->hasError()) << in->errorText();
        User::setSessionID(in->field("sid").get<std::string>());
    };
}

class WholeGame : public ::testing::Test {
protected:
    // The Android store takes a well-formed billing key; no player of an
    // earlier test is left.
    WholeGame() {
        setenv(AppUtils::BILLING_KEY_ENV, (std::string(388, 'A') + "IDAQ").c_str(), 1);
        online_test::forgetProfile();
    }
    void TearDown() override {
        unsetenv(AppUtils::BILLING_KEY_ENV);
        end();
        online_test::forgetProfile();
        if (Popup* p = Popup::existing()) p->hide();
        Server::getInstance().cancelAll();
        std::filesystem::remove_all(data);
    }
    void start(const std::string& portalUrl, const e2e::Launch& launch = {}) {
        program = std::make_unique<e2e::WholeProgram>(data, portalUrl, launch);
    }
    void end() { program.reset(); }

    eng::Value run(const std::string& cmd) { return program->run(cmd); }
    eng::Value state() { return run("state"); }
    bool ok(const std::string& cmd) { return run(cmd).value("ok", false); }
    template <class F>
    bool until(F done, int n = 900) {
        return program->until(done, n);
    }
    std::string stateName() { return program->stateName(); }
    Main::Step step() { return program->root().step(); }
    bool startedUp() {
        return until([&] {
            const Main::Step s = step();
            return stateName() == "Home" && (s == Main::Step::Complete || s == Main::Step::StoppedOffline);
        });
    }
    // START, then the map settled.
    bool toMap() {
        if (!ok("click START")) return false;
        if (!until([&] { return stateName() == "Map"; })) return false;
        run("frames 90");
        return true;
    }
    // Level 1 from the map: its slot, then PLAY; the level waits behind its shop.
    bool toLevelOne() {
        if (!toMap() || !ok("click slot1")) return false;
        run("frames 90");
        if (!ok("click PLAY")) return false;
        return until([&] { return state()["menu"] == 6; }, 1200);
    }
    void frames(int n) { run("frames " + std::to_string(n)); }
    bool tapAt(double x, double y) { return ok("tap " + std::to_string(x) + " " + std::to_string(y)); }
    // The message up now, or "".
    static std::string message() {
        Popup* p = Popup::existing();
        return p && p->isShown() ? p->message()->text() : "";
    }

    std::string data = e2e::scratchDir("safety");
    std::unique_ptr<e2e::WholeProgram> program;
};

}  // namespace safety
