/*
 * Stores listeners by event type and runs them for a dispatched event, first on the object that
 * raised it and then, if it bubbles, on its parents in turn. Lists are copied on write: invoke()
 * holds the list it is running, and writable() clones a held list before changing it, so handlers
 * may add or remove listeners freely. Removal also clears a listener's alive flag, which the
 * running loop checks. Dispatch depth is counted in an unlocked static, so dispatching belongs on
 * one thread.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <array>

namespace eng {

namespace detail {
namespace {
constexpr std::string_view kEnterFrame = "enterFrame";
}

std::shared_ptr<ListenerList>* ListenerTable::find(std::string_view type) {
    // This type has a slot of its own outside the map, so code that walks byType must handle it
    // separately.
    if (type == kEnterFrame) return enterFrame ? &enterFrame : nullptr;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : &it->second;
}

ListenerList& ListenerTable::writable(const std::string& type) {
    // The copy shares the Listener objects themselves, so clearing alive still reaches the running
    // snapshot. If a handler adds a second listener for its own type, the new list has two entries
    // and the snapshot still has one.
    auto& list = type == kEnterFrame ? enterFrame : byType[type];
    if (!list) list = std::make_shared<ListenerList>();
    else if (list.use_count() > 1)  // a dispatch holds it
        list = std::make_shared<ListenerList>(*list);
    return *list;
}

void ListenerTable::erase(std::string_view type) {
    if (type == kEnterFrame) enterFrame.reset();
    else if (auto it = byType.find(type); it != byType.end()) byType.erase(it);
}

void ListenerTable::remove(const std::shared_ptr<Listener>& l) {
    l->alive = false;
    // Checked first because writable() would create a missing list.
    if (!find(l->type)) return;
    auto& v = writable(l->type);
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
    // hasListener() only asks whether a list exists, so an empty one must not stay.
    if (v.empty()) erase(l->type);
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
    // A running dispatch can keep a removed listener in memory, so a successful lock alone does
    // not mean it is still registered.
    return l && l->alive && !table_.expired();
}

namespace {
int& dispatchDepth() {
    static int depth = 0;
    return depth;
}
// Keeps an object alive for the dispatch if something shares it.
std::shared_ptr<EventDispatcher> hold(EventDispatcher* d) {
    // Empty for an object no shared_ptr owns; such an object is dispatched on without being kept
    // alive.
    auto w = d->weak_from_this();
    return w.lock();
}
}  // namespace

EventDispatcher::EventDispatcher() : table_(std::make_shared<detail::ListenerTable>()) {}
// If a handler destroys this object, invoke() still holds its snapshot; clearing the flags stops
// the remaining listeners from running.
EventDispatcher::~EventDispatcher() { removeAllListeners(); }

Subscription EventDispatcher::on(std::string type, std::function<void(Event&)> fn) {
    if (listenersDisposed_ || !fn) return {};
    auto l = std::make_shared<detail::Listener>(detail::Listener{type, std::move(fn), true});
    table_->writable(l->type).push_back(l);
    return Subscription(table_, l);
}

void EventDispatcher::off(const std::string& type) {
    auto* list = table_->find(type);
    if (!list) return;
    for (auto& l : **list) l->alive = false;
    table_->erase(type);
}

void EventDispatcher::removeAllListeners() {
    for (auto& [type, list] : table_->byType)
        for (auto& l : *list) l->alive = false;
    if (table_->enterFrame)
        for (auto& l : *table_->enterFrame) l->alive = false;
    table_->byType.clear();
    table_->enterFrame.reset();
}

bool EventDispatcher::hasListener(const std::string& type) const { return table_->find(type) != nullptr; }

void EventDispatcher::disposeListeners() {
    removeAllListeners();
    // From here on() returns an empty subscription, and invoke() skips this object even if a
    // running dispatch already has it on its path.
    listenersDisposed_ = true;
}

void EventDispatcher::dispatch(Event& event) {
    if (listenersDisposed_) return;
    struct DepthGuard {
        DepthGuard() {
            // Testing for equality warns once as the depth crosses the limit, not at every deeper
            // level; the dispatch still goes ahead.
            if (++dispatchDepth() == 65) engineLog(LogLevel::Warning, "event dispatch nested more than 64 deep");
        }
        ~DepthGuard() { --dispatchDepth(); }
    } guard;

    // The path is fixed at the start; Refs keep every object on it alive.
    // Paths this short live on the stack; deeper ones spill to the heap.
    struct Step {
        EventDispatcher* at;
        std::shared_ptr<EventDispatcher> keep;
    };
    // A path of 40 objects puts 32 in near and 8 in far, so step 35 reads far[3].
    constexpr std::size_t kInline = 32;
    std::array<Step, kInline> near;
    std::vector<Step> far;
    std::size_t length = 0;
    auto add = [&](EventDispatcher* d) {
        if (length < kInline) near[length] = {d, hold(d)};
        else far.push_back({d, hold(d)});
        ++length;
    };
    add(this);
    if (event.bubbles())
        for (auto* p = bubbleParent(); p; p = p->bubbleParent()) add(p);
    event.target_ = this;
    // Cleared so that an event stopped in an earlier dispatch can be sent again.
    event.stopped_ = event.stoppedNow_ = false;
    for (std::size_t i = 0; i < length && !event.stopped_; ++i) {
        (i < kInline ? near[i] : far[i - kInline]).at->invoke(event);
    }
    event.currentTarget_ = nullptr;
}

void EventDispatcher::invoke(Event& event) {
    if (listenersDisposed_) return;
    // The flag spares the frame event a name comparison; a plain Event named "enterFrame" reaches
    // the same slot through find().
    auto* found = event.enterFrame_ ? (table_->enterFrame ? &table_->enterFrame : nullptr) : table_->find(event.type());
    if (!found) return;
    std::shared_ptr<detail::ListenerList> snapshot = *found;  // listeners added meanwhile wait for the next event
    auto table = table_;                                      // survives the object's destruction inside a handler
    event.currentTarget_ = this;
    for (auto& l : *snapshot) {
        // Skips a listener that an earlier handler of this same event removed.
        if (!l->alive) continue;
        l->fn(event);  // the snapshot keeps the listener (and its function) alive
        if (event.stoppedNow_) break;
    }
}

void EventDispatcher::dispatchEventWith(std::string type, bool bubbles, Value data) {
    // The event lives only for this call, so handlers must not keep a reference to it.
    Event e(std::move(type), bubbles, std::move(data));
    dispatch(e);
}

}  // namespace eng
