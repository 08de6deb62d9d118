#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/display/Quad.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollContainer.h"

using namespace eng;

namespace {
// A 400 × 300 viewport at (100, 100) over 1000 units of content, with a
// button near the top of the content.
struct Scrolling : ::testing::Test {
    void SetUp() override {
        Options o;
        o.headless = true;
        app = std::make_unique<App>(AppConfig{808, 1152}, o);
        ASSERT_TRUE(app->init());
        scroll = make<ScrollContainer>(400, 300);
        scroll->setPosition(100, 100);
        scroll->content().addChild(make<Quad>(400, 1000, 0x336699));
        button = make<Button>(Texture::fromBitmap(Bitmap(100, 50, 0xFFCC3366)), "GO");
        button->setPosition(50, 50);
        scroll->content().addChild(button);
        app->stage().addChild(scroll);
        subs.push_back(button->on("triggered", [this] { ++triggered; }));
        subs.push_back(scroll->on("scroll", [this] { ++scrolls; }));
    }
    void touch(TouchPhase p, double x, double y) {
        app->queueTouch(0, p, x, y);
        app->runFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->runFrame();
    }
    // A drag on the button from y0 to y1 in steps, then a pause and a release.
    void drag(double y0, double y1, int steps, int pauseFrames = 0) {
        touch(TouchPhase::Began, 200, y0);
        for (int i = 1; i <= steps; ++i) touch(TouchPhase::Moved, 200, y0 + (y1 - y0) * i / steps);
        frames(pauseFrames);
        touch(TouchPhase::Ended, 200, y1);
    }
    std::unique_ptr<App> app;
    Ref<ScrollContainer> scroll;
    Ref<Button> button;
    std::vector<Subscription> subs;
    int triggered = 0, scrolls = 0;
};
}  // namespace

TEST_F(Scrolling, ClipsContentToTheViewportForDrawingAndHits) {
    scroll->setVerticalScrollPosition(40);
    Rect b = scroll->getBounds(&app->stage());
    EXPECT_DOUBLE_EQ(b.height, 300);
    EXPECT_EQ(app->stage().hitTest({200, 50}), &app->stage());   // content above the viewport does not hit
    EXPECT_EQ(app->stage().hitTest({200, 450}), &app->stage());  // nor below it
    EXPECT_NE(app->stage().hitTest({200, 350}), &app->stage());

    app->renderNow();
    Bitmap shot = app->stage().drawToBitmap();
    EXPECT_EQ(shot.pixel(120, 90), 0xFF000000u);  // stage colour outside the clip
    EXPECT_EQ(shot.pixel(120, 120), 0xFF336699u);
    EXPECT_EQ(shot.pixel(120, 410), 0xFF000000u);
}

TEST_F(Scrolling, LimitsFollowContentAndPaddings) {
    struct Case {
        double top, bottom, contentHeight, viewport, expected;
    } cases[] = {
        {0, 0, 1000, 300, 700},   {20, 30, 1000, 300, 750}, {-520, -25, 2000, 300, 1155},  // the level map's paddings
        {0, 0, 200, 300, 0},  // short content does not scroll
        {-520, -25, 600, 300, 0},
    };
    for (const auto& c : cases) {
        auto s = make<ScrollContainer>(400, c.viewport);
        s->content().addChild(make<Quad>(10, c.contentHeight));
        s->setPaddingTop(c.top);
        s->setPaddingBottom(c.bottom);
        EXPECT_DOUBLE_EQ(s->maxVerticalScrollPosition(), c.expected) << c.top << " " << c.bottom;
        s->setVerticalScrollPosition(s->maxVerticalScrollPosition());
        EXPECT_DOUBLE_EQ(s->content().y(), c.top - c.expected);  // content top = paddingTop − position
    }
}

TEST_F(Scrolling, ATapOnAButtonInsideStillTriggers) {
    drag(175, 180, 1);  // 5 units: no drag
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(scrolls, 0);
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), 0);
}

TEST_F(Scrolling, ADragPastTenUnitsScrollsAndCancelsTheButton) {
    touch(TouchPhase::Began, 200, 175);
    touch(TouchPhase::Moved, 200, 165);  // exactly 10: not yet
    EXPECT_FALSE(scroll->isDragging());
    touch(TouchPhase::Moved, 200, 160);
    EXPECT_TRUE(scroll->isDragging());
    touch(TouchPhase::Moved, 200, 100);  // 60 more up: content follows the finger
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), 60);
    frames(20);  // a pause: no throw
    touch(TouchPhase::Moved, 200, 100);
    touch(TouchPhase::Ended, 200, 175);  // back over the button
    EXPECT_EQ(triggered, 0);
    EXPECT_GT(scrolls, 0);
}

TEST_F(Scrolling, AQuickReleaseThrowsWithDecelerationAndStopsAtTheLimit) {
    scroll->setVerticalScrollPosition(100);
    touch(TouchPhase::Began, 200, 350);
    for (double y : {325, 300, 275, 250}) touch(TouchPhase::Moved, 200, y);
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), 175);  // the drag starts after the first 25 units
    touch(TouchPhase::Ended, 200, 250);
    double released = scroll->verticalScrollPosition();
    EXPECT_GT(released, 175);  // the throw has begun
    frames(5);
    double a = scroll->verticalScrollPosition();
    frames(5);
    double b = scroll->verticalScrollPosition();
    EXPECT_GT(a, released);
    EXPECT_GT(b - a, 0);
    EXPECT_LT(b - a, a - released);  // slowing down
    frames(600);
    EXPECT_FALSE(scroll->isScrolling());
    EXPECT_LE(scroll->verticalScrollPosition(), scroll->maxVerticalScrollPosition());

    drag(150, 390, 2);  // a hard fling towards the top ends at 0, not beyond
    frames(600);
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), 0);
}

TEST_F(Scrolling, BeyondTheLimitsMovesByElasticityAndSpringsBackInHalfASecond) {
    scroll->setElasticity(0.5);
    touch(TouchPhase::Began, 200, 150);
    touch(TouchPhase::Moved, 200, 170);  // drag starts here
    touch(TouchPhase::Moved, 200, 270);  // 100 down past the top
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), -50);
    touch(TouchPhase::Ended, 200, 270);
    frames(15);
    EXPECT_LT(scroll->verticalScrollPosition(), 0);
    EXPECT_GT(scroll->verticalScrollPosition(), -50);
    frames(16);
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), 0);
    EXPECT_FALSE(scroll->isScrolling());
}

TEST_F(Scrolling, ScrollToPositionEasesOutAndRaisesScrollEachStep) {
    scroll->scrollToPosition(500, 0.5);
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), 0);  // animated, not now
    frames(15);
    double half = scroll->verticalScrollPosition();
    EXPECT_GT(half, 250);  // ease-out: more than half way at half time
    EXPECT_LT(half, 500);
    frames(16);
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), 500);
    EXPECT_GE(scrolls, 15);
    int before = scrolls;
    frames(5);
    EXPECT_EQ(scrolls, before);  // no event without a change

    scroll->scrollToPosition(5000, 0.2);  // clamped
    frames(20);
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), 700);
}

TEST_F(Scrolling, WheelScrollsFortyEightUnitsPerLineWithinTheLimits) {
    app->queueWheel(-2, 200, 200);
    app->runFrame();
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), 96);
    app->queueWheel(5, 200, 200);
    app->runFrame();
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), 0);
}

TEST_F(Scrolling, DisabledScrollingLeavesTouchesToTheButtons) {
    scroll->setVerticalScrollEnabled(false);
    drag(175, 300, 3);
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), 0);
    EXPECT_EQ(triggered, 0);  // released off the button
    drag(175, 190, 1);
    EXPECT_EQ(triggered, 1);
    app->queueWheel(-2, 200, 200);
    app->runFrame();
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), 0);
}

TEST_F(Scrolling, ChildrenDisposedDuringAScrollAreFine) {
    scroll->scrollToPosition(300, 0.5);
    frames(5);
    button->removeFromParent(true);
    scroll->content().addChild(make<Quad>(10, 10));
    frames(40);
    EXPECT_DOUBLE_EQ(scroll->verticalScrollPosition(), 300);
    scroll->scrollToPosition(0, 0.5);
    frames(2);
    scroll->removeFromParent(true);
    frames(40);  // the motion ends with its container
    SUCCEED();
}
