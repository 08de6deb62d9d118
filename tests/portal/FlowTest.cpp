// What the game does with the portal, end to end over HTTP: accounts,
// saves, prizes, purchases and the device registration, across restarts.
#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "PortalFixture.h"
#include "portal/Log.h"

namespace portal_test {
namespace {

class FlowTest : public PortalTest {
protected:
    // The reply is returned unchecked, so tests use this both to read a profile and to see that a
    // dead session gets an error object.
    json getData(const std::string& sid) {
        return portal_->get({{"sid", sid}, {"fginit2", "getdata"}, {"GameID", kGameId}});
    }
    // The operation and session travel in the query and only the saved fields in the body, because
    // the portal refuses savedata sent as a GET.
    json save(const std::string& sid, const Pairs& form) {
        return portal_->post({{"fginit2", "savedata"}, {"sid", sid}, {"GameID", kGameId}}, form);
    }
    // With a guest's session id the portal completes that guest's account instead of opening a new
    // one. An empty id is left out of the query altogether, not sent as an empty parameter.
    json registerMember(const std::string& email, const std::string& password, const std::string& sid = "") {
        Pairs q = {{"fginit2", "register"}, {"GameID", kGameId}, {"RefID", "1"},        {"Email", email},
                   {"Firstname", "Dana"},   {"Lastname", "Lee"}, {"Password", password}};
        if (!sid.empty()) q.push_back({"sid", sid});
        return portal_->get(q);
    }
    json quickRegister(const std::string& device, const std::string& referrer) {
        return portal_->get({{"fginit2", "register"},
                             {"RegType", "quick-reg"},
                             {"RefID", referrer},
                             {"DeviceID", device},
                             {"GameID", kGameId},
                             {"Firstname", "Gus"}});
    }
};

TEST_F(FlowTest, RegisterLoginSaveGetDataLogout) {
    // The characters &, =, + and % have a meaning in a query string, and the space and é need
    // escaping. The login below succeeds only if registration and login decode them to the same
    // password.
    const std::string password = "p&ss=w+rd %é";
    json reg = registerMember("dana@example.com", password);
    ASSERT_TRUE(reg.contains("sid")) << reg.dump();

    std::string sid = login("dana@example.com", password);
    ASSERT_FALSE(sid.empty());
    EXPECT_NE(sid, reg["sid"]);  // every session id is new

    // The profile is compared as text further down, so the portal has to hand back the same
    // characters; parsing and rewriting the JSON with another key order would fail.
    const std::string progression = R"({"lvlUnlocked":[1,1,1,1],"lives":2,"gems":150,"nbUnlockLevel":4})";
    json saved = save(sid, {{"MembersProfile", progression}, {"ChargeForGame", "0"}});
    EXPECT_EQ(saved, json({{"PrizeEntries", 0}, {"MemberPoints", 5}}));

    json data = getData(sid);
    EXPECT_EQ(data["MembersProfile"], progression);
    EXPECT_EQ(data["MembersEmail"], "dana@example.com");
    EXPECT_EQ(data["MembersFirstName"], "Dana");
    // The user name comes from the part of the e-mail before the @ sign.
    EXPECT_EQ(data["Username"], "dana");
    EXPECT_EQ(data["ReferrersName"], "Bob");
    EXPECT_EQ(data["MemberPoints"], 5);  // a completed registration's balance

    EXPECT_EQ(portal_->get({{"fginit2", "logout"}, {"sid", sid}, {"GameID", kGameId}}), json({{"result", "ok"}}));
    // Logging out ends the session for each later use: both reading the data and a second logout
    // are refused with the same error.
    EXPECT_EQ(getData(sid), json({{"error", "Invalid session"}}));
    EXPECT_EQ(portal_->get({{"fginit2", "logout"}, {"sid", sid}, {"GameID", kGameId}}),
              json({{"error", "Invalid session"}}));
    // The user name the portal chose logs in as well as the e-mail.
    EXPECT_FALSE(login("dana", password).empty());
}

TEST_F(FlowTest, AccountsAndSessionsSurviveARestart) {
    std::string sid = aliceSid();
    // Alice is seeded with 12 points, so spending 2 leaves the 10 expected after the restart.
    // Seeding that reset existing members would bring back 12.
    save(sid, {{"MembersProfile", R"({"gems":7})"}, {"SpentPoints", "2"}});
    json reg = registerMember("erin@example.com", "erin-pass");
    restart();  // same database file, new port, seed applied again
    json data = getData(sid);
    EXPECT_EQ(data["MembersProfile"], R"({"gems":7})");
    EXPECT_EQ(data["MemberPoints"], 10);
    EXPECT_EQ(data["RecentWeeklyPrizes"].size(), 2u);  // the seed adds nothing twice
    // Picture addresses must carry the port the server has now. One stored before the restart
    // would still hold the old port.
    EXPECT_NE(data["ProfileImage338x338"].get<std::string>().find(std::to_string(portal_->port())), std::string::npos);
    EXPECT_FALSE(login("erin@example.com", "erin-pass").empty());
    // This session was opened by the registration before the restart, so sessions have to be read
    // back from the database too.
    EXPECT_EQ(getData(reg["sid"])["Username"], "erin");
}

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(FlowTest, PasswordsAndSessionsAreNeverKeptOrLoggedInTheClear) {
    std::vector<std::string> lines;
    std::mutex linesMutex;
    // The sink can be called from the server's threads, hence the lock. It captures local
    // variables by reference, so it must be removed before this test returns.
    portal::setLogSink([&](std::string_view line) {
        std::lock_guard lock(linesMutex);
        lines.emplace_back(line);
    });
    const std::string password = "Unmistakable-Passphrase-4711";
    json reg = registerMember("fay@example.com", password);
    std::string sid = login("fay@example.com", password);
    // A refused login is logged on its own path. The wrong password contains the right one, so the
    // search for the password below also catches a logged wrong attempt.
    portal_->get(
        {{"fginit2", "login"}, {"GameID", kGameId}, {"Username", "fay@example.com"}, {"Password", password + "x"}});
    // The server has to be gone before the sink is removed and lines is read without the lock;
    // after that no request can add a line.
    portal_.reset();  // closes the database, so everything is on disk
    portal::setLogSink(nullptr);

    std::string files;
    // The prefix also takes in the side files SQLite may keep next to the database, where recently
    // written pages can sit.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.file("")))
        if (entry.path().filename().string().starts_with("portal.sqlite")) files += readAll(entry.path());
    ASSERT_NE(files.find("fay@example.com"), std::string::npos);  // the data is there...
    EXPECT_EQ(files.find(password), std::string::npos);           // ...the secrets are not
    EXPECT_EQ(files.find(sid), std::string::npos);
    EXPECT_NE(files.find("pbkdf2-sha256$"), std::string::npos);

    // With no lines at all the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(password), std::string::npos) << line;
        EXPECT_EQ(line.find(sid), std::string::npos) << line;
        // Registration opened a session of its own, with a different id from the login's, so it is
        // searched for separately.
        EXPECT_EQ(line.find(reg.value("sid", "?")), std::string::npos) << line;
        EXPECT_EQ(line.find("fay@"), std::string::npos) << line;
    }
}

TEST_F(FlowTest, PrizeStarsBecomeEntriesForRegisteredMembersOnly) {
    std::string sid = aliceSid();  // two entries seeded this week
    // Each pair holds the stars sent and the entries expected afterwards. The numbers fit one
    // entry per three stars with the remainder carried over: totals of 2, 4, 7, 7 and 8 stars add
    // 0, 1, 2, 2 and 2 to the two seeded entries.
    const std::vector<std::pair<const char*, int>> stars = {{"2", 2}, {"2", 3}, {"3", 4}, {"0", 4}, {"1", 4}};
    for (const auto& [won, entries] : stars)
        EXPECT_EQ(save(sid, {{"PrizeStars", won}, {"PrizeStarsLevel", "1"}})["PrizeEntries"], entries) << won;

    json guest = quickRegister("StarGuest1", "bob");
    // Three stars would earn a member an entry; the guest's save is accepted but yields none.
    EXPECT_EQ(save(guest["sid"], {{"PrizeStars", "3"}})["PrizeEntries"], 0);
}

TEST_F(FlowTest, ShownPrizesAreMarkedOnlyForTheirOwner) {
    std::string sid = aliceSid();
    std::string bob = login("bob", "bob-pass");
    save(bob, {{"RecentWeeklyPrizesReceived", "7"}});  // not bob's prize
    EXPECT_EQ(getData(sid)["RecentWeeklyPrizes"][0]["notified"], 0);
    // An empty list is valid and marks nothing.
    save(sid, {{"RecentWeeklyPrizesReceived", ""}});
    EXPECT_EQ(getData(sid)["RecentWeeklyPrizes"][0]["notified"], 0);
    save(sid, {{"RecentWeeklyPrizesReceived", "8,7"}});
    json prizes = getData(sid)["RecentWeeklyPrizes"];
    EXPECT_EQ(prizes[0]["notified"], 1);
    EXPECT_EQ(prizes[1]["notified"], 1);
}

TEST_F(FlowTest, PurchaseStartsThenFinishesOnce) {
    std::string sid = aliceSid();
    // Status 0 opens a purchase and returns its hid; 1 or 2 finishes the one named by hid. The
    // parameter is left out when empty, as on the opening call.
    auto purchase = [&](const std::string& who, const char* status, const std::string& hid) {
        Pairs q = {{"fginit2", "appstore-purchase"}, {"sid", who},      {"GameID", kGameId},
                   {"product", "gems_pack_2"},       {"price", "4.99"}, {"status", status}};
        if (!hid.empty()) q.push_back({"hid", hid});
        return portal_->get(q);
    };
    std::string hid = purchase(sid, "0", "")["hid"];
    ASSERT_FALSE(hid.empty());
    // Bob gets the same answer as for an hid that does not exist, so the reply does not tell him
    // that the purchase is there.
    EXPECT_EQ(purchase(login("bob", "bob-pass"), "1", hid), json({{"error", "Unknown purchase"}}));
    EXPECT_EQ(purchase(sid, "1", hid), json({{"hid", hid}, {"status", 1}}));
    EXPECT_EQ(purchase(sid, "1", hid), json({{"hid", hid}, {"status", 1}}));  // a retry is harmless
    // Repeating the final status is accepted, but changing it is not. The store is read afterwards
    // to show that the refused 2 left the 1 in place.
    EXPECT_EQ(purchase(sid, "2", hid), json({{"error", "This purchase is already finished"}}));
    EXPECT_EQ(portal_->server().store().purchaseStatus(std::stoll(hid)), 1);
}

TEST_F(FlowTest, DeviceRegistrationTiesAGuestToItsReferrer) {
    const std::string device = "Dev0123456789abcdefABCDEF0123456";
    json first = quickRegister(device, "bob@example.com");
    ASSERT_TRUE(first.contains("sid")) << first.dump();
    json guest = getData(first["sid"]);
    EXPECT_EQ(guest["MembersEmail"], "");
    EXPECT_EQ(guest["MembersFirstName"], "Gus");
    EXPECT_EQ(guest["ReferrersName"], "Bob");
    EXPECT_EQ(guest["FreeUserProfileImage338x338"], "");  // a guest has no portrait of its own
    EXPECT_NE(guest["ProfileImage338x338"], "");

    // The same device again: the same guest, under a new session.
    json again = quickRegister(device, "alice");
    // The second call names another referrer, which is ignored: the device id finds the existing
    // guest, and the referrer from the first call stays.
    EXPECT_EQ(getData(again["sid"])["mid"], guest["mid"]);
    EXPECT_EQ(getData(again["sid"])["ReferrersName"], "Bob");

    // Completing the guest's registration keeps the member and ends the
    // guest session; the device then no longer opens the account.
    json full = registerMember("gus@example.com", "gus-pass", again["sid"]);
    ASSERT_TRUE(full.contains("sid")) << full.dump();
    EXPECT_EQ(getData(full["sid"])["mid"], guest["mid"]);
    EXPECT_EQ(getData(again["sid"]), json({{"error", "Invalid session"}}));
    EXPECT_EQ(quickRegister(device, "bob"),
              json({{"error", "This device belongs to a registered member, please log in"}}));
    // A session of a full member cannot be used to register again. The part after the semicolon
    // names the parameter the error belongs to.
    EXPECT_EQ(registerMember("gus2@example.com", "x", full["sid"]),
              json({{"error", "This account is already registered;sid"}}));
}

TEST_F(FlowTest, ConcurrentSpendingNeverOverdraws) {
    std::string sid = login("bob", "bob-pass");  // 40 points
    // 80 requests of one point each compete for 40 points, so exactly half must be refused. If the
    // balance were checked and reduced in separate steps, two threads could both spend the last
    // point.
    constexpr int kThreads = 8, kEach = 10;
    std::atomic<int> accepted{0}, refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            // Each thread has its own client and so its own connection, which lets the requests
            // overlap at the server.
            httplib::Client client("127.0.0.1", portal_->port());
            for (int i = 0; i < kEach; ++i) {
                auto res =
                    client.Post(("/?" + query({{"fginit2", "savedata"}, {"sid", sid}, {"GameID", kGameId}})).c_str(),
                                "SpentPoints=1", "application/x-www-form-urlencoded");
                json reply = res ? json::parse(res->body, nullptr, false) : json();
                if (reply.contains("MemberPoints")) ++accepted;
                else if (reply.value("error", "") == "Not enough social points") ++refused;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(accepted, 40);
    // An answer of another kind, such as a database error, is in neither count, so the two exact
    // totals also show that each request got one of the two expected replies.
    EXPECT_EQ(refused, kThreads * kEach - 40);
    EXPECT_EQ(getData(sid)["MemberPoints"], 0);
}

TEST(PortalServer, StopsRightAfterStarting) {
    TempDir dir;
    for (int i = 0; i < 5; ++i) {
        // Port 0 lets the system choose a free one, and start returns a positive number on
        // success. The server is destroyed at the end of each round, with no request made, and the
        // next round opens the same database file.
        portal::PortalServer server(Portal::config(dir.file("quick.sqlite")));
        EXPECT_GT(server.start(0), 0);
    }  // each destructor must return
}

TEST_F(FlowTest, DeviceReportsAreRecorded) {
    std::string sid = aliceSid();
    json reply = portal_->get({{"fginit2", "set-device-data"},
                               {"sid", sid},
                               {"GameID", kGameId},
                               {"DeviceID", "abc123"},
                               {"OS", "1"},
                               {"Form", "2"},
                               {"Hardware", "iPad OS 17"}});
    EXPECT_EQ(reply, json({{"result", "ok"}}));
    // The reply alone would not show that anything was written, so the number of stored reports is
    // read from the store.
    EXPECT_EQ(portal_->server().store().deviceReportCount(), 1);
}

}  // namespace
}  // namespace portal_test
