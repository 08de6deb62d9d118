// The client against the local portal over real HTTP.
#include <gtest/gtest.h>

#include "LocalPortal.h"
#include "engine/net/CurlTransport.h"

using namespace online_test;

namespace {

class PortalFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        // Server is a singleton, so requests left by an earlier test are dropped before the client
        // is pointed at this test's portal.
        server().cancelAll();
        ASSERT_TRUE(server().setBaseUrl(portal.baseUrl()));
        server().init(PortalSettings::DEFAULT_GAME_ID);
    }
    // Runs while `portal` is still alive, so no request is left pending against a server that is
    // being destroyed.
    void TearDown() override { server().cancelAll(); }
    static Server& server() { return Server::getInstance(); }

    // Sends through `send` and waits for its one event.
    template <class Send>
    ServerEvent call(Send send) {
        std::optional<ServerEvent> got;
        int count = 0;
        send([&](const ServerEvent& e) {
            got = e;
            ++count;
        });
        // Polling stops after a bounded number of rounds. If nothing arrived, the fallback
        // returned below is a failed event, so the caller's checks fail rather than read an empty
        // optional.
        EXPECT_TRUE(pollUntil([&] { return got.has_value(); }));
        EXPECT_EQ(count, 1);
        return got.value_or(ServerEvent::failed());
    }

    LocalPortal portal;
};

}  // namespace

TEST_F(PortalFlowTest, RegisterLoginSaveLoadLogout) {
    const std::string email = "zoe+test@example.com";
    // Holds characters with a meaning in form encoding, plus UTF-8 bytes. Sent unescaped, this
    // password would be cut to "p" at the ampersand; the plus in the email would likewise turn
    // into a space.
    const std::string password = "p&ss=w+rd% \xC3\xA9t\xC3\xA9";
    const std::string profile = R"({"lvlUnlocked":[1,1,1,1],"gems":25,"nbUnlockLevel":4})";

    // Bob comes from the default seed; the id found here is what the registration below passes as
    // its referrer.
    ServerEvent ref = call([&](auto d) { server().checkReferrer("bob", d); });
    ASSERT_EQ(eng::toInt32(ref.field("RefUsernameExists")), 1);
    const std::string refId = eng::toText(ref.field("RefID"));

    ServerEvent reg =
        call([&](auto d) { server().registerUser("Zo\xC3\xAB", "O'Neil & Co", email, password, refId, "", d); });
    ASSERT_FALSE(reg.hasError()) << reg.errorText();
    ASSERT_TRUE(reg.field("sid").is_string());

    ServerEvent in = call([&](auto d) { server().login(email, password, d); });
    ASSERT_FALSE(in.hasError()) << in.errorText();
    // The session used from here on is the one from login, not the one that registration returned.
    const std::string sid = in.field("sid").get<std::string>();

    eng::Value form = {{"MembersProfile", profile}, {"ChargeForGame", "0"}};
    ServerEvent saved = call([&](auto d) { server().saveData(sid, form, d); });
    ASSERT_FALSE(saved.hasError()) << saved.errorText();

    ServerEvent data = call([&](auto d) { server().getUserData(sid, d); });
    ASSERT_FALSE(data.hasError()) << data.errorText();
    // The profile must come back as the same text that was saved, not as a parsed object.
    EXPECT_EQ(data.field("MembersProfile"), profile);
    EXPECT_EQ(data.field("MembersEmail"), email);
    EXPECT_EQ(data.field("MembersFirstName"), "Zo\xC3\xAB");

    ServerEvent out = call([&](auto d) { server().logout(sid, d); });
    EXPECT_FALSE(out.hasError()) << out.errorText();
    ServerEvent after = call([&](auto d) { server().getUserData(sid, d); });
    EXPECT_TRUE(after.hasError());  // the session is gone
}

TEST_F(PortalFlowTest, RefusalsAndWrongPasswordsComeBackAsErrorTexts) {
    ServerEvent bad = call([&](auto d) { server().login("bob", "wrong&pass", d); });
    EXPECT_TRUE(bad.hasError());
    // The right password works straight after a wrong one, so the refusal above was about the
    // password alone.
    ServerEvent good = call([&](auto d) { server().login("bob", "bob-pass", d); });
    EXPECT_FALSE(good.hasError());
}

TEST_F(PortalFlowTest, AnotherGameIdIsRefused) {
    // Replaces the id given in SetUp. The name and password below are correct, so only the game id
    // can cause the refusal; the next test's SetUp sets the default again.
    server().init("ffffffffffffffffffffffffffffffff");
    ServerEvent e = call([&](auto d) { server().login("bob", "bob-pass", d); });
    EXPECT_TRUE(e.hasError());
}

TEST_F(PortalFlowTest, APortalThatIsGoneFailsOnce) {
    std::string url = portal.baseUrl();
    // Nothing listens on the port any more, so this ends as a transport failure, which isFailure()
    // tells, rather than as an error text from the portal. The fixture's destructor will stop the
    // server a second time.
    portal.server().stop();
    ServerEvent e = call([&](auto d) { server().getVersion(d); });
    EXPECT_TRUE(e.isFailure());
}
