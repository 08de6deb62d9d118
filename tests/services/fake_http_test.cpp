/*
 * Drives the static Http queue and the ImageLoader on top of it through a scripted transport, so
 * that replies, errors, delays and cancels can be checked frame by frame. A fixture test registers
 * routes on its fake, sends requests and then polls; results are asserted after that, because a
 * completion arrives during a poll and not inside the send. The transport is shared by the whole
 * process, which is why TearDown puts a CurlTransport back. The Browser test stands apart and
 * swaps a static backend of its own.
 */
#include <gtest/gtest.h>

#include "engine/display/Bitmap.h"
#include "engine/display/Texture.h"
#include "engine/net/Browser.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/FakeHttp.h"
#include "engine/net/Http.h"
#include "engine/net/ImageLoader.h"

using eng::FakeHttp;
using eng::Http;
using eng::HttpRequest;
using eng::HttpResult;

namespace {

class FakeHttpTest : public ::testing::Test {
protected:
    void SetUp() override { Http::setTransport(fake); }
    void TearDown() override { Http::setTransport(eng::make<eng::CurlTransport>()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Http::poll(true);
    }
    // GoogleTest builds a new fixture object for each test, so no route or recorded request
    // carries over from one test to the next.
    eng::Ref<FakeHttp> fake = eng::make<FakeHttp>();
};

}  // namespace

TEST_F(FakeHttpTest, RoutesByMethodPathAndQueryKeysLaterRoutesFirst) {
    // Registered first, this route answers getdata, an operation that no route names, while login
    // goes to the route added after it.
    fake->on("GET", "/portal", {{"fginit2", ""}}).reply(200, "any op");
    fake->on("GET", "/portal", {{"fginit2", "login"}}).reply(200, "{\"ok\":1}");
    fake->on("POST", "/portal", {{"fginit2", "savedata"}}).fail(HttpResult::networkError("down"));
    std::vector<std::string> got;
    // Replies and errors are folded into one list of strings, so a single comparison checks both
    // the results and their order.
    auto record = [&](const HttpResult& r) { got.push_back(r.isReply() ? r.body : "error:" + r.error); };
    Http::send(HttpRequest::get("http://portal/portal", {{"fginit2", "login"}, {"GameID", "7"}}), record);
    Http::send(HttpRequest::get("http://portal/portal?fginit2=getdata"), record);
    Http::send(HttpRequest::postForm("http://portal/portal", {{"d", "x y"}}, {{"fginit2", "savedata"}}), record);
    // Matches none of the routes above, yet must still complete: the expected list has four
    // entries.
    Http::send(HttpRequest::get("http://portal/other"), record);
    frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"{\"ok\":1}", "any op", "error:down", ""}));
    ASSERT_EQ(fake->requests().size(), 4u);
    EXPECT_EQ(fake->requests()[0].url, "http://portal/portal?fginit2=login&GameID=7");
    EXPECT_EQ(fake->requests()[2].body, "d=x+y");
}

TEST_F(FakeHttpTest, DelaysCountFramesAndCancelSilences) {
    // A delay of 3 means that three polls pass in silence and the fourth delivers.
    fake->on("GET", "/slow").reply(200, "late").delayFrames(3);
    int done = 0, cancelled = 0;
    Http::send(HttpRequest::get("http://h/slow"), [&](const HttpResult&) { ++done; });
    auto id = Http::send(HttpRequest::get("http://h/slow"), [&](const HttpResult&) { ++cancelled; });
    frames(3);
    EXPECT_EQ(done, 0);
    // Cancelled at the last moment, one frame before the reply would have been due.
    Http::cancel(id);
    frames(1);
    EXPECT_EQ(done, 1);
    frames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(FakeHttpTest, CompletionMaySendAndCancelOthers) {
    fake->on("", "").reply(200, "x");
    int second = 0, third = 0;
    // Declared before the first send because that completion captures it by reference; it is
    // assigned before any frame runs, so the cancel sees the real id.
    eng::RequestId thirdId = 0;
    Http::send(HttpRequest::get("http://h/1"), [&](const HttpResult&) {
        Http::cancel(thirdId);
        Http::send(HttpRequest::get("http://h/next"), [&](const HttpResult&) { ++second; });
    });
    thirdId = Http::send(HttpRequest::get("http://h/3"), [&](const HttpResult&) { ++third; });
    frames(1);
    EXPECT_EQ(second, 0);  // a request made in a frame ends in the next
    frames(1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 0);
}

TEST_F(FakeHttpTest, ImageLoadsEndOnceOrNotAtAllWhenDropped) {
    fake->on("GET", "/pic.png").reply(200, "PNGDATA");
    fake->on("GET", "/missing.png").reply(404, "nope");
    std::string bytes, failure;
    int dropped = 0;
    // The returned handle has to stay in a variable: destroying it drops the load, as the inner
    // block below shows.
    auto load = eng::ImageLoader::loadBytes("http://h/pic.png", [&](std::string b) { bytes = b; }, nullptr);
    auto bad = eng::ImageLoader::loadBytes("http://h/missing.png", nullptr, [&](const std::string& w) { failure = w; });
    {
        // This handle dies at the closing brace, before any frame has run, so neither of its
        // callbacks may be called.
        auto gone = eng::ImageLoader::loadBytes(
            "http://h/pic.png", [&](std::string) { ++dropped; }, [&](const std::string&) { ++dropped; });
    }
    auto refused = eng::ImageLoader::loadBytes(
        "file:///etc/passwd", [&](std::string) { ++dropped; },
        [&](const std::string& w) { EXPECT_NE(w.find("security"), std::string::npos); });
    EXPECT_TRUE(load.pending());
    frames(1);
    EXPECT_EQ(bytes, "PNGDATA");
    EXPECT_EQ(failure, "status 404");
    EXPECT_EQ(dropped, 0);
    EXPECT_FALSE(load.pending());
}

TEST(Browser, RecordingBackendKeepsEveryUrl) {
    auto recorder = eng::make<eng::RecordingBrowser>();
    eng::Browser::setBackend(recorder);
    eng::Browser::open("https://example.org/a?b=1", true);
    // Reset before the assertions, since a failed ASSERT returns from the test at once and would
    // leave the recorder installed.
    eng::Browser::setBackend(nullptr);
    ASSERT_EQ(recorder->opened.size(), 1u);
    EXPECT_EQ(recorder->opened[0].url, "https://example.org/a?b=1");
    EXPECT_TRUE(recorder->opened[0].newWindow);
}

TEST_F(FakeHttpTest, PicturesDecodeIntoTexturesAndJunkFails) {
    // The sides differ so that a swapped width and height would show.
    eng::Bitmap bitmap(3, 2, 0xFF00FF00);
    auto png = bitmap.encodePng();
    fake->on("GET", "/a.png").reply(200, std::string(png.begin(), png.end()));
    // The transfer itself succeeds with status 200; the failure has to come from decoding.
    fake->on("GET", "/junk.png").reply(200, "not a png");
    eng::Ref<eng::Texture> texture;
    std::string failure;
    auto good = eng::ImageLoader::load("http://h/a.png", [&](eng::Ref<eng::Texture> t) { texture = t; }, nullptr);
    auto bad = eng::ImageLoader::load("http://h/junk.png", nullptr, [&](const std::string& w) { failure = w; });
    frames(1);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(failure, "not a picture");
}
