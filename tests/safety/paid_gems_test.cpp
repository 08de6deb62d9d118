// Gems the store has sold are the player's from that moment: a game killed
// (kill -9) while the completed report is still out loses none of them, and
// the next starts give them exactly once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "HoldingPortal.h"
#include "SafetyFixture.h"
#include "display/Currency.h"
#include "engine/net/Http.h"

namespace {

constexpr std::uint32_t kTeaCup = 1000;

class PaidGemsKill : public safety::WholeGame {
protected:
    // In a child process: the member buys a tea cup and the store says yes;
    // the child writes its balance to `out` and waits to be killed.
    [[noreturn]] void buyThenWait(const std::string& frontUrl, const std::string& portalUrl, int out) {
        std::string answer = "failed";
        start(frontUrl, e2e::Launch{"android", safety::signedInAs(portalUrl, "bob", "bob-pass")});
        if (startedUp() && toMap() && ok(std::string("click ") + Currency::GEMS_SHOP)) {
            frames(2);
            const std::uint32_t before = User::gems;
            if (ok("click gemShopItem0") && until([&] { return User::gems == before + kTeaCup; }, 600)) {
                frames(10);  // the completed report goes out
                answer = std::to_string(User::gems);
            }
        }
        answer += "\n";
        (void)!::write(out, answer.data(), answer.size());
        for (;;) ::pause();
    }
    // The balance the member holds once a fresh start has settled.
    std::uint32_t gemsAfterAStart(const std::string& url) {
        start(url, e2e::Launch{"android", {}});
        EXPECT_TRUE(until([&] { return step() == Main::Step::Complete; })) << state().dump();
        frames(10);
        EXPECT_TRUE(online_test::pollUntil(
            [] { return !Server::getInstance().busy() && Server::getInstance().queued() == 0; }));
        frames(2);
        const std::uint32_t gems = User::gems;
        end();
        return gems;
    }
    // What the portal holds as the member's progression.
    double portalGems() {
        std::optional<ServerEvent> in;
        Server::getInstance().getUserData(*User::sessionID(), [&](const ServerEvent& e) { in = e; });
        EXPECT_TRUE(online_test::pollUntil([&] { return in.has_value(); }));
        if (!in) return -1;
        const eng::Value saved = eng::Value::parse(in->data.value("MembersProfile", ""), nullptr, false);
        return saved.is_object() && saved.contains("gems") ? eng::toNumber(saved["gems"]) : -1;
    }
};

TEST_F(PaidGemsKill, AKillWhileTheCompletedReportIsOutLosesNoGemAndCreditsOnce) {
    online_test::LocalPortal portal;
    safety::HoldingPortal front(portal.server().port(), safety::holdOp("appstore-purchase", "1"));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        buyThenWait(front.baseUrl(), portal.baseUrl(), pipeFds[1]);
    }
    ::close(pipeFds[1]);
    FILE* in = ::fdopen(pipeFds[0], "r");
    char line[64] = {};
    const bool answered = std::fgets(line, sizeof line, in) != nullptr;
    std::fclose(in);
    // Killed only once the completed report is held at the front, unanswered.
    for (int i = 0; i < 1000 && front.held() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(answered);
    ASSERT_STREQ(line, "1000\n") << "the child's purchase did not go through";
    ASSERT_EQ(front.held(), 1);
    front.release();

    // A new process on the same data folder: the portal never saw the gems,
    // the device gives them back and saves them there.
    EXPECT_EQ(gemsAfterAStart(front.baseUrl()), kTeaCup);
    EXPECT_EQ(portalGems(), kTeaCup);
    // And again: once home, they are not given a second time.
    EXPECT_EQ(gemsAfterAStart(front.baseUrl()), kTeaCup);
    EXPECT_EQ(portalGems(), kTeaCup);
}

}  // namespace
