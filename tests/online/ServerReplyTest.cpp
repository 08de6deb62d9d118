// How replies end requests: non-JSON rules, one event each, the queue and
// per-caller delivery, failures and the timeout, and what reaches the log.
#include <functional>
#include <optional>
#include <utility>

#include "OnlineSupport.h"
#include "engine/app/Clock.h"
#include "engine/app/Timers.h"
#include "engine/core/Log.h"

using namespace online_test;

namespace {

// Sends requests through the portal's server object, lets a fake transport answer by rule, and
// checks the events that come out. A test sets its rules first with `on`, then makes its calls,
// then runs `frames`, since replies are delivered as frames pass. Most tests pass a completion
// that collects outcomes in a local vector, so the vector's size shows that a request ended
// exactly once. The server sends one request at a time, which is why the number of frames run
// matters wherever several are waiting.
struct NonJsonCase {
    // Only labels a failed check; the request itself is chosen by `send`.
    const char* op;
    std::function<void(Server&, Server::Done)> send;
    bool errorObject;  // else: a reply without data
};

// Pairs each operation with its rule for an unreadable reply: the first six must deliver an error
// object, the other seven an event with no data. A test that runs them all against one reply
// therefore makes 13 requests.
std::vector<NonJsonCase> nonJsonCases() {
    return {
        {"getdata", [](Server& s, Server::Done d) { s.getUserData("S", d); }, true},
        {"register", [](Server& s, Server::Done d) { s.registerUser("a", "b", "c", "d", "e", "", d); }, true},
        {"login", [](Server& s, Server::Done d) { s.login("a", "b", d); }, true},
        {"logout", [](Server& s, Server::Done d) { s.logout("S", d); }, true},
        {"savedata", [](Server& s, Server::Done d) { s.saveData("S", eng::Value::object(), d); }, true},
        {"purchase", [](Server& s, Server::Done d) { s.purchase("S", 3, d); }, true},
        {"getversion", [](Server& s, Server::Done d) { s.getVersion(d); }, false},
        {"set-device-data", [](Server& s, Server::Done d) { s.setDeviceData("S", "D", "1", "2", "h", d); }, false},
        {"checkreferrer", [](Server& s, Server::Done d) { s.checkReferrer("r", d); }, false},
        {"appstore-purchase", [](Server& s, Server::Done d) { s.appStorePurchase("S", "p", 1, 0, "", d); }, false},
        {"quick-reg", [](Server& s, Server::Done d) { s.registerDevice("D", "r", "", d); }, false},
        {"qvr-allowed", [](Server& s, Server::Done d) { s.checkUsername("u", d); }, false},
        {"referral", [](Server& s, Server::Done d) { s.checkReferrerWithIP(d); }, false},
    };
}

}  // namespace

// Whatever came back, the shape is the operation's rule, the text in `error`
// is ours (never the body: an error page may echo the password) and callers
// see a failure, so each screen shows its ordinary failure message.
TEST_F(FakePortalTest, UnreadableRepliesFollowEachOperationsRuleWithoutTheBody) {
    // The junk body carries an explicit length of 14 because it holds a zero byte; built from the
    // bare literal, the string would stop after four bytes and lose the text that must not leak.
    const struct {
        const char* name;
        int status;
        std::string body;
    } replies[] = {
        {"error page", 500, "<html>Internal error Password=hunter2</html>"},
        {"empty error page", 500, ""},
        {"JSON with an error status", 503, "{\"error\":\"hunter2\"}"},
        {"junk at 200", 200, std::string("\x89PNG\0\xff hunter2", 14)},
        {"empty at 200", 200, ""},
    };
    for (const auto& r : replies) {
        // The pattern is the same on every pass, so the loop relies on the newest rule being the
        // one that answers.
        fake->on("", "").reply(r.status, r.body);
        for (const auto& c : nonJsonCases()) {
            std::vector<Outcome> got;
            c.send(server(), into(got));
            frames();
            // Must be an ASSERT: with no outcome, the reads of `got[0]` below would run past the
            // end of the vector.
            ASSERT_EQ(got.size(), 1u) << r.name << ", " << c.op;
            EXPECT_EQ(got[0].type, ServerEvent::RECEIVED) << r.name << ", " << c.op;
            if (c.errorObject) {
                EXPECT_EQ(got[0].data, (eng::Value{{"error", ServerEvent::UNREADABLE}})) << r.name << ", " << c.op;
            } else {
                EXPECT_FALSE(got[0].hasData) << r.name << ", " << c.op;
                EXPECT_TRUE(got[0].data.is_null()) << r.name << ", " << c.op;
            }
        }
    }
    // In the loop above, this same kind of reply to a login had the type RECEIVED. A caller that
    // looked only at the type would take it for a success, so `isFailure` must hold for it as
    // well.
    fake->on("", "").reply(500, "<html>hunter2</html>");
    std::optional<ServerEvent> event;
    server().login("a", "b", [&](const ServerEvent& e) { event = e; });
    frames();
    ASSERT_TRUE(event);
    EXPECT_TRUE(event->isFailure());
    EXPECT_TRUE(event->isUnreadable());
}

// Every real reply is a few kilobytes: one over the limit is a failure,
// however well-formed, and its text goes nowhere.
TEST_F(FakePortalTest, AReplyOverTheLimitIsAFailure) {
    // The wrapper around the filler is 12 bytes, so this body is the limit plus 12. The next one
    // is the limit minus 88. Both are valid JSON, so size alone decides the outcome.
    std::string huge = "{\"error\":\"" + std::string(Server::MAX_REPLY_BYTES, 'x') + "\"}";
    std::string fits = "{\"error\":\"" + std::string(Server::MAX_REPLY_BYTES - 100, 'y') + "\"}";
    for (const auto& [body, failed] : {std::pair{huge, true}, std::pair{fits, false}}) {
        fake->on("", "").reply(200, body);
        std::vector<Outcome> got;
        server().login("a", "b", into(got));
        frames();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].type, failed ? ServerEvent::FAILED : ServerEvent::RECEIVED);
        EXPECT_EQ(fake->requests().back().request.maxReplyBytes, Server::MAX_REPLY_BYTES);
    }
}

// The last body, a null with spaces around it, is the delicate one: it must arrive with `hasData`
// true. For this operation an unreadable reply also gives null data, and only `hasData` tells the
// two apart.
TEST_F(FakePortalTest, JsonRepliesArriveUnchangedWhateverTheirKind) {
    for (const char* body : {"true", "0", "1.5", "\"yes\"", "{}", "[1,2]", "{\"error\":\"Nope\"}", " null "}) {
        fake->on("", "").reply(200, body);
        std::vector<Outcome> got;
        server().checkUsername("u", into(got));
        frames();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_TRUE(got[0].hasData) << body;
        EXPECT_EQ(got[0].data, eng::Value::parse(body)) << body;
    }
}

// Empty text, null and false all count as no error, while a number is turned into text, so 3 gives
// "3". A reply that is not an object has no error field to read, even an array holding the word
// "error".
TEST(ServerEventTest, ErrorTextOnlyFromANonEmptyError) {
    struct Case {
        const char* reply;
        const char* error;
    } cases[] = {{"{}", ""},
                 {"{\"error\":\"\"}", ""},
                 {"{\"error\":null}", ""},
                 {"{\"error\":false}", ""},
                 {"{\"error\":\"Bad password\"}", "Bad password"},
                 {"{\"error\":3}", "3"},
                 {"true", ""},
                 {"[\"error\"]", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ServerEvent::received(eng::Value::parse(c.reply)).errorText(), c.error) << c.reply;
    EXPECT_EQ(ServerEvent::failed().errorText(), "");
}

// All three requests share one vector, so the positions in it also prove that they end in the
// order sent. A failure has to release the queue just as a reply does, or the third request would
// never go out.
TEST_F(FakePortalTest, NetworkAndSecurityErrorsFailAndTheNextRequestStillGetsOneReply) {
    fake->on("GET", "/", {{"fginit2", "login"}}).fail(eng::HttpResult::networkError("refused"));
    fake->on("GET", "/", {{"fginit2", "logout"}}).fail(eng::HttpResult::securityError("certificate"));
    fake->on("GET", "/", {{"fginit2", "getversion"}}).reply(200, "{\"version\":\"1.5\"}");
    std::vector<Outcome> got;
    server().login("a", "b", into(got));
    server().logout("S", into(got));
    server().getVersion(into(got));
    frames(5);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, ServerEvent::FAILED);
    EXPECT_FALSE(got[0].hasData);
    EXPECT_EQ(got[1].type, ServerEvent::FAILED);
    EXPECT_EQ(got[2].type, ServerEvent::RECEIVED);
    EXPECT_EQ(got[2].data["version"], "1.5");
}

TEST_F(FakePortalTest, OneRequestAtATimeEachReplyToItsOwnCaller) {
    fake->on("GET", "/", {{"fginit2", "set-device-data"}}).reply(200, "{\"who\":\"device\"}").delayFrames(3);
    fake->on("POST", "/", {{"fginit2", "savedata"}}).reply(200, "{\"who\":\"save\"}");
    std::vector<Outcome> device, save;
    int broadcasts = 0;
    auto sub = server().on(ServerEvent::RECEIVED, [&] { ++broadcasts; });
    server().setDeviceData("S", "D", "1", "2", "h", into(device));
    server().saveData("S", eng::Value::object(), into(save));
    // `queued` counts only the requests still waiting: with two outstanding, one is in flight and
    // one is queued.
    EXPECT_TRUE(server().busy());
    EXPECT_EQ(server().queued(), 1u);
    EXPECT_EQ(fake->requests().size(), 1u);  // the save waits for the device report
    // The device reply is held back 3 frames, so 4 frames are enough to deliver it but not the
    // save's reply. One more frame brings that.
    frames(4);
    ASSERT_EQ(device.size(), 1u);
    EXPECT_EQ(device[0].data["who"], "device");
    EXPECT_TRUE(save.empty());
    frames(1);
    ASSERT_EQ(save.size(), 1u);
    EXPECT_EQ(save[0].data["who"], "save");
    EXPECT_EQ(broadcasts, 0);  // completions are private
    EXPECT_FALSE(server().busy());
}

// Comparing the whole list checks order and number together: an event raised twice, or raised
// under both types, would add an entry.
TEST_F(FakePortalTest, RequestsWithoutACompletionRaiseExactlyOneEventOnTheSingleton) {
    fake->on("GET", "/", {{"fginit2", "getversion"}}).reply(200, "{\"version\":\"2\"}");
    fake->on("GET", "/", {{"fginit2", "login"}}).fail(eng::HttpResult::networkError("down"));
    std::vector<std::string> seen;
    auto ok = server().on<ServerEvent>(
        ServerEvent::RECEIVED, [&](ServerEvent& e) { seen.push_back("ok " + eng::toText(e.field("version"))); });
    auto bad = server().on(ServerEvent::FAILED, [&] { seen.push_back("failed"); });
    server().login("a", "b");
    server().getVersion();
    frames(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed", "ok 2"}));
}

TEST_F(FakePortalTest, ARequestChainedFromAHandlerQueuesBehindWaitingOnes) {
    fake->on("", "").reply(200, "{}");
    std::vector<std::string> order;
    // The login is already waiting when this handler runs, so the logout sent from inside it joins
    // the queue behind the login instead of taking the slot that has just come free.
    server().getVersion([&](const ServerEvent&) {
        order.push_back("version");
        server().logout("S", [&](const ServerEvent&) { order.push_back("chained"); });
    });
    server().login("a", "b", [&](const ServerEvent&) { order.push_back("login"); });
    frames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"version", "login", "chained"}));
}

TEST_F(FakePortalTest, AnUnansweredRequestEndsByOurOwnTimeoutAsAFailure) {
    // The delay is far longer than the frames run here, so only the timer can end this request.
    fake->on("GET", "/", {{"fginit2", "getdata"}}).reply(200, "{}").delayFrames(1000000);
    fake->on("GET", "/", {{"fginit2", "getversion"}}).reply(200, "{\"version\":\"1.5\"}");
    std::vector<Outcome> data, version;
    server().getUserData("S", into(data));
    server().getVersion(into(version));
    // Read right after the calls and before any frame, so that the times below count from the
    // sending of the first request. `runDue` is given a time, so the test passes the limit without
    // waiting for it.
    const double start = eng::Clock::main().nowMs();
    frames(3);
    // One millisecond before the limit nothing may happen; one millisecond after it the failure
    // must be there.
    eng::Timers::main().runDue(start + Server::TIMEOUT_MS - 1);
    EXPECT_TRUE(data.empty());
    eng::Timers::main().runDue(start + Server::TIMEOUT_MS + 1);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].type, ServerEvent::FAILED);
    frames(2);  // the queued request goes out and ends normally
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0].data["version"], "1.5");
    EXPECT_EQ(data.size(), 1u);
    // The transport carries the same limit for the real network.
    EXPECT_EQ(fake->requests()[0].request.timeoutMs, Server::TIMEOUT_MS);
    // The second request has its reply by now, so running the timers far ahead must not add a late
    // failure to it.
    eng::Timers::main().runDue(start + 3 * Server::TIMEOUT_MS);
    EXPECT_EQ(version.size(), 1u);
}

// Covers both states at once, as the first request is in flight and the second still queued. Five
// frames outlast the 2-frame delay, so a reply that survived the cancelling would show up in
// `got`.
TEST_F(FakePortalTest, CancelAllEndsQuietly) {
    fake->on("", "").reply(200, "{}").delayFrames(2);
    std::vector<Outcome> got;
    server().getVersion(into(got));
    server().getVersion(into(got));
    server().cancelAll();
    frames(5);
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(server().busy());
}

TEST_F(FakePortalTest, HostileRepliesEndWithOneEvent) {
    // Nesting this deep, never closed, would exhaust the stack of a parser that recurses once per
    // bracket.
    std::string deep(100000, '[');
    std::string big(10 * 1024 * 1024, 'x');
    // The last two bodies are an object cut off after its key and bytes that are not valid UTF-8.
    for (const std::string& body : {deep, big, std::string("{\"a\":"), std::string("\xff\xfe")}) {
        fake->on("", "").reply(200, body);
        std::vector<Outcome> got;
        server().login("a", "b", into(got));
        frames();
        ASSERT_EQ(got.size(), 1u);
        // Too big for any reply: a failure; else unreadable, the body kept out.
        if (body.size() > Server::MAX_REPLY_BYTES) EXPECT_EQ(got[0].type, ServerEvent::FAILED);
        else EXPECT_EQ(got[0].data["error"], ServerEvent::UNREADABLE);
    }
}

TEST_F(FakePortalTest, NoAddressParameterPasswordOrSessionInTheLog) {
    std::vector<std::string> lines;
    // The sink is handed a view, so each line is stored as a string of its own.
    eng::setLogSink([&](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
    const std::string sid = "SESSION-0123456789", password = "hunter2-secret", user = "alice-user";
    // An error page that echoes the request, and a transport failure.
    fake->on("GET", "/", {{"fginit2", "login"}}).respond([](const eng::HttpRequest& r) {
        return eng::HttpResult::reply(500, "<p>bad request " + r.fullUrl() + "</p>");
    });
    fake->on("GET", "/", {{"fginit2", "getdata"}}).fail(eng::HttpResult::networkError("refused"));
    server().login(user, password, [](const ServerEvent&) {});
    server().getUserData(sid, [](const ServerEvent&) {});
    eng::Value f = {{"MembersProfile", "x"}};
    server().saveData(sid, f, [](const ServerEvent&) {});
    frames(5);
    // Comes before the checks because the sink refers to the local `lines`: an ASSERT that
    // returned early would otherwise leave it pointing at a destroyed vector.
    eng::setLogSink(nullptr);
    // With nothing logged, the search below would pass without checking anything.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        for (const std::string& secret : {sid, password, user, std::string("127.0.0.1"), std::string(kGameId)})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}
