/*
 * Stores listeners by event type in a shared table and calls them synchronously along a bubbling
 * path. Subscription handles refer to a listener weakly, while the table and the snapshots of
 * running dispatches own it, so removal clears its alive flag as well as its table entry.
 * dispatch() fixes the path and resets the event's stop flags, then invoke() runs the listeners of
 * one object at a time. After disposeListeners(), new listeners and dispatches are ignored.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

namespace eng {

namespace detail {
void ListenerTable::remove(const std::shared_ptr<Listener>& l) {
    // A running invoke() works on its own copy of the list, so this flag, not the erase below,
    // keeps a removed listener from being called.
    l->alive = false;
    auto it = byType.find(l->type);
    if (it == byType.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
    // hasListener() tests only for the key, so an empty list must not stay behind.
    if (v.empty()) byType.erase(it);
}
}  // namespace detail

void Subscription::reset() {
    auto table = table_.lock();
    auto listener = listener_.lock();
    if (table && listener) table->remove(listener);
    table_.reset();
    listener_.reset();
}

bool Subscription::active() const {
    auto l = listener_.lock();
    return l && l->alive && !table_.expired();
}

namespace {
int& dispatchDepth() {
    static int depth = 0;
    return depth;
}
// Keeps an object alive for the dispatch if something shares it.
std::shared_ptr<EventDispatcher> hold(EventDispatcher* d) {
    auto w = d->weak_from_this();
    return w.lock();
}
}  // namespace

EventDispatcher::EventDispatcher() : table_(std::make_shared<detail::ListenerTable>()) {}
EventDispatcher::~EventDispatcher() {
    for (auto& [type, list] : table_->byType)
        for (auto& l : list) l->alive = false;
}

Subscription EventDispatcher::on(std::string type, std::function<void(Event&)> fn) {
    if (listenersDisposed_ || !fn) return {};
    auto l = std::make_shared<detail::Listener>(detail::Listener{type, std::move(fn), true});
    table_->byType[std::move(type)].push_back(l);
    return Subscription(table_, l);
}

void EventDispatcher::off(const std::string& type) {
    auto it = table_->byType.find(type);
    if (it == table_->byType.end()) return;
    for (auto& l : it->second) l->alive = false;
    table_->byType.erase(it);
}

void EventDispatcher::removeAllListeners() {
    for (auto& [type, list] : table_->byType)
        for (auto& l : list) l->alive = false;
    table_->byType.clear();
}

bool EventDispatcher::hasListener(const std::string& type) const {
    return table_->byType.find(type) != table_->byType.end();
}

void EventDispatcher::disposeListeners() {
    removeAllListeners();
    listenersDisposed_ = true;
}

void EventDispatcher::dispatch(Event& event) {
    if (listenersDisposed_) return;
    struct DepthGuard {
        DepthGuard() {
            // The counter is shared by all dispatchers and the test is for equality, so going from
            // 64 to 65 warns once and 66 stays silent; the dispatch itself still runs.
            if (++dispatchDepth() == 65) engineLog(LogLevel::Warning, "event dispatch nested more than 64 deep");
        }
        ~DepthGuard() { --dispatchDepth(); }
    } guard;

    // The path is fixed at the start; Refs keep every object on it alive.
    std::vector<EventDispatcher*> path{this};
    std::vector<std::shared_ptr<EventDispatcher>> keep{hold(this)};
    if (event.bubbles()) {
        for (auto* p = bubbleParent(); p; p = p->bubbleParent()) {
            path.push_back(p);
            keep.push_back(hold(p));
        }
    }
    event.target_ = this;
    // Cleared so that an event object stopped in an earlier dispatch can be sent again.
    event.stopped_ = event.stoppedNow_ = false;
    for (std::size_t i = 0; i < path.size() && !event.stopped_; ++i) {
        path[i]->invoke(event);
    }
    event.currentTarget_ = nullptr;
}

void EventDispatcher::invoke(Event& event) {
    // Checked again for each object, since a handler lower on the path may have disposed this one.
    if (listenersDisposed_) return;
    auto it = table_->byType.find(event.type());
    if (it == table_->byType.end()) return;
    auto snapshot = it->second;  // listeners added meanwhile wait for the next event
    auto table = table_;         // survives the object's destruction inside a handler
    event.currentTarget_ = this;
    for (auto& l : snapshot) {
        if (!l->alive) continue;
        l->fn(event);  // the snapshot keeps the listener (and its function) alive
        if (event.stoppedNow_) break;
    }
}

void EventDispatcher::dispatchEventWith(std::string type, bool bubbles, Value data) {
    Event e(std::move(type), bubbles, std::move(data));
    dispatch(e);
}

}  // namespace eng
