// The gem shop's reports to the portal for a signed-in player: what the
// portal is told, in which order, and what each refusal leaves behind.
#include "GemShopSupport.h"

#include <map>

#include "LocalPortal.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/FakeHttp.h"
#include "server/Server.h"

using eng::PlatformKind;
using eng::PurchaseOutcome;
using store_test::GemShopTest;

namespace {

std::map<std::string, std::string> queryOf(const eng::HttpRequest& r) {
    std::map<std::string, std::string> q;
    // A key that occurs twice in the query keeps its last value.
    for (const auto& [k, v] : r.query) q[k] = v;
    return q;
}

// One report as the portal received it, with the gems held when it left.
struct Report {
    std::string status, hid;
    // Kept apart from hid so that a report without the parameter differs from one that sends it
    // empty.
    bool hasHid;
    std::uint32_t gemsThen;
};

}  // namespace

class GemShopReportTest : public GemShopTest {
protected:
    void SetUp() override {
        GemShopTest::SetUp();
        eng::Http::setTransport(fake);
        // The server object is shared by the tests in this process, so requests left from an
        // earlier one are dropped before it is set up again.
        server().cancelAll();
        ASSERT_TRUE(server().setBaseUrl(online_test::kBase));
        server().init(online_test::kGameId);
        User::setSessionID("s3ss10n");
        User::username = "bob";
        User::email = "bob@example.com";
        fake->on("GET", "", {{"fginit2", "appstore-purchase"}}).respond([this](const eng::HttpRequest& r) {
            auto q = queryOf(r);
            // The count guards the lookup: q["hid"] would insert an empty entry, and as braced
            // initialisers run left to right, the hasHid check after it would then be true for a
            // report that had no hid.
            reports.push_back({q["status"], q.count("hid") ? q["hid"] : "", q.count("hid") > 0, User::gems});
            auto it = replies.find(q["status"]);
            // Replies are chosen by the report's status: "0" for pending, "1" for completed, "2"
            // for cancelled. A status with no scripted reply gets hid 41, so a test scripts just
            // the step it wants to disturb.
            return it != replies.end() ? it->second : eng::HttpResult::reply(200, "{\"hid\": 41}");
        });
        fake->on("POST", "", {{"fginit2", "savedata"}}).respond([this](const eng::HttpRequest&) {
            ++saves;
            return eng::HttpResult::reply(200, "{\"PrizeEntries\": 0, \"MemberPoints\": 0}");
        });
    }
    void TearDown() override {
        server().cancelAll();
        // The fake's handlers capture this fixture, so the transport is replaced before the
        // fixture is destroyed, and after outstanding requests are cancelled.
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        GemShopTest::TearDown();
    }
    static Server& server() { return Server::getInstance(); }

    eng::Ref<eng::FakeHttp> fake = eng::make<eng::FakeHttp>();
    std::map<std::string, eng::HttpResult> replies;
    std::vector<Report> reports;
    int saves = 0;
};

// The first report can't carry a hid, because the portal hands it out in the reply. The second
// must repeat that 41, which ties both reports to one purchase. Comparing gemsThen, 0 and then
// 62500, shows that the credit falls between them.
TEST_F(GemShopReportTest, TheTreasurePackIsReportedPendingThenCompletedWithTheSameHid) {
    startOn(PlatformKind::Ios);
    openShop();
    buy(6);
    pump();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].status, "0");
    EXPECT_FALSE(reports[0].hasHid);
    EXPECT_EQ(reports[0].gemsThen, 0u);
    EXPECT_EQ(reports[1].status, "1");
    EXPECT_EQ(reports[1].hid, "41");
    EXPECT_EQ(reports[1].gemsThen, 62500u);  // credited before the completed report
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(User::gems, 62500u);
    EXPECT_EQ(message(), "Congratulations!\nPurchase Completed!");
}

TEST_F(GemShopReportTest, ACancelInTheStoreIsReportedWithThePendingHid) {
    startOn(PlatformKind::Ios);
    ios().setNextOutcome("com.brenholt.Nimbrax.nmx_2000_gems", PurchaseOutcome::Cancel);
    // The hid is a JSON string here and a number in the default reply, so both forms have to be
    // understood.
    replies["0"] = eng::HttpResult::reply(200, "{\"hid\": \"77\"}");
    openShop();
    buy(1);
    pump();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].status, "2");
    EXPECT_EQ(reports[1].hid, "77");
    EXPECT_EQ(User::gems, 0u);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(message(), "Error:\nYour purchase has\nbeen cancelled");
}

// Covers four ways to end up without a purchase id: an error field, valid JSON lacking a hid, a
// body that isn't JSON, and a network failure. They must all look the same to the player.
TEST_F(GemShopReportTest, APendingReportThatGoesWrongBuysNothingAndReleasesTheScreen) {
    const std::pair<const char*, eng::HttpResult> cases[] = {
        {"refused", eng::HttpResult::reply(200, "{\"error\": \"Invalid session\"}")},
        {"no purchase id", eng::HttpResult::reply(200, "{\"result\": \"ok\"}")},
        {"not JSON", eng::HttpResult::reply(200, "<html>")},
        {"no answer", eng::HttpResult::networkError("down")},
    };
    startOn(PlatformKind::Ios);
    for (const auto& [what, reply] : cases) {
        SCOPED_TRACE(what);
        replies["0"] = reply;
        openShop();
        buy(0);
        pump();
        EXPECT_EQ(message(), "Error :\nPlease, try again later");
        EXPECT_FALSE(popup().isLocked());
        // An empty purchase list shows that the store isn't asked for money until the portal has
        // issued an id.
        EXPECT_TRUE(ios().purchases.empty());
        EXPECT_EQ(User::gems, 0u);
        // The popup and shop are cleared by hand because the cases share one fixture, and openShop
        // adds a new screen each time.
        popup().hide();
        shop->removeFromParent(true);
        shop.reset();
    }
}

// The store has sold the pack: a refused or lost completed report must not
// lose the gems, nor tell the player to buy again.
TEST_F(GemShopReportTest, ACompletedReportThatGoesWrongStillSavesTheGems) {
    for (auto reply : {eng::HttpResult::reply(200, "{\"error\": \"This purchase is already finished\"}"),
                       eng::HttpResult::networkError("down")}) {
        // Both counters restart for each reply, and startOn makes fresh doubles, so the second
        // round can't pass on the first round's gems or save.
        saves = 0;
        User::gems = 0;
        startOn(PlatformKind::Android);
        // Just the completed report is disturbed; the pending one still gets the default hid, so
        // the purchase reaches the store.
        replies["1"] = reply;
        openShop();
        buy(0);
        pump();
        EXPECT_EQ(User::gems, 1000u);
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(storedGems(), 1000);
        EXPECT_EQ(message(), "Congratulations!\nPurchase Completed!");
        popup().hide();
        shop->removeFromParent(true);
        shop.reset();
    }
}

// Against the local portal over real HTTP: the purchase ends completed there.
class GemShopPortalTest : public GemShopTest {
protected:
    void TearDown() override {
        // Requests are cancelled while the portal member is still alive, since members are
        // destroyed after TearDown.
        Server::getInstance().cancelAll();
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        GemShopTest::TearDown();
    }
    online_test::LocalPortal portal;
};

TEST_F(GemShopPortalTest, ThePortalRecordsTheCompletedPurchase) {
    Server& server = Server::getInstance();
    eng::Http::setTransport(eng::make<eng::CurlTransport>());
    server.cancelAll();
    ASSERT_TRUE(server.setBaseUrl(portal.baseUrl()));
    server.init(PortalSettings::DEFAULT_GAME_ID);
    std::optional<ServerEvent> in;
    server.login("bob", "bob-pass", [&](const ServerEvent& e) { in = e; });
    // The login answer arrives through polling. The callback writes to a local variable by
    // reference, so the test waits here until it has a value.
    ASSERT_TRUE(online_test::pollUntil([&] { return in.has_value(); }));
    ASSERT_FALSE(in->hasError()) << in->errorText();
    // The session must be set before the purchase, as it is what makes this player signed in
    // rather than a guest.
    User::setSessionID(in->field("sid").get<std::string>());
    User::username = "bob";
    User::email = "bob@example.com";

    startOn(PlatformKind::Android);
    openShop();
    buy(3);
    // Real replies take time, so each round waits until the server has nothing running or queued,
    // then pumps five times to let the shop act on the answer and perhaps send its next report.
    // The loop ends early on the success message and gives up after 20 rounds, leaving the check
    // below to fail.
    for (int i = 0; i < 20 && message() != "Congratulations!\nPurchase Completed!"; ++i) {
        online_test::pollUntil([&] { return !server.busy() && server.queued() == 0; });
        pump(5);
    }
    EXPECT_EQ(message(), "Congratulations!\nPurchase Completed!");
    EXPECT_EQ(User::gems, 11000u);
    ASSERT_TRUE(shop->purchase());
    const std::string hid = shop->purchase()->hid();
    ASSERT_FALSE(hid.empty());
    // The hid is text on the game's side and a number in the portal's store. Status 1 is the same
    // completed value that the shop sends in its report.
    EXPECT_EQ(portal.server().store().purchaseStatus(std::stoll(hid)), 1);
}
