#include "engine/net/Http.h"

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/AppFiles.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/FetchTransport.h"
#else
#include "engine/net/CurlTransport.h"
#endif

namespace eng {

namespace {

struct HttpState {
    Ref<HttpTransport> transport;
    struct Pending {
        Http::Done done;
        const char* method;
        std::size_t maxReplyBytes;
    };
    std::map<RequestId, Pending> pending;
    // Results known at send time (refused schemes, app files): handed out
    // at the next poll, never inside send.
    HttpTransport::Finished ready;
    // Starts at 1 because ImageLoad uses 0 for a handle without a request.
    RequestId nextId = 1;
    std::filesystem::path assetsRoot = "assets";
};

HttpState& state() {
    // Never destroyed: objects that outlive main's end (a picture loader in a
    // singleton, say) may still cancel their request as the program exits.
    static HttpState& s = *new HttpState;
    return s;
}

HttpTransport& activeTransport() {
    auto& s = state();
#ifdef __EMSCRIPTEN__
    if (!s.transport) s.transport = make<FetchTransport>();
#else
    if (!s.transport) s.transport = make<CurlTransport>();
#endif
    return *s.transport;
}

// Request id, method and outcome only: never the address, query or body.
void logResult(RequestId id, const char* method, const HttpResult& r) {
    if (r.isReply())
        engineLog(LogLevel::Debug, "http #" + std::to_string(id) + " " + method + " " + std::to_string(r.status));
    else engineLog(LogLevel::Info, "http #" + std::to_string(id) + " " + method + " " + r.kindName() + ": " + r.error);
}

// Reads at once, inside send, though the result still waits in ready. A file that cannot be read
// ends as a network error, not as a 404 reply.
std::optional<HttpResult> readAppFile(const HttpRequest& request) {
    auto file = AppFiles::resolve(state().assetsRoot, request.url);
    if (!file) return HttpResult::securityError("path outside the app files");
    auto bytes = AppFiles::read(*file);
    if (!bytes) return HttpResult::networkError("IO error");
    return HttpResult::reply(200, std::move(*bytes));
}

// A result decided without the network, or nothing when the transport runs it.
std::optional<HttpResult> answerLocally(const HttpRequest& request) {
    const std::string scheme = Url::scheme(request.url);
    if (scheme.empty()) return readAppFile(request);
    if (scheme != "http" && scheme != "https") return HttpResult::securityError("scheme not allowed");
    return std::nullopt;
}

}  // namespace

RequestId Http::send(HttpRequest request, Done done) {
    auto& s = state();
    const RequestId id = s.nextId++;
    s.pending.emplace(id, HttpState::Pending{std::move(done), request.methodName(), request.maxReplyBytes});
    if (auto local = answerLocally(request)) {
        s.ready.emplace_back(id, std::move(*local));
    } else {
        activeTransport().start(id, request);
    }
    return id;
}

void Http::cancel(RequestId id) {
    auto& s = state();
    // An unknown, completed or already cancelled id stops here, so a callback may cancel its own
    // request without effect.
    if (s.pending.erase(id) == 0) return;
    std::erase_if(s.ready, [id](const auto& r) { return r.first == id; });
    activeTransport().cancel(id);
}

void Http::poll(bool waitForAll, const std::function<void()>& afterEach) {
    auto& s = state();
    HttpTransport::Finished finished = std::move(s.ready);
    s.ready.clear();
    for (auto& f : activeTransport().poll(waitForAll)) finished.push_back(std::move(f));
    for (auto& [id, result] : finished) {
        // A callback may have cancelled a later request of this batch.
        auto it = s.pending.find(id);
        if (it == s.pending.end()) continue;
        Done done = std::move(it->second.done);
        const char* method = it->second.method;
        // Whatever the transport let through, the request's own limit holds.
        if (result.isReply() && result.body.size() > it->second.maxReplyBytes)
            result = HttpResult::networkError("reply too large");
        s.pending.erase(it);
        logResult(id, method, result);
        if (done) done(result);
        if (afterEach) afterEach();
    }
}

std::size_t Http::inFlight() { return state().pending.size(); }

void Http::setTransport(Ref<HttpTransport> transport) {
    auto& s = state();
    for (auto& [id, pending] : s.pending) {
        bool alreadyReady = false;
        // A request whose result is already waiting keeps that result; the others get the error at
        // the next poll.
        for (auto& r : s.ready) alreadyReady |= r.first == id;
        if (!alreadyReady) s.ready.emplace_back(id, HttpResult::networkError("transport replaced"));
    }
    s.transport = std::move(transport);
}

Ref<HttpTransport> Http::transport() {
    activeTransport();
    return state().transport;
}

#ifndef __EMSCRIPTEN__
void Http::loadPolicyFile(const std::string&) {}  // only a web page loads one (engine/web/FetchTransport.cpp)
#endif

void Http::setAssetsRoot(std::filesystem::path root) { state().assetsRoot = std::move(root); }
const std::filesystem::path& Http::assetsRoot() { return state().assetsRoot; }

}  // namespace eng
