/*
 * Runs the real CurlTransport behind the static Http queue against small servers on this machine,
 * checking encoding, error kinds, timeouts, cancels, redirects, file access and logging. Most
 * tests go through fetch(), which sends one request and polls until nothing is in flight. Server
 * handlers run on threads of their own while completions are delivered as the test polls, so flags
 * and counters that both sides touch are atomic. Teardown has an order: free a hanging handler,
 * drain the queue, then replace the transport.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "HttpTestServer.h"
#include "engine/core/Log.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"

using eng::Http;
using eng::HttpRequest;
using eng::HttpResult;
using Kind = eng::HttpResult::Kind;

namespace {

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Http::setTransport(eng::make<eng::CurlTransport>());
        srv.server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // The target is returned as it came over the wire, still encoded, so tests can compare
            // the exact escapes.
            res.set_content(req.target, "text/plain");
        });
        srv.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Content type and body are joined with a bar so that one string shows both.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        srv.server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/html");
        });
        srv.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10u << 20, 'x'), "application/octet-stream");
        });
        srv.server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // Waits at most 500 steps of 10 ms, about five seconds, and leaves early once release
            // is set, so the server is not held up after the test.
            for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        srv.start();
    }
    void TearDown() override {
        // Set before draining, so that a handler still in its loop can finish.
        release = true;
        drain();
        Http::setTransport(eng::make<eng::CurlTransport>());  // closes cached connections
    }

    // Runs frames until every request has completed.
    void drain() {
        // The bound of 2000 frames, 5 ms apart, gives a request at least ten seconds; after that
        // the loop gives up, and the caller's expectations fail instead of the test hanging.
        for (int frame = 0; frame < 2000 && Http::inFlight() > 0; ++frame) {
            Http::poll(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Sends one request and returns its result. The callback writes to a local by reference, which
    // works because drain() runs before the function returns. A second completion is reported as a
    // failure; if none came, the expectation fails and a default result is returned.
    HttpResult fetch(HttpRequest request) {
        std::optional<HttpResult> got;
        Http::send(std::move(request), [&](const HttpResult& r) {
            EXPECT_FALSE(got.has_value()) << "second completion";
            got = r;
        });
        drain();
        EXPECT_TRUE(got.has_value());
        return got.value_or(HttpResult{});
    }

    LocalHttpServer srv;
    std::atomic<bool> release{false};
};

}  // namespace

TEST_F(HttpTest, GetSendsTheQueryInOrderAndEncoded) {
    // Separators inside a value must not split it: a&b=c becomes a%26b%3Dc. The two UTF-8 bytes of
    // the accented letter become %C3%A9, a space becomes %20 and a real plus %2B.
    auto r = fetch(HttpRequest::get(srv.url("/echo"),
                                    {{"fginit2", "login"}, {"name", "a&b=c"}, {"e", "\xC3\xA9"}, {"s", "x y+z"}}));
    ASSERT_EQ(r.kind, Kind::Reply);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "/echo?fginit2=login&name=a%26b%3Dc&e=%C3%A9&s=x%20y%2Bz");
}

TEST_F(HttpTest, PostSendsAFormOrARawBody) {
    // In a form body a space is written as a plus, unlike the %20 of a query, so a real plus has
    // to be sent as %2B to stay distinct.
    auto form = fetch(HttpRequest::postForm(srv.url("/echo"), {{"user", "x y+z"}, {"pw", "a&b"}}));
    EXPECT_EQ(form.body, "application/x-www-form-urlencoded|user=x+y%2Bz&pw=a%26b");

    HttpRequest raw;
    raw.method = HttpRequest::Method::Post;
    raw.url = srv.url("/echo");
    raw.body = "{\"a\":1}";
    raw.contentType = "application/json";
    EXPECT_EQ(fetch(raw).body, "application/json|{\"a\":1}");
}

TEST_F(HttpTest, CompletionNeverComesInsideSend) {
    int calls = 0;
    // One address for the server, one with a refused scheme and one relative file. Even a request
    // that could be turned down at once has to wait for a poll, so callers may finish their own
    // bookkeeping after send.
    for (const std::string& url : {srv.url("/echo"), std::string("ftp://x/y"), std::string("missing.xml")}) {
        Http::send(HttpRequest::get(url), [&](const HttpResult&) { ++calls; });
        EXPECT_EQ(calls, 0) << url;
    }
    drain();
    EXPECT_EQ(calls, 3);
}

TEST_F(HttpTest, EveryFailureEndsInOneResultWithinItsTimeout) {
    RawServer garbage("garbage that is not http\r\n\r\n");
    RawServer closesAtOnce("");
    // Promises 100 body bytes but supplies only ten, so a partial body must not pass for a reply.
    RawServer truncated("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b");
    const std::string refused = "http://127.0.0.1:" + std::to_string(RawServer::closedPort()) + "/x";
    // A status of 500 still counts as a reply, with its body kept. Where no complete HTTP answer
    // arrived, the kind is NetworkError and the status 0.
    struct Case {
        std::string name, url;
        Kind kind;
        int status;
    } cases[] = {
        {"server error", srv.url("/fail"), Kind::Reply, 500},
        {"hang", srv.url("/hang"), Kind::NetworkError, 0},
        {"refused", refused, Kind::NetworkError, 0},
        {"garbage", garbage.url("/"), Kind::NetworkError, 0},
        {"early close", closesAtOnce.url("/"), Kind::NetworkError, 0},
        {"truncated", truncated.url("/"), Kind::NetworkError, 0},
    };
    for (auto& c : cases) {
        HttpRequest request = HttpRequest::get(c.url);
        // The timeout is 300 ms and the check below allows five seconds, which leaves room for a
        // slow machine.
        request.timeoutMs = 300;
        auto started = std::chrono::steady_clock::now();
        auto r = fetch(request);
        EXPECT_EQ(r.kind, c.kind) << c.name << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.name;
        if (c.name == "hang") {
            EXPECT_EQ(r.error, "timeout");
        }
        if (c.name == "server error") {
            EXPECT_EQ(r.body, "boom");
        }
    }
}

TEST_F(HttpTest, LargeReplyArrivesWhole) {
    auto r = fetch(HttpRequest::get(srv.url("/big")));
    ASSERT_EQ(r.kind, Kind::Reply);
    // 10u << 20 is 10485760 bytes, which a request with its limit left as created must accept.
    EXPECT_EQ(r.body.size(), 10u << 20);
}

TEST_F(HttpTest, FiftyRequestsEachCompleteOnceAndCancelledOnesNever) {
    std::map<eng::RequestId, int> completions;
    std::vector<eng::RequestId> ids;
    for (int i = 0; i < 50; ++i) {
        auto id = Http::send(HttpRequest::get(srv.url("/echo"), {{"n", std::to_string(i)}}),
                             [&completions, i, &ids](const HttpResult& r) {
                                 // The id is looked up when the reply arrives, not when the lambda
                                 // is made, because send has not returned it yet. This relies on
                                 // completions never coming inside send.
                                 ++completions[ids[i]];
                                 EXPECT_EQ(r.body, "/echo?n=" + std::to_string(i));
                             });
        ids.push_back(id);
    }
    // Cancels requests 0, 10, 20, 30 and 40 before any poll; the other 45 must complete.
    for (int i = 0; i < 50; i += 10) Http::cancel(ids[i]);
    drain();
    // Reading a missing key creates a zero, so a cancelled request compares equal to 0.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(completions[ids[i]], i % 10 == 0 ? 0 : 1) << i;
    EXPECT_EQ(Http::inFlight(), 0u);
}

TEST_F(HttpTest, WaitingPollEndsEveryRequestOfTheFrame) {
    int done = 0;
    for (int i = 0; i < 5; ++i) Http::send(HttpRequest::get(srv.url("/echo")), [&](const HttpResult&) { ++done; });
    // One waiting poll must finish all five; there is no drain here to make up for a request left
    // over.
    Http::poll(true);
    EXPECT_EQ(done, 5);
}

TEST_F(HttpTest, RelativeUrlsReadAppFilesAndOtherSchemesAreRefused) {
    // The process id keeps test programs running at the same time out of each other's folder.
    auto root = std::filesystem::temp_directory_path() / ("nimbrax-app-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "xml");
    std::ofstream(root / "xml" / "map.xml") << "<data/>";
    Http::setAssetsRoot(root);
    // The query is not part of the file name: this opens xml/map.xml below the assets root.
    auto map = fetch(HttpRequest::get("xml/map.xml?alea=7"));
    EXPECT_EQ(map.kind, Kind::Reply);
    EXPECT_EQ(map.body, "<data/>");
    auto missing = fetch(HttpRequest::get("xml/none.xml"));
    EXPECT_EQ(missing.kind, Kind::NetworkError);
    // A file missing inside the root is an ordinary network error; the paths and schemes below are
    // refused with a different kind.
    EXPECT_EQ(missing.error, "IO error");
    for (const char* bad : {"../outside.xml", "/etc/passwd", "file:///etc/passwd", "ftp://h/x", "javascript:alert(1)"})
        EXPECT_EQ(fetch(HttpRequest::get(bad)).kind, Kind::SecurityError) << bad;
    std::filesystem::remove_all(root);
}

TEST_F(HttpTest, LogsNeverCarryTheAddressQueryOrBody) {
    std::vector<std::string> lines;
    eng::setLogSink([&](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    fetch(HttpRequest::get(srv.url("/echo"), {{"password", "hunter2"}}));
    fetch(HttpRequest::postForm(srv.url("/echo"), {{"pw", "hunter2"}}));
    // Covers the failure path as well, with the marked word in the path and no server behind the
    // port.
    fetch(HttpRequest::get("http://127.0.0.1:" + std::to_string(RawServer::closedPort()) + "/hunter2"));
    // The sink refers to the local vector, so it is removed before that goes out of scope.
    eng::setLogSink(nullptr);
    // Without this the loop below would pass even if nothing had been logged.
    ASSERT_FALSE(lines.empty());
    for (auto& line : lines) {
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
        EXPECT_EQ(line.find("/echo"), std::string::npos) << line;
    }
}

TEST_F(HttpTest, RedirectToAnotherSchemeIsASecurityError) {
    srv.server.Get("/to-file",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    EXPECT_EQ(fetch(HttpRequest::get(srv.url("/to-file"))).kind, Kind::SecurityError);
}

// No redirect is followed, not even to the same host over http: the request
// (its query holds passwords and sessions) goes only where the caller sent it.
TEST_F(HttpTest, RedirectsAreRefusedAndNeverFollowed) {
    std::atomic<int> reached{0};
    srv.server.Get("/sink", [&](const httplib::Request&, httplib::Response& res) {
        ++reached;
        res.set_content("followed", "text/plain");
    });
    for (int status : {301, 302, 303, 307, 308}) {
        const std::string path = "/moved" + std::to_string(status);
        srv.server.Get(path, [this, status](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(srv.url("/sink?Password=hunter2"), status);
        });
        auto r = fetch(HttpRequest::get(srv.url(path), {{"Password", "hunter2"}}));
        EXPECT_EQ(r.kind, Kind::SecurityError) << status;
        EXPECT_TRUE(r.body.empty()) << status;
    }
    // The counter sits in the target's own handler, so it would show a followed redirect even if
    // the result had hidden it.
    EXPECT_EQ(reached, 0);
}

TEST_F(HttpTest, AReplyLongerThanItsRequestsLimitIsANetworkError) {
    HttpRequest small = HttpRequest::get(srv.url("/big"));
    // The limit of 1 MiB is a tenth of what /big sends. The part received by then is not handed
    // over: the body must be empty.
    small.maxReplyBytes = 1u << 20;
    auto r = fetch(small);
    EXPECT_EQ(r.kind, Kind::NetworkError);
    EXPECT_EQ(r.error, "reply too large");
    EXPECT_TRUE(r.body.empty());
}
