// Timers in reused slots: an id names one timer only, whichever timer takes
// its slot later, and an interval may end or replace itself from its call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Timers.h"

using eng::TimerId;
using eng::Timers;

namespace {

struct Clocked : ::testing::Test {
    Clocked() {
        timers.setNow([this] { return now; });
    }
    void runTo(double ms) {
        now = ms;
        timers.runDue(now);
    }
    Timers timers;
    double now = 0;
    std::vector<std::string> log;
};

TEST_F(Clocked, AnEndedTimersIdNeverReachesTheTimerInItsSlot) {
    // Ended by clearing, by firing, and by clearAll: the slot is taken again at once.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        const TimerId old = timers.setTimeout(10, [this] { log.push_back("old"); });
        if (way == 0) timers.clear(old);
        if (way == 1) runTo(now + 10);
        if (way == 2) timers.clearAll();
        const TimerId taken = timers.setTimeout(10, [this] { log.push_back("new"); });
        EXPECT_NE(taken, old);
        EXPECT_FALSE(timers.isPending(old));
        EXPECT_TRUE(timers.isPending(taken));
        timers.clear(old);  // late: must leave the new one alone
        EXPECT_TRUE(timers.isPending(taken));
        EXPECT_EQ(timers.size(), 1u);
        runTo(now + 10);
        EXPECT_EQ(log.back(), "new");
        EXPECT_EQ(timers.size(), 0u);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"new", "old", "new", "new"}));
}

TEST_F(Clocked, AnIntervalEndsOrReplacesItselfFromItsOwnCall) {
    TimerId every = 0, after = 0;
    int calls = 0;
    // Keeps what it captures alive across its calls, and lets it go when cleared.
    auto held = std::make_shared<int>(7);
    every = timers.setInterval(10, [this, &every, &after, &calls, held] {
        log.push_back("every" + std::to_string(*held));
        if (++calls < 3) return;
        timers.clear(every);
        after = timers.setInterval(10, [this] { log.push_back("after"); });
    });
    for (int t = 10; t <= 50; t += 10) runTo(t);
    EXPECT_EQ(log, (std::vector<std::string>{"every7", "every7", "every7", "after", "after"}));
    EXPECT_FALSE(timers.isPending(every));
    EXPECT_TRUE(timers.isPending(after));
    EXPECT_EQ(held.use_count(), 1) << "the cleared interval's callback went";
}

// Due together: by due time, ties in creation order, whichever slots they took.
TEST_F(Clocked, DueTimersRunByDueTimeThenCreationWhateverTheirSlots) {
    std::vector<TimerId> spare;
    for (int i = 0; i < 4; ++i) spare.push_back(timers.setTimeout(100, [] {}));
    for (auto id : {spare[2], spare[0]}) timers.clear(id);  // the next two take slots 0 and 2 in reverse
    timers.setTimeout(20, [this] { log.push_back("b20"); });
    timers.setTimeout(20, [this] { log.push_back("c20"); });
    timers.setTimeout(10, [this] { log.push_back("d10"); });
    timers.setTimeout(20, [this] { log.push_back("e20"); });
    runTo(30);
    EXPECT_EQ(log, (std::vector<std::string>{"d10", "b20", "c20", "e20"}));
}

}  // namespace
