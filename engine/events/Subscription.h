#pragma once
// A listener's lifetime handle: removes the listener when destroyed or reset.
// detach() leaves the listener in place for the dispatcher's whole life.
#include <memory>

namespace eng {

namespace detail {
struct ListenerTable;
struct Listener;
}  // namespace detail

// Marked nodiscard: a handle dropped on the floor unsubscribes at once.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerTable> table, std::weak_ptr<detail::Listener> listener)
        : table_(std::move(table)), listener_(std::move(listener)) {}
    ~Subscription() { reset(); }

    Subscription(Subscription&& o) noexcept = default;
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            table_ = std::move(o.table_);
            listener_ = std::move(o.listener_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset();
    void detach() {
        table_.reset();
        listener_.reset();
    }
    // True while the listener is registered.
    bool active() const;

private:
    std::weak_ptr<detail::ListenerTable> table_;
    std::weak_ptr<detail::Listener> listener_;
};

}  // namespace eng
