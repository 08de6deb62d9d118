#pragma once
// Synchronous, named events. Listeners of one object run in registration
// order on a snapshot taken when the event reaches the object: one added
// during the dispatch waits for the next event, one removed is not called
// any more. Bubbling events then visit the ancestors that existed when the
// dispatch started. Every object on the path is kept alive until dispatch
// returns, so a handler may dispose its own emitter.
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

namespace eng {

namespace detail {
struct Listener {
    std::string type;
    std::function<void(Event&)> fn;
    bool alive = true;
};
// A type's listeners. A dispatch walks the list it found (sharing it); a
// change meanwhile copies the list first, so the walk keeps its snapshot
// and steady dispatching copies nothing.
using ListenerList = std::vector<std::shared_ptr<Listener>>;
struct ListenerTable {
    std::map<std::string, std::shared_ptr<ListenerList>, std::less<>> byType;
    // "enterFrame" lives here, out of the map: the frame's broadcast asks
    // every display object for it without comparing a name.
    std::shared_ptr<ListenerList> enterFrame;
    std::shared_ptr<ListenerList>* find(std::string_view type);
    // The list to change, copied first if a dispatch is walking it.
    ListenerList& writable(const std::string& type);
    void erase(std::string_view type);
    void remove(const std::shared_ptr<Listener>& l);
};
}  // namespace detail

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    Subscription on(std::string type, std::function<void(Event&)> fn);

    // Handlers that take no event.
    template <class F>
        requires std::invocable<F> && (!std::invocable<F, Event&>)
    Subscription on(std::string type, F fn) {
        return on(std::move(type), [fn = std::move(fn)](Event&) mutable { fn(); });
    }

    // Typed handler: the event is downcast; a mismatch is logged and skipped.
    template <class T, class F>
        requires std::derived_from<T, Event> && std::invocable<F, T&>
    Subscription on(std::string type, F fn) {
        return on(std::move(type), [fn = std::move(fn)](Event& e) mutable {
            if (auto* t = dynamic_cast<T*>(&e)) {
                fn(*t);
            } else {
                engineLog(LogLevel::Error, "event \"" + e.type() + "\" does not have the listener's type");
            }
        });
    }

    void off(const std::string& type);
    void removeAllListeners();
    bool hasListener(const std::string& type) const;
    bool hasEnterFrameListener() const { return table_->enterFrame != nullptr; }

    // Runs every handler before returning. Does nothing once disposed.
    void dispatch(Event& event);
    void dispatchEventWith(std::string type, bool bubbles = false, Value data = {});

protected:
    // The next object on a bubbling path (display objects: the parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Called by subclasses' dispose(): listeners go, later dispatches are dropped.
    void disposeListeners();
    bool listenersDisposed() const { return listenersDisposed_; }

private:
    void invoke(Event& event);
    std::shared_ptr<detail::ListenerTable> table_;
    bool listenersDisposed_ = false;
};

}  // namespace eng
