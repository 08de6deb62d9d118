/*
 * Queues touches on a headless App and sends commands through a Driver, then checks what one
 * Button did with them. The fixture's helper runs a frame after each queued touch, so the handlers
 * have run before the next check. Taps are judged by a counter that a "triggered" subscription
 * raises, and it starts from zero with each test's fresh fixture. Within a test the counter is
 * never reset, so an expected value includes the earlier taps.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/display/Quad.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {
struct Buttons : ::testing::Test {
    void SetUp() override {
        Options o;
        o.headless = true;
        app = std::make_unique<App>(AppConfig{808, 1152}, o);
        ASSERT_TRUE(app->init());
        // The bitmap is 100 by 50 and the button sits at 100, 100, so it covers x 100 to 200 and y
        // 100 to 150. The point 150, 125 used below is its centre; 500, 500 and 600, 600 are well
        // outside.
        Bitmap px(100, 50, 0xFF3366CC);
        button = make<Button>(Texture::fromBitmap(px), "PLAY");
        button->setName("btnPlay");
        button->setPosition(100, 100);
        app->stage().addChild(button);
        sub = button->on("triggered", [this] { ++triggered; });
    }
    void touch(TouchPhase p, double x, double y) {
        app->queueTouch(0, p, x, y);
        app->runFrame();
    }
    std::unique_ptr<App> app;
    Ref<Button> button;
    Subscription sub;
    int triggered = 0;
};
}  // namespace

TEST_F(Buttons, TriggersWhenATouchThatBeganOnItEndsOverIt) {
    touch(TouchPhase::Began, 150, 125);
    EXPECT_TRUE(button->isDown());
    EXPECT_NEAR(button->getChildAt(0)->scaleX(), 0.9, 1e-9);  // no down texture: shrinks about the centre
    touch(TouchPhase::Moved, 500, 500);                       // leaving shows up again, the target is kept
    EXPECT_FALSE(button->isDown());
    touch(TouchPhase::Moved, 160, 120);
    EXPECT_TRUE(button->isDown());
    touch(TouchPhase::Ended, 160, 120);
    EXPECT_EQ(triggered, 1);
    EXPECT_FALSE(button->isDown());

    // Two half taps, one ending off the button and one beginning off it; neither may add to the
    // count of 1.
    touch(TouchPhase::Began, 150, 125);
    touch(TouchPhase::Ended, 600, 600);  // released elsewhere
    touch(TouchPhase::Began, 600, 600);  // began elsewhere
    touch(TouchPhase::Ended, 150, 125);
    EXPECT_EQ(triggered, 1);
}

TEST_F(Buttons, CancelledDisabledAndCoveredButtonsDoNotAct) {
    auto cancel = button->on<TouchEvent>("touch", [](TouchEvent& e) {
        if (auto* t = e.getTouch(nullptr, TouchPhase::Moved)) t->cancelled = true;  // a scroll took it over
    });
    touch(TouchPhase::Began, 150, 125);
    touch(TouchPhase::Moved, 151, 125);
    touch(TouchPhase::Ended, 151, 125);
    EXPECT_EQ(triggered, 0);
    // Ends the cancelling listener, or the taps further down would still pass through it.
    cancel.reset();

    button->setEnabled(false);
    EXPECT_DOUBLE_EQ(button->alpha(), 0.5);
    touch(TouchPhase::Began, 150, 125);
    touch(TouchPhase::Ended, 150, 125);
    EXPECT_EQ(triggered, 0);
    button->setEnabled(true);

    // Covers the whole 808 by 1152 stage and is added after the button, so it lies on top. Half
    // transparent, it still takes the tap; once untouchable, the same tap reaches the button and
    // the count goes from 0 to 1.
    auto blocker = make<Quad>(808, 1152, 0x000000);  // a dimming layer swallows the taps
    blocker->setAlpha(0.5);
    app->stage().addChild(blocker);
    touch(TouchPhase::Began, 150, 125);
    touch(TouchPhase::Ended, 150, 125);
    EXPECT_EQ(triggered, 0);
    blocker->setTouchable(false);
    touch(TouchPhase::Began, 150, 125);
    touch(TouchPhase::Ended, 150, 125);
    EXPECT_EQ(triggered, 1);
}

TEST_F(Buttons, DriverListsAndClicksButtonsByNameOrLabel) {
    Driver driver(*app);
    Value buttons = driver.buttons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]["name"], "btnPlay");
    EXPECT_EQ(buttons[0]["label"], "PLAY");
    EXPECT_EQ(buttons[0]["x"], 100);
    EXPECT_EQ(buttons[0]["w"], 100);
    EXPECT_EQ(driver.execute("click btnPlay")["ok"], true);
    EXPECT_EQ(driver.execute("click PLAY")["ok"], true);
    EXPECT_EQ(triggered, 2);
    // Hiding takes the button out of both the list and the reach of a click, even by a label that
    // worked a moment ago.
    button->setVisible(false);
    EXPECT_EQ(driver.execute("click PLAY")["ok"], false);
    EXPECT_TRUE(driver.buttons().empty());
}

TEST_F(Buttons, TouchTargetLeavingTheStageGetsNoLaterPhases) {
    int phases = 0;
    auto count = button->on("touch", [&] { ++phases; });
    touch(TouchPhase::Began, 150, 125);
    // The button leaves while the finger is down, so the count stays at the one phase seen before
    // it left.
    button->removeFromParent();
    touch(TouchPhase::Moved, 150, 126);
    touch(TouchPhase::Ended, 150, 126);
    EXPECT_EQ(phases, 1);
    EXPECT_EQ(triggered, 0);
}
