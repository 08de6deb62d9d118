/*
 * Raises a service's notices, either inside the call or through the Notices queue.
 */
#include "engine/services/Service.h"

#include "engine/services/Notices.h"

namespace eng {

void Service::notify(std::string type, Value data) {
    if (synchronous_) {
        dispatchEventWith(std::move(type), false, std::move(data));
        return;
    }
    // A weak reference, so a queued notice doesn't keep its service alive.
    std::weak_ptr<EventDispatcher> self = weak_from_this();
    Notices::post(
        [self, type = std::move(type), data = std::move(data)]() mutable {
            if (auto s = self.lock()) s->dispatchEventWith(std::move(type), false, std::move(data));
        },
        delayFrames_);
}

}  // namespace eng
