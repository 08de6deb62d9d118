// Fingers from SDL's queue become touches with ids of their own: a finger
// still down keeps its id whatever the others do.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"

using namespace eng;

namespace {

struct Seen {
    int id;
    TouchPhase phase;
    double x;
};

// A window on SDL's dummy video driver with one full-stage catcher.
class TouchIdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<App>(AppConfig{808, 1152}, Options{});
        ASSERT_TRUE(app->init());
        catcher = make<Quad>(app->stage().stageWidth(), app->stage().stageHeight(), 0x000000);
        app->stage().addChild(catcher);
        sub = catcher->on<TouchEvent>("touch", [this](TouchEvent& e) {
            for (auto& t : e.touches()) seen.push_back({t->id, t->phase, t->globalX});
        });
    }
    void TearDown() override {
        sub.reset();
        app.reset();
    }
    // One finger event, then a frame to take it in.
    void finger(std::uint32_t type, SDL_FingerID which, float x, float y = 0.5f) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = which;
        e.tfinger.x = x;
        e.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        app->runFrame();
    }
    // The id a finger got at its "began", by the x it went down at.
    int idAt(double x) const {
        for (const Seen& s : seen)
            if (s.phase == TouchPhase::Began && std::abs(s.x - x) < 1) return s.id;
        return -1;
    }

    std::unique_ptr<App> app;
    Ref<Quad> catcher;
    Subscription sub;
    std::vector<Seen> seen;
};

TEST_F(TouchIdsTest, ATapWithAnotherFingerNeverTakesTheDraggingFingersId) {
    const SDL_FingerID tapA = 11, thumb = 22, tapB = 33;
    finger(SDL_FINGERDOWN, tapA, 0.1f);
    finger(SDL_FINGERDOWN, thumb, 0.5f);
    finger(SDL_FINGERUP, tapA, 0.1f);
    finger(SDL_FINGERMOTION, thumb, 0.55f);
    // The old rule gave this finger "how many are down + 1": the thumb's id.
    finger(SDL_FINGERDOWN, tapB, 0.9f);
    finger(SDL_FINGERMOTION, thumb, 0.6f);
    finger(SDL_FINGERUP, tapB, 0.9f);
    finger(SDL_FINGERMOTION, thumb, 0.65f);
    finger(SDL_FINGERUP, thumb, 0.65f);

    const double w = app->stage().stageWidth();
    const int thumbId = idAt(0.5 * w), aId = idAt(0.1 * w), bId = idAt(0.9 * w);
    ASSERT_GE(thumbId, 1);
    EXPECT_NE(bId, thumbId);
    EXPECT_GE(aId, 1);
    EXPECT_GE(bId, 1);
    EXPECT_EQ(bId, aId) << "a lifted finger's id is free again";

    // The thumb's touch: one began, every move, one end, in that order.
    std::vector<std::pair<TouchPhase, int>> thumbTrack;
    for (const Seen& s : seen)
        if (s.id == thumbId) thumbTrack.push_back({s.phase, int(std::lround(s.x / w * 100))});
    const std::vector<std::pair<TouchPhase, int>> want{{TouchPhase::Began, 50},
                                                       {TouchPhase::Moved, 55},
                                                       {TouchPhase::Moved, 60},
                                                       {TouchPhase::Moved, 65},
                                                       {TouchPhase::Ended, 65}};
    EXPECT_EQ(thumbTrack, want);
}

}  // namespace
