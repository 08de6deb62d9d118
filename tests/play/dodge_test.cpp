// The bot's way out from under enemy shots: a table of shots, finger
// positions and ball landings, and where the paddle goes.
#include <gtest/gtest.h>

#include "play/PaddleBot.h"

namespace {

using play::PaddleBot;

constexpr double PAD_Y = 960;

eng::Value field(const char* type, double x, double y) {
    eng::Value s = eng::Value::object();
    s["config"] = {{"paddleWidth", 100}, {"padY", PAD_Y}, {"padLeft", 0}};
    s["projectiles"] = eng::Value::array();
    s["projectiles"].push_back({{"type", type}, {"x", x}, {"y", y}});
    return s;
}

struct Case {
    const char* what;
    const char* type;
    double shotY, from, expected;
};

TEST(PaddleBotDodge, DoesNotRunUnderAShotAboutToLandButPassesUnderAFarOne) {
    // A shot at x 400; the ball lands at 500, the finger is at 300. The
    // shot's reach is half the paddle, the hit margin and 14 px: 76.
    const Case cases[] = {
        {"missile about to land: waits on its own side", "guided", PAD_Y - 100, 300, 324},
        {"missile far up: passes under it to the ball", "guided", PAD_Y - 300, 300, 500},
        {"beam: never crossed", "big", 200, 300, 324},
        {"finger already past the shot: goes on to the ball", "guided", PAD_Y - 100, 480, 500},
        {"no finger known (the expert jumps): straight to the ball", "guided", PAD_Y - 100, -1, 500},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PaddleBot::dodge(field(c.type, 400, c.shotY), 500, c.from), c.expected) << c.what;
}

TEST(PaddleBotDodge, LeavesAShotsReachOnTheNearerSide) {
    // The ball lands right under the missile: the paddle steps out to the side it is on.
    EXPECT_DOUBLE_EQ(PaddleBot::dodge(field("guided", 400, PAD_Y - 100), 410, 380), 324);
    EXPECT_DOUBLE_EQ(PaddleBot::dodge(field("guided", 400, PAD_Y - 100), 390, 420), 476);
}

}  // namespace
