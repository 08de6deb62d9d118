// Gems the store has sold are the player's from that moment: a game that
// dies while the completed report is still out (nothing of it runs again,
// only what it wrote stays) loses none of them, and the next starts give
// them exactly once.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "HoldingPortal.h"
#include "SafetyFixture.h"
#include "display/Currency.h"
#include "engine/net/Http.h"
#include "utils/Cookie.h"
#include "utils/PaidGems.h"

namespace {

constexpr std::uint32_t kTeaCup = 1000;

class PaidGemsKill : public safety::WholeGame {
protected:
    // The member buys a tea cup and the store says yes; true once the
    // completed report is out at the front, unanswered.
    bool buyUntilTheReportIsHeld(const std::string& frontUrl, const std::string& portalUrl,
                                 safety::HoldingPortal& front) {
        start(frontUrl, e2e::Launch{"android", safety::signedInAs(portalUrl, "bob", "bob-pass")});
        if (!startedUp() || !toMap() || !ok(std::string("click ") + Currency::GEMS_SHOP)) return false;
        frames(2);
        const std::uint32_t before = User::gems;
        if (!ok("click gemShopItem0")) return false;
        return until([&] { return User::gems == before + kTeaCup && front.held() == 1; }, 600);
    }
    // The process dies: nothing of it runs again, only what it wrote stays.
    void die() {
        end();
        Server::getInstance().cancelAll();
        online_test::forgetProfile();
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
    // The gems the portal holds for bob now, read as a fresh log-in would.
    static std::optional<double> gemsAtThePortal(const std::string& portalUrl) {
        Server& server = Server::getInstance();
        if (!server.setBaseUrl(portalUrl)) return std::nullopt;
        server.init(PortalSettings::DEFAULT_GAME_ID);
        std::optional<ServerEvent> in, data;
        server.login("bob", "bob-pass", [&](const ServerEvent& e) { in = e; });
        if (!online_test::pollUntil([&] { return in.has_value(); }) || in->hasError()) return std::nullopt;
        server.getUserData(in->field("sid").get<std::string>(), [&](const ServerEvent& e) { data = e; });
        if (!online_test::pollUntil([&] { return data.has_value(); }) || data->hasError()) return std::nullopt;
        const eng::Value& stored = data->field("MembersProfile");
        if (!stored.is_string()) return std::nullopt;
        const eng::Value progression = eng::Value::parse(stored.get<std::string>(), nullptr, false);
        if (!progression.is_object() || !progression.contains("gems") || !progression["gems"].is_number())
            return std::nullopt;
        return progression["gems"].get<double>();
    }
};

TEST_F(PaidGemsKill, AKillWhileTheCompletedReportIsOutLosesNoGemAndCreditsOnce) {
    online_test::LocalPortal portal;
    safety::HoldingPortal front(portal.server().port(), safety::holdOp("appstore-purchase", "1"));
    ASSERT_TRUE(buyUntilTheReportIsHeld(front.baseUrl(), portal.baseUrl(), front)) << state().dump();
    die();
    // Nothing of the purchase reached the portal but the pending report.
    const std::vector<std::string> seen = front.seen();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "savedata"), 0);
    front.release();

    // A new start on the same data folder: the portal never saw the gems,
    // the device still has them.
    EXPECT_EQ(gemsAfterAStart(front.baseUrl()), kTeaCup);
    // That start took them to the portal: another device signing in gets them.
    EXPECT_EQ(gemsAtThePortal(portal.baseUrl()), std::optional<double>(kTeaCup));
    EXPECT_EQ(Cookie::read(PaidGems::KEY).value_or(eng::Value()), eng::Value()) << "still kept apart";
    // And again: they are not given a second time.
    die();
    EXPECT_EQ(gemsAfterAStart(front.baseUrl()), kTeaCup);
    EXPECT_EQ(gemsAtThePortal(portal.baseUrl()), std::optional<double>(kTeaCup));
}

}  // namespace
