#pragma once
// The referral requests and the reward screen on a headless stage, against
// the local portal over real HTTP, with a guest over an in-memory store.
#include <string>
#include <vector>

#include "ReferralFixture.h"
#include "engine/services/Notices.h"
#include "support/HeadlessGame.h"
#include "support/PortalLink.h"

namespace referral {

// A guest's game on Android's doubles, before the portal comes in.
class RewardGame : public headless::HeadlessGame {
protected:
    void SetUp() override {
        headless::once(loadArt);
        // Home, which the reward screen leaves for, needs the levels.
        ASSERT_NO_FATAL_FAILURE(openGuest(forgetAll, fakeServices(eng::PlatformKind::Android)));
        popup().hide();
        openDriver();
    }
    void TearDown() override { endGuest(forgetAll); }
    // The services' notices are delivered before every frame.
    void beforeFrame() override { eng::Notices::pump(); }
};

class RewardTest : public headless::PortalLink<RewardGame, Portal> {
protected:
    explicit RewardTest(const std::string& byAddress = "") : PortalLink(byAddress) {}

    // Some progress of the guest on this device.
    static void playSomeLevels() {
        for (std::size_t i = 0; i < 8; ++i) Config::lvlUnlocked.set(i, 1);
        Config::lvlStars.set(0, 3);
        User::gems = 70;
    }
    // The quick registration as the start-up runs it, handing over the
    // message up now as its own; its completion's answers.
    std::vector<bool> registerByDevice(const std::string& referrer) {
        std::vector<bool> answers;
        Connection::registerByDevice(
            referrer, [&answers](bool found) { answers.push_back(found); }, popup().currentTicket());
        settle();
        return answers;
    }
};

}  // namespace referral
