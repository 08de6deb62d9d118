/*
 * Lets pages of one browser origin call each other by connection name, using BroadcastChannel for
 * the calls and localStorage to record which page holds a name. Incoming calls wait in an inbox on
 * the page side until pollAll() hands them to the handlers, so handlers run inside the poll and
 * not in a browser callback. Each C++ object is tied to its page-side entry by an integer handle.
 * A name's claim is renewed every second and lapses after three, which frees the names of pages
 * that vanished.
 */
#include "engine/web/BroadcastLocalConnection.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Page side: one BroadcastChannel per listening connection, claims with a
// heartbeat, and an inbox the game empties each frame.
// JavaScript below: clang-format leaves it as written.
// clang-format off
EM_JS(void, nbx_lc_setup, (const char* app), {
    if (Module.nbxLocal) return;
    var L = Module.nbxLocal = {page: Math.random().toString(36).slice(2), conns: new Map(), next: 1, fresh: 3000};
    var pre = UTF8ToString(app) + "-lc/";
    L.key = function(name) { return pre + name; };
    L.holder = function(name) {
        // A missing, unreadable or lapsed claim all count as "nobody": one written 3.5 seconds ago
        // no longer blocks the name.
        try {
            var c = JSON.parse(localStorage.getItem(L.key(name)) || "null");
            return c && Date.now() - c.t < L.fresh ? c.page : null;
        } catch (e) { return null; }
    };
    L.claim = function(name) {
        try { localStorage.setItem(L.key(name), JSON.stringify({page: L.page, t: Date.now()})); } catch (e) {}
    };
    setInterval(function() { L.conns.forEach(function(c) { if (c.name) L.claim(c.name); }); }, 1000);
    addEventListener("pagehide", function() {
        // Frees the names at once instead of after the lapse; the holder check spares a claim
        // another page has taken since.
        L.conns.forEach(function(c) { if (c.name && L.holder(c.name) === L.page) localStorage.removeItem(L.key(c.name)); });
    });
});

EM_JS(int, nbx_lc_new, (), {
    var L = Module.nbxLocal, h = L.next++;
    L.conns.set(h, {name: null, channel: null, inbox: []});
    return h;
});

// Returns 0 when the name is held, also by another connection of this same page; only the
// connection already using the name may listen on it again. A refusal leaves the earlier name and
// channel as they were.
EM_JS(int, nbx_lc_listen, (int h, const char* name), {
    var L = Module.nbxLocal, c = L.conns.get(h), n = UTF8ToString(name);
    var holder = L.holder(n);
    if (holder !== null && !(holder === L.page && c.name === n)) return 0;
    if (c.channel) c.channel.close();
    if (c.name && c.name !== n) localStorage.removeItem(L.key(c.name));
    c.name = n;
    L.claim(n);
    c.channel = new BroadcastChannel(L.key(n));
    c.channel.onmessage = function(e) { c.inbox.push(e.data); };
    return 1;
});

// Unread calls are dropped, but the entry stays, so the handle can listen again.
EM_JS(void, nbx_lc_close, (int h), {
    var L = Module.nbxLocal, c = L.conns.get(h);
    if (!c || !c.name) return;
    if (c.channel) c.channel.close();
    if (L.holder(c.name) === L.page) localStorage.removeItem(L.key(c.name));
    c.name = null; c.channel = null; c.inbox = [];
});

EM_JS(void, nbx_lc_drop, (int h), { Module.nbxLocal.conns.delete(h); });

// Posts the call; 1 when some page holds the name (the call reaches it).
EM_JS(int, nbx_lc_send, (const char* name, const char* call), {
    var L = Module.nbxLocal, n = UTF8ToString(name);
    var ch = new BroadcastChannel(L.key(n));
    ch.postMessage(UTF8ToString(call));
    ch.close();
    return L.holder(n) !== null ? 1 : 0;
});

// The oldest incoming call as malloc'ed JSON text, or null.
EM_JS(char*, nbx_lc_take, (int h), {
    var c = Module.nbxLocal.conns.get(h);
    return c && c.inbox.length ? allocateUTF8(c.inbox.shift()) : 0;
});
// clang-format on

std::map<int, BroadcastLocalConnection*>& live() {
    // Raw pointers, kept valid by the constructor adding and the destructor removing each entry.
    static std::map<int, BroadcastLocalConnection*> all;
    return all;
}

}  // namespace

BroadcastLocalConnection::BroadcastLocalConnection() {
    // Has to come before nbx_lc_new, which reads the state made here. Later calls change nothing,
    // so the first one fixes the key prefix.
    nbx_lc_setup(AppIdentity::current().name.c_str());
    handle_ = nbx_lc_new();
    live()[handle_] = this;
}

BroadcastLocalConnection::~BroadcastLocalConnection() {
    // Closing needs the page-side entry, so it goes before the drop.
    close();
    nbx_lc_drop(handle_);
    live().erase(handle_);
}

bool BroadcastLocalConnection::listen(const std::string& name) {
    if (!nbx_lc_listen(handle_, name.c_str())) return false;
    name_ = name;
    return true;
}

void BroadcastLocalConnection::close() {
    nbx_lc_close(handle_);
    name_.clear();
}

// The call is posted whether or not the name is held, and through a channel of its own, so a
// listener in the same page gets it too. "status" means a fresh claim was found, not that a
// handler has run.
void BroadcastLocalConnection::send(const std::string& connection, const std::string& method, const Value& args) {
    const Value call = {{"method", method}, {"args", args}};
    const bool held =
        nbx_lc_send(connection.c_str(), call.dump(-1, ' ', false, Value::error_handler_t::replace).c_str());
    notify("status", {{"level", held ? "status" : "error"}});
}

void BroadcastLocalConnection::poll() {
    while (char* text = nbx_lc_take(handle_)) {
        // Parsed without exceptions: bad JSON gives a value that is not an object, which the check
        // below drops.
        Value call = Value::parse(text, nullptr, false);
        std::free(text);
        if (!call.is_object() || !call.contains("method") || !call["method"].is_string()) {
            engineLog(LogLevel::Info, "local connection: a call that is not one, dropped");
            continue;
        }
        // A call without "args" reaches the handler with a null value.
        if (handler_) handler_(call["method"].get<std::string>(), call.value("args", Value()));
    }
}

void BroadcastLocalConnection::pollAll() {
    // A handler may close or make connections: walk a copy of the handles.
    std::vector<int> handles;
    for (auto& [h, c] : live()) handles.push_back(h);
    for (int h : handles)
        if (auto it = live().find(h); it != live().end()) {
            // Holds the connection while it polls, in case its handler releases the last other
            // reference. The lookup by handle skips connections that an earlier handler destroyed;
            // ones made meanwhile wait for the next round.
            auto keep = it->second->weak_from_this().lock();
            it->second->poll();
        }
}

}  // namespace eng
