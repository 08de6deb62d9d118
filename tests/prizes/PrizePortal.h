#pragma once
// The local portal in-process with a member who has a referrer and weekly
// prizes, and the portal client pointed at it over real HTTP.
#include <memory>
#include <optional>
#include <string>

#include "LocalPortal.h"
#include "PrizesFixture.h"
#include "support/PortalLink.h"

namespace prizes_test {

class PrizePortal : public online_test::LocalPortal {
public:
    PrizePortal() : LocalPortal(setup()) {}

private:
    static online_test::PortalSetup setup() {
        online_test::PortalSetup s;
        s.seed = R"({
          "members": [
            {"username": "bob", "email": "bob@example.com", "password": "bob-pass", "firstname": "Bob"},
            {"username": "alice", "email": "alice@example.com", "password": "alice-pass", "firstname": "Alice",
             "referrer": "bob", "prizeEntries": 2, "profile": "{\"gems\":10}"}
          ],
          "prizes": [
            {"member": "alice", "id": 8, "prize": "Robot", "type": "physical", "image": "/pictures/prize.png",
             "notified": 1},
            {"member": "alice", "id": 9, "prize": "300", "type": "gems"}
          ]
        })";
        return s;
    }
};

// A prize test signed in at the local portal as alice, profile not loaded yet.
class PortalPrizeTest : public headless::PortalLink<PrizeTest, PrizePortal> {
protected:
    void SetUp() override {
        PortalLink::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(signIn("alice", "alice-pass", sid));
    }
    // The prize test's own tear-down ends the portal's requests too.
    void TearDown() override { PrizeTest::TearDown(); }
    // Pictures too, not only the portal's replies.
    void settle() { PrizeTest::settle(); }
    // The member's profile, as the start-up loads it.
    void loadProfile() {
        std::optional<std::optional<std::string>> done;
        User::loadData(sid, [&](const std::optional<std::string>& error) { done = error; });
        settle();
        ASSERT_TRUE(done.has_value());
        ASSERT_FALSE(done->has_value()) << **done;
    }

    std::string sid;
};

}  // namespace prizes_test
