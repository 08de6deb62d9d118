#pragma once
// The main loop's queue of service notices: work posted here runs in a
// later async phase, never inside the call that posted it.
#include <cstdint>
#include <functional>

namespace eng {

class Notices {
public:
    using Task = std::function<void()>;

    // Runs at the next pump (frames = 0) or that many pumps later.
    static void post(Task task, int frames = 0);
    // Called once per frame by the main loop in its async phase. Runs the
    // tasks that are due, in posting order; tasks they post wait for a
    // later pump.
    // afterEach runs after every task (the loop's safe point).
    static void pump(const std::function<void()>& afterEach = {});
    static std::size_t pending();
    // Tests: forget every queued task.
    static void clear();
};

}  // namespace eng
