#pragma once
// A screen test signed in at the local portal as "bob", over real HTTP.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "LocalPortal.h"
#include "OnlineSupport.h"
#include "User.h"
#include "engine/core/Ref.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "server/PortalSettings.h"
#include "server/Server.h"

template <class Base>
class PortalSession : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        server().cancelAll();
        ASSERT_TRUE(server().setBaseUrl(portal.baseUrl()));
        server().init(PortalSettings::DEFAULT_GAME_ID);
        std::optional<ServerEvent> in;
        server().login("bob", "bob-pass", [&](const ServerEvent& e) { in = e; });
        ASSERT_TRUE(online_test::pollUntil([&] { return in.has_value(); }));
        ASSERT_FALSE(in->hasError()) << in->errorText();
        sid = in->field("sid").get<std::string>();
        User::setSessionID(sid);
        User::username = "bob";
        User::email = "bob@example.com";
    }
    void TearDown() override {
        server().cancelAll();
        // A fresh transport closes the kept-alive connections, so the portal stops at once.
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        Base::TearDown();
    }
    static Server& server() { return Server::getInstance(); }
    // Gone for good; the kept-alive connection is closed first, so it stops at once.
    void stopPortal() {
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        portal.server().stop();
    }
    // Every request answered, and the frame after it.
    void settle() {
        ASSERT_TRUE(online_test::pollUntil([] { return !server().busy() && server().queued() == 0; }));
        this->frames(1);
    }

    online_test::LocalPortal portal;
    std::string sid;
};
