#include "engine/web/FetchTransport.h"

#include <emscripten.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/net/Http.h"

namespace eng {
namespace {

// Outcome codes shared with the page side.
enum Code { kReply = 0, kTimeout = 1, kNetwork = 2 };

// The page keeps the finished requests (bytes and all) until poll() takes them.
// JavaScript below: clang-format leaves it as written.
// clang-format off
EM_JS(void, nbx_fetch_start, (double id, int post, const char* url, const char* body, const char* type,
                              int timeoutMs, int blocking), {
    var H = Module.nbxHttp || (Module.nbxHttp = {live: new Map(), done: []});
    var u = UTF8ToString(url), b = post ? UTF8ToString(body) : null, t = UTF8ToString(type);
    var finish = function(r) { if (H.live.delete(id)) H.done.push(r); };
    if (blocking) {
        H.live.set(id, null);
        try {
            var x = new XMLHttpRequest();
            x.open(post ? "POST" : "GET", u, false);
            x.overrideMimeType("text/plain; charset=x-user-defined");  // bytes as they came
            if (post) x.setRequestHeader("Content-Type", t);
            x.send(b);
            var s = x.responseText, bytes = new Uint8Array(s.length);
            for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i) & 255;
            finish({id: id, code: 0, status: x.status, bytes: bytes});
        } catch (e) {
            finish({id: id, code: 2});
        }
        return;
    }
    var ctl = new AbortController(), timedOut = false;
    H.live.set(id, ctl);
    var timer = setTimeout(function() { timedOut = true; ctl.abort(); }, timeoutMs);
    var init = {method: post ? "POST" : "GET", signal: ctl.signal, cache: "no-store"};
    if (post) { init.body = b; init.headers = {"Content-Type": t}; }
    fetch(u, init).then(function(r) {
        return r.arrayBuffer().then(function(buf) {
            finish({id: id, code: 0, status: r.status, bytes: new Uint8Array(buf)});
        });
    }).catch(function() {
        finish({id: id, code: timedOut ? 1 : 2});
    }).finally(function() { clearTimeout(timer); });
});

EM_JS(void, nbx_fetch_cancel, (double id), {
    var H = Module.nbxHttp;
    if (!H) return;
    var ctl = H.live.get(id);
    H.live.delete(id);
    if (ctl) ctl.abort();
    H.done = H.done.filter(function(r) { return r.id !== id; });
});

// The oldest finished request: its id (0 for none), code, status and size.
EM_JS(double, nbx_fetch_next, (int* code, int* status, int* size), {
    var H = Module.nbxHttp;
    if (!H || !H.done.length) return 0;
    var r = H.done[0];
    HEAP32[code >> 2] = r.code;
    HEAP32[status >> 2] = r.status || 0;
    HEAP32[size >> 2] = r.bytes ? r.bytes.length : 0;
    return r.id;
});

// Copies the oldest finished request's bytes and forgets it.
EM_JS(void, nbx_fetch_take, (unsigned char* into), {
    var r = Module.nbxHttp.done.shift();
    if (r.bytes && r.bytes.length) HEAPU8.set(r.bytes, into);
});
// clang-format on

}  // namespace

FetchTransport::~FetchTransport() {
    for (RequestId id : inFlight_) nbx_fetch_cancel(double(id));
}

void FetchTransport::start(RequestId id, const HttpRequest& request) {
    const bool post = request.method == HttpRequest::Method::Post;
    const std::string body = post ? request.encodedBody() : std::string();
    const std::string type = post ? request.bodyContentType() : std::string();
    inFlight_.insert(id);
    nbx_fetch_start(double(id), post, request.fullUrl().c_str(), body.c_str(), type.c_str(), request.timeoutMs,
                    blocking_);
}

void FetchTransport::cancel(RequestId id) {
    if (inFlight_.erase(id)) nbx_fetch_cancel(double(id));
}

HttpTransport::Finished FetchTransport::poll(bool) {
    // Blocking requests have ended inside start(); the others end when the
    // browser says so: there is nothing to wait for here.
    Finished out;
    int code = 0, status = 0, size = 0;
    while (double next = nbx_fetch_next(&code, &status, &size)) {
        std::string bytes(std::size_t(size), '\0');
        nbx_fetch_take(reinterpret_cast<unsigned char*>(bytes.data()));
        const RequestId id = RequestId(next);
        if (!inFlight_.erase(id)) continue;
        if (code == kReply) out.emplace_back(id, HttpResult::reply(status, std::move(bytes)));
        else out.emplace_back(id, HttpResult::networkError(code == kTimeout ? "timeout" : "network error"));
    }
    return out;
}

// The page asks the portal's server what it allows before talking to it;
// the answer is only logged: the browser enforces its own origin rules.
void Http::loadPolicyFile(const std::string& url) {
    send(HttpRequest::get(url), [](const HttpResult& r) {
        if (r.ok()) engineLog(LogLevel::Debug, "policy file loaded");
        else
            engineLog(LogLevel::Info,
                      std::string("policy file not loaded: ") + (r.isReply() ? std::to_string(r.status) : r.error));
    });
}

}  // namespace eng
