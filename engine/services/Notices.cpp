/*
 * Holds posted tasks for a number of pumps, then runs those due in posting order on the caller's
 * thread; the one shared queue has no lock, so post and pump belong on the same thread.
 */
#include "engine/services/Notices.h"

#include <vector>

namespace eng {

namespace {
struct Queued {
    Notices::Task task;
    int framesLeft;
};
std::vector<Queued>& queue() {
    static std::vector<Queued> q;
    return q;
}
}  // namespace

void Notices::post(Task task, int frames) { queue().push_back({std::move(task), frames < 0 ? 0 : frames}); }

void Notices::pump(const std::function<void()>& afterEach) {
    std::vector<Queued> now = std::move(queue());
    queue().clear();
    std::vector<Queued> later;
    std::vector<Task> due;
    for (auto& q : now) {
        // A count of 0 runs at the next pump, 1 at the one after.
        if (q.framesLeft-- <= 0) due.push_back(std::move(q.task));
        else later.push_back(std::move(q));
    }
    // Keep the posting order: what waits goes before anything posted now.
    auto& q = queue();
    q.insert(q.begin(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
    // The queue is already settled, so a task may post more; those wait for the next pump.
    for (auto& task : due) {
        task();
        if (afterEach) afterEach();
    }
}

std::size_t Notices::pending() { return queue().size(); }
void Notices::clear() { queue().clear(); }

}  // namespace eng
