#pragma once
// Common ground of the platform services: each is an event dispatcher
// whose notices ("ready", "purchaseSucceeded"...) are Events with a Value
// payload in `data`, raised in the async phase, never inside the call.
#include <string>

#include "engine/core/Value.h"
#include "engine/events/EventDispatcher.h"

namespace eng {

class Service : public EventDispatcher {
public:
    // How the test doubles answer: after a number of frames (0: the next
    // async phase), or at once inside the call to catch callers that assume
    // a later answer.
    void answerAfterFrames(int frames) { delayFrames_ = frames; }
    void answerSynchronously(bool on) { synchronous_ = on; }

protected:
    // Raises `type` later (or at once when scripted so). The service must
    // be owned by a Ref; a notice for a service gone meanwhile is dropped.
    void notify(std::string type, Value data = {});

private:
    int delayFrames_ = 0;
    bool synchronous_ = false;
};

}  // namespace eng
