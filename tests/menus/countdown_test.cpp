// The countdown: frames taken by number, one "CountdownEnd" per completed
// showing (from the clip's completion), a discarded clip off the clock.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/animation/Juggler.h"
#include "events/AppEvent.h"
#include "parts/menus/CountdownOver.h"
#include "parts/menus/MenuOvers.h"

using menutest::MenuTest;

namespace {
class Countdown : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        overlay = eng::make<MenuOvers>();
        stage().addChild(overlay);
        sub = stage().on<AppEvent>(AppEvent::APP_EVT, [this](AppEvent& e) {
            if (e.eventName == "CountdownEnd") ++ends;
        });
    }
    eng::Ref<CountdownOver> show() {
        overlay->showMenu(MenuOvers::COUNTDOWN);
        return std::dynamic_pointer_cast<CountdownOver>(overlay->actualMenu());
    }
    eng::Ref<MenuOvers> overlay;
    eng::Subscription sub;
    int ends = 0;
};
}  // namespace

TEST_F(Countdown, FramesAreTakenByNumberInPlayOrder) {
    auto c = show();
    ASSERT_TRUE(c && c->clip());
    ASSERT_EQ(c->clip()->numFrames(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(c->clip()->frameTexture(i)->width(), menutest::countdownWidth(i + 1));
    EXPECT_FALSE(c->clip()->loop());
}

TEST_F(Countdown, EndsOnceWhenTheClipCompletes) {
    auto c = show();
    EXPECT_TRUE(c->visible());
    seconds(1.1);
    EXPECT_EQ(ends, 0);
    seconds(0.2);  // twelve frames at 10 fps: 1.2 s
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(c->visible());
    seconds(2);  // the last frame stays up for many display frames
    EXPECT_EQ(ends, 1);
}

TEST_F(Countdown, ShowingItAgainStartsAFreshCountdown) {
    auto first = show();
    seconds(0.6);
    auto second = show();
    EXPECT_NE(first, second);
    EXPECT_FALSE(eng::Juggler::main().contains(first->clip().get()));  // the discarded clip left the clock
    seconds(1.1);
    EXPECT_EQ(ends, 0);  // neither the first one's end nor an early one
    seconds(0.2);
    EXPECT_EQ(ends, 1);
    show();
    seconds(1.3);
    EXPECT_EQ(ends, 2);
}

TEST_F(Countdown, WithoutItsPicturesItEndsAtOnceRatherThanHoldTheGame) {
    auto& set = eng::AssetManager::get();
    std::vector<eng::Ref<eng::Texture>> kept;
    for (int i = 1; i <= 12; ++i) {
        std::string n = "countDownSt/countdown_" + std::to_string(i);
        kept.push_back(set.getTexture(n));
        set.removeTexture(n, false);
    }
    show();
    frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(logged("countdown frame missing: countDownSt/countdown_1"));
    for (int i = 1; i <= 12; ++i) set.addTexture("countDownSt/countdown_" + std::to_string(i), kept[i - 1]);
}
