#pragma once
// A headless-game fixture with the portal client pointed at a local portal
// over real HTTP, from the end of its set-up to the start of its tear-down.
// The folder needs the online tests' portal harness (LocalPortal.cpp and the
// portal library) in its program.
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "User.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "online/LocalPortal.h"
#include "server/PortalSettings.h"
#include "server/Server.h"

namespace headless {

template <class Base, class Portal = online_test::LocalPortal>
class PortalLink : public Base {
protected:
    // The arguments go to the portal (its seed, its address-check referrer, ...).
    template <class... Args>
    explicit PortalLink(Args&&... args) : portal(std::forward<Args>(args)...) {}

    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        server().cancelAll();
        ASSERT_TRUE(server().setBaseUrl(portal.baseUrl()));
        server().init(PortalSettings::DEFAULT_GAME_ID);
    }
    void TearDown() override {
        server().cancelAll();
        // A fresh transport closes the kept-alive connections, so the portal stops at once.
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        Base::TearDown();
    }

    static Server& server() { return Server::getInstance(); }
    static bool idle() { return !server().busy() && server().queued() == 0; }
    // Every request answered (chained ones too), then the safe point after it.
    void settle() {
        ASSERT_TRUE(online_test::pollUntil(idle));
        this->frames(1);
    }
    // Gone for good; the kept-alive connection is closed first, so it stops at once.
    void stopPortal() {
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        portal.server().stop();
    }

    // A session at the portal for a member, as a log-in leaves it ("" when refused).
    std::string portalLogin(const std::string& name, const std::string& password) {
        const std::optional<ServerEvent> in = loginAnswer(name, password);
        EXPECT_TRUE(in.has_value());
        if (!in || in->hasError() || !in->field("sid").is_string()) return "";
        return in->field("sid").get<std::string>();
    }
    // Signs the member in and makes the session the player's; a fatal failure
    // when the portal refuses.
    void signIn(const std::string& name, const std::string& password, std::string& sid) {
        const std::optional<ServerEvent> in = loginAnswer(name, password);
        ASSERT_TRUE(in.has_value());
        ASSERT_FALSE(in->hasError()) << in->errorText();
        sid = in->field("sid").get<std::string>();
        User::setSessionID(sid);
    }

    Portal portal;

private:
    static std::optional<ServerEvent> loginAnswer(const std::string& name, const std::string& password) {
        std::optional<ServerEvent> in;
        server().login(name, password, [&](const ServerEvent& e) { in = e; });
        online_test::pollUntil([&] { return in.has_value(); });
        return in;
    }
};

}  // namespace headless
