/*
 * Drives tweens, delayed calls and movie clips through a Juggler by hand-picked time steps, so
 * that each expected value can be worked out on paper. No app or clock takes part: an object moves
 * only when advanceTime is called on the juggler that holds it. The tests follow an animation from
 * being added, through its delay and start, to its completion, and check who still holds it
 * afterwards. Callbacks change the juggler while it is advancing, which pins down what takes
 * effect at once and what waits for the next advance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/animation/MovieClip.h"
#include "engine/animation/Tween.h"
#include "engine/display/Quad.h"

using namespace eng;

TEST(Tween, TransitionValuesAtChosenTimes) {
    // x goes 0 -> 100 over 1 s; value at t
    struct Case {
        const char* transition;
        double t, expected;
    };
    // Shared by the back cases below. With easeInBack at 0.5 it gives 0.25 * (2.70158 * 0.5 -
    // 1.70158) = -0.0877, so x is expected at about -8.77, below its start.
    const double s = 1.70158;
    // The plain ease cases are cubic: 0.5 cubed is 0.125, giving 12.5 for easeIn. The InOut forms
    // run the in curve at double speed over the first half of the range, so 0.25 gives half of
    // 12.5. The easeOutExpo case at 1.0 needs exactly 100, while 1 - 2^-10 would stop at about
    // 99.9.
    const Case cases[] = {
        {"linear", 0.25, 25},
        {"linear", 0.5, 50},
        {"easeIn", 0.5, 12.5},
        {"easeOut", 0.5, 87.5},
        {"easeInOut", 0.25, 6.25},
        {"easeInOut", 0.75, 93.75},
        {"easeInBack", 0.5, 100 * 0.25 * ((s + 1) * 0.5 - s)},
        {"easeOutBack", 0.5, 100 * (0.25 * ((s + 1) * -0.5 + s) + 1)},
        {"easeOutBack", 0.8, 100 * (0.04 * ((s + 1) * -0.2 + s) + 1)},  // overshoots past 100
        {"easeInOutBack", 0.25, 50 * 0.25 * ((s + 1) * 0.5 - s)},
        {"easeInOutBack", 0.75, 50 * (0.25 * ((s + 1) * -0.5 + s) + 1) + 50},
        {"easeOutExpo", 0.1, 100 * (1 - std::pow(2, -1))},
        {"easeOutExpo", 1.0, 100},
        {"noSuchThing", 0.3, 30},  // unknown names are linear
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.transition) + " at " + std::to_string(c.t));
        // A new quad and juggler for each case keep x starting from 0 and leave no earlier tween
        // running on it.
        auto q = make<Quad>(1, 1);
        Juggler j;
        j.tween(q, 1.0, c.transition)->animate("x", 100);
        j.advanceTime(c.t);
        EXPECT_NEAR(q->x(), c.expected, 1e-9);
    }
    // Checks the table itself: the easeOutBack value at 0.8 is about 104.6, so that case really
    // covers an overshoot that must not be clamped.
    EXPECT_GT(100 * (0.04 * ((s + 1) * -0.2 + s) + 1), 100);
}

TEST(Tween, DelayStartValuesCallbacksAndExactEnd) {
    auto q = make<Quad>(1, 1);
    Juggler j;
    std::vector<std::string> log;
    auto t = make<Tween>(q, 0.3, "linear");
    t->animate("alpha", 0.7).moveTo(10, 20);
    t->setDelay(0.5);
    t->onStart = [&] { log.push_back("start x=" + std::to_string(int(q->x()))); };
    t->onComplete = [&] {
        log.push_back("complete");
        EXPECT_FALSE(j.contains(t.get()));         // left the juggler first
        j.tween(q, 1, "linear")->animate("x", 0);  // may start another on the same target
    };
    q->setAlpha(0.1);
    j.add(t);
    j.add(t);  // idempotent
    j.advanceTime(0.25);
    q->setX(4);  // start values are read at start, not at creation
    // Total time is now 0.5 s, equal to the delay, and that is enough to start. From x = 4, half
    // of the 0.3 s duration then gives 4 + 0.5 * 6 = 7.
    j.advanceTime(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"start x=4"}));
    j.advanceTime(0.15);
    EXPECT_NEAR(q->x(), 7, 1e-9);
    j.advanceTime(0.15);
    EXPECT_EQ(q->alpha(), 0.7);  // exactly the end value
    EXPECT_EQ(q->y(), 20);
    EXPECT_EQ(log.back(), "complete");
    // The tween found here is the one started inside onComplete, which has to survive the end of
    // the advance that created it.
    EXPECT_TRUE(j.containsTweens(q.get()));
}

TEST(Tween, RepeatReverseAndChain) {
    auto q = make<Quad>(1, 1);
    Juggler j;
    int repeats = 0;
    auto t = j.tween(q, 1, "linear");
    // The repeat count is the total number of passes. In reverse mode they run 0 to 10, 10 to 0
    // and 0 to 10, so the tween ends at 10 after 3 s, and onRepeat fires twice, between passes.
    t->animate("x", 10).setRepeatCount(3).setReverse(true);
    t->onRepeat = [&] { ++repeats; };
    auto next = make<Tween>(q, 1, "linear");
    next->animate("y", 5);
    t->setNextTween(next);
    j.advanceTime(1.5);
    EXPECT_NEAR(q->x(), 5, 1e-9);  // halfway back
    j.advanceTime(1.0);
    EXPECT_NEAR(q->x(), 5, 1e-9);  // halfway out again
    j.advanceTime(0.5);
    EXPECT_EQ(q->x(), 10);
    EXPECT_EQ(repeats, 2);
    EXPECT_TRUE(j.contains(next.get()));
    j.advanceTime(1);
    EXPECT_EQ(q->y(), 5);
}

// A reset tween is a new one: midway or finished, delayed, repeating and
// chained, it then runs from the target's values now and nothing of before.
TEST(Tween, ResetStartsAfresh) {
    auto q = make<Quad>(1, 1), other = make<Quad>(1, 1);
    Juggler j;
    int completions = 0;
    auto t = make<Tween>(q, 1, "linear");
    t->animate("x", 10).setDelay(0.2).setRepeatCount(2).setReverse(true);
    t->onComplete = [&] { ++completions; };
    t->setNextTween(make<Tween>(q, 1, "linear"));
    j.add(t);
    // The 0.2 s delay leaves 0.5 s of movement, which puts q at x = 5 when the tween is taken out.
    j.advanceTime(0.7);
    j.remove(t.get());
    t->reset(other, 0.5, "linear").animate("y", 8);
    // Set after reset but before the first advance, so the start value is 2. Half of the new 0.5 s
    // then gives 2 + 0.5 * 6 = 5, which also shows that the old delay is gone.
    other->setY(2);
    j.add(t);
    j.advanceTime(0.25);
    EXPECT_NEAR(other->y(), 5, 1e-9);
    EXPECT_NEAR(q->x(), 5, 1e-9);  // the old target stays where it was left
    j.advanceTime(0.25);
    EXPECT_EQ(other->y(), 8);
    EXPECT_TRUE(t->isComplete());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(j.size(), 0u);  // no repeat, no next tween
}

TEST(Tween, RemovedOrDisposedTargetsStopSilently) {
    auto q = make<Quad>(1, 1);
    Juggler j;
    bool completed = false;
    auto t = j.tween(q, 1, "linear");
    t->animate("x", 10).onComplete = [&] { completed = true; };
    j.advanceTime(0.5);
    j.removeTweens(q.get());
    j.advanceTime(1);
    EXPECT_NEAR(q->x(), 5, 1e-9);
    EXPECT_FALSE(completed);

    auto u = j.tween(q, 1, "linear");
    u->animate("x", 0);
    // The tween is still in the juggler when its target is disposed. The next advance must drop it
    // without writing x, which therefore stays at 5.
    q->dispose();
    j.advanceTime(1);
    EXPECT_EQ(j.size(), 0u);
    EXPECT_NEAR(q->x(), 5, 1e-9);

    auto zero = make<Quad>(1, 1);
    j.tween(zero, 0)->animate("x", 3);  // a 0 s tween completes at the next advance
    j.advanceTime(1.0 / 60);
    EXPECT_EQ(zero->x(), 3);
}

TEST(Juggler, AdditionsWaitAndRemovalsStop) {
    Juggler j;
    std::vector<std::string> log;
    Ref<DelayedCall> second;
    auto first = j.delayCall(
        [&] {
            log.push_back("first");
            // Although its delay is 0, a call added during an advance waits for the next one. A
            // removal works at once: second is due in this same advance and still must not run.
            j.delayCall([&] { log.push_back("added"); }, 0);
            j.remove(second.get());
        },
        0.1);
    second = j.delayCall([&] { log.push_back("second"); }, 0.1);
    j.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    j.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
    Juggler outer;
    auto inner = std::make_shared<Juggler>();
    outer.add(inner);  // jugglers nest
    int n = 0;
    inner->delayCall([&] { ++n; }, 0.5);
    outer.advanceTime(0.5);
    EXPECT_EQ(n, 1);
}

TEST(MovieClip, FramesLoopAndComplete) {
    std::vector<Ref<Texture>> frames;
    // Widths run from 10 to 21, so the clip's width tells which frame is shown. At 10 fps, 0.25 s
    // is position 2.5, which is frame 2 with width 12.
    for (int i = 0; i < 12; ++i) frames.push_back(make<Texture>(nullptr, Rect{0, 0, double(10 + i), 10}));
    auto clip = make<MovieClip>(frames, 10);
    Juggler j;
    j.add(clip);
    j.add(clip);  // adding twice does not double the speed
    j.advanceTime(0.25);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(clip->width(), 12);  // takes the shown frame's size
    j.advanceTime(1.0);
    EXPECT_EQ(clip->currentFrame(), 0);  // wrapped (frame 12.5 of 12)
    clip->setLoop(false);
    clip->setCurrentFrame(0);
    int completes = 0;
    auto sub = clip->on("complete", [&] {
        ++completes;
        clip->removeFromParent(true);  // a handler may dispose the clip
    });
    // Twelve frames at 10 fps last 1.2 s, or 72 steps of 1/60 s. After 71 the last frame is still
    // showing, and the 72nd completes the clip.
    for (int i = 0; i < 71; ++i) j.advanceTime(1.0 / 60);
    EXPECT_EQ(completes, 0);  // 1.2 s have not passed
    EXPECT_EQ(clip->currentFrame(), 11);
    j.advanceTime(1.0 / 60);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(j.contains(clip.get()));  // disposed clips leave the juggler
    j.advanceTime(1);
    EXPECT_EQ(completes, 1);

    auto crack = make<MovieClip>(frames, 15);
    // Removing the frame on show must bring in the next one and its width of 11 at once, without
    // an advance.
    crack->removeFrameAt(0);
    EXPECT_EQ(crack->numFrames(), 11);
    EXPECT_DOUBLE_EQ(crack->width(), 11);
}
