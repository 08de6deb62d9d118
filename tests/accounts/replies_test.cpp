// Portal replies the local portal never sends: read defensively, each ends
// in a message the player can close, and nothing follows a bad one.
#include "AccountsFixture.h"
#include "engine/net/FakeHttp.h"
#include "states/Login.h"
#include "states/Register.h"

namespace accounts {
namespace {

// Each test scripts the replies on the fake transport, drives a real screen with open, setText and
// click, lets answer() deliver the replies, then checks both the message on screen and the
// requests the fake recorded.
class RepliesTest : public AccountsTest {
protected:
    // The fake goes in after the base set-up, so it is the transport in place when the test body
    // starts.
    void SetUp() override {
        AccountsTest::SetUp();
        eng::Http::setTransport(fake);
    }
    // Runs the fake's answers and the safe point after them.
    void answer() {
        // One round is not enough for a chain: the reply to "checkreferrer" can start a "register"
        // request, whose own reply then needs a later poll and frame.
        for (int i = 0; i < 5; ++i) {
            eng::Http::poll();
            frames(1);
        }
    }
    // Lists the "fginit2" values in the order the requests were recorded. Comparing the result
    // with a one-element list therefore also proves that no follow-up request went out.
    std::vector<std::string> operations() const {
        std::vector<std::string> ops;
        for (const auto& r : fake->requests())
            for (const auto& [k, v] : r.request.query)
                if (k == "fginit2") ops.push_back(v);
        return ops;
    }
    std::string queryValue(const std::string& op, const std::string& key) const {
        for (const auto& r : fake->requests()) {
            bool match = false;
            // Reset for each request so a value cannot carry over from another one. The match and
            // the value are gathered separately because the key may stand before or after
            // "fginit2" in the query.
            std::string value = "<none>";
            for (const auto& [k, v] : r.request.query) {
                if (k == "fginit2" && v == op) match = true;
                if (k == key) value = v;
            }
            if (match) return value;
        }
        return "<none>";
    }
    eng::Ref<eng::FakeHttp> fake = eng::make<eng::FakeHttp>();
};

TEST_F(RepliesTest, ALogInReplyWithoutAUsableSessionLoadsNoProfile) {
    // In turn: no session at all, a number where text is expected, an empty text, and JSON that is
    // not an object.
    for (const char* body : {R"({})", R"({"sid": 12})", R"({"sid": ""})", R"([1, 2])"}) {
        SCOPED_TRACE(body);
        // Without this, operations() would still list the "login" of the previous body and the
        // one-element comparison below would fail.
        fake->clearRecord();
        fake->on("GET", "/", {{"fginit2", "login"}}).reply(200, body);
        auto login = open<Login>();
        login->input("username")->setText("bob");
        login->input("password")->setText("pw");
        ASSERT_EQ(click("btnLoginLogin")["ok"], true);
        answer();
        EXPECT_EQ(message(), AccountScreen::CONNECTION_FAILED);
        EXPECT_FALSE(locked());
        EXPECT_EQ(operations(), std::vector<std::string>{"login"});
        EXPECT_FALSE(User::sessionID());
        EXPECT_EQ(stateNow(), "Login");
        popup().hide();
    }
}

TEST_F(RepliesTest, TheReferrerCheckGoesOnOnlyWithAMemberNumber) {
    const struct {
        const char* body;
        const char* refID;  // sent with "register", or none
    } cases[] = {
        {R"({"RefUsernameExists": 1, "RefID": 3})", "3"},
        {R"({"RefUsernameExists": "1", "RefID": "17"})", "17"},
        {R"({"RefUsernameExists": 1})", nullptr},
        {R"({"RefUsernameExists": 1, "RefID": "three"})", nullptr},
        {R"({"RefUsernameExists": 0, "RefID": 3})", nullptr},
        {R"(not json)", nullptr},
    };
    User::setReferralEmail("bob");
    fake->on("GET", "/", {{"fginit2", "register"}}).reply(200, R"({"error": "Stop here;RefID"})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        fake->clearRecord();
        fake->on("GET", "/", {{"fginit2", "checkreferrer"}}).reply(200, c.body);
        auto reg = open<Register>();
        for (const char* f : {"firstname", "lastname", "email", "password"}) reg->input(f)->setText("x");
        ASSERT_EQ(click("btnRegisterSubmit")["ok"], true);
        answer();
        EXPECT_EQ(queryValue("checkreferrer", "RefUsername"), "bob");
        if (c.refID) {
            EXPECT_EQ(queryValue("register", "RefID"), c.refID);
            EXPECT_EQ(message(), "Stop here");
        } else {
            EXPECT_EQ(operations(), std::vector<std::string>{"checkreferrer"});
            // A reply that is no JSON is no answer at all: the ordinary failure.
            EXPECT_EQ(message(),
                      std::string(c.body) == "not json" ? std::string(AccountScreen::CONNECTION_FAILED)
                                                        : std::string("Your Bonus Code is incorrect"));
        }
        EXPECT_FALSE(locked());
        popup().hide();
    }
}

TEST_F(RepliesTest, TheRegistrationSendsTheStoredSessionOnlyWhenThereIsOne) {
    fake->on("GET", "/", {{"fginit2", "checkreferrer"}}).reply(200, R"({"RefUsernameExists": 1, "RefID": 3})");
    fake->on("GET", "/", {{"fginit2", "register"}}).reply(200, R"({"error": "Stop here"})");
    User::setReferralEmail("bob");
    for (const char* sid : {"", "S-quick"}) {
        SCOPED_TRACE(sid);
        fake->clearRecord();
        // The empty string in the list stands for having no stored session and is turned into
        // nullopt; "S-quick" is stored as it is.
        User::setSessionID(*sid ? std::optional<std::string>(sid) : std::nullopt);
        auto reg = open<Register>();
        for (const char* f : {"firstname", "lastname", "email", "password"}) reg->input(f)->setText("x");
        ASSERT_EQ(click("btnRegisterSubmit")["ok"], true);
        answer();
        EXPECT_EQ(queryValue("register", "sid"), *sid ? sid : "<none>");
        popup().hide();
    }
}

}  // namespace
}  // namespace accounts
