#pragma once
// Shared set-up of the online tests: the portal client pointed at a fake
// transport, with helpers to run the main loop's async phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/FakeHttp.h"
#include "engine/net/Http.h"
#include "server/Server.h"

namespace online_test {

inline constexpr const char* kGameId = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kBase = "http://127.0.0.1:9";

// What one request ended with, as a caller saw it.
struct Outcome {
    std::string type;  // "onServerResponse" / "onServerFailed"
    bool hasData = false;
    eng::Value data;
};

class FakePortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Http::setTransport(fake);
        server().cancelAll();
        ASSERT_TRUE(server().setBaseUrl(kBase));
        server().init(kGameId);
    }
    void TearDown() override {
        server().cancelAll();
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
    }
    static Server& server() { return Server::getInstance(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng::Http::poll();
    }
    // A completion that records into `out`.
    static Server::Done into(std::vector<Outcome>& out) {
        return [&out](const ServerEvent& e) { out.push_back({e.type(), e.hasData(), e.data}); };
    }
    const eng::FakeHttp::Recorded& lastRequest() const { return fake->requests().back(); }

    eng::Ref<eng::FakeHttp> fake = eng::make<eng::FakeHttp>();
};

}  // namespace online_test
