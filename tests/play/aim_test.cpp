// The bot's aim at the last blocks: where it puts the paddle under a ball
// falling straight down, and whether the game's hit rule then sends the ball
// into the lone block left, walked along in small steps off the walls.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "helpers/MathFc.h"
#include "play/PaddleBot.h"

namespace {

using play::PaddleBot;

constexpr double PAD_Y = 960, TOP = 96, FIELD_W = 768, R = 7, PAD_W = 100;

struct Block {
    double x, y;
    bool solid;
};

eng::Value field(double landX, std::initializer_list<Block> blocks) {
    eng::Value s = eng::Value::object();
    s["config"] = {{"paddleWidth", PAD_W}, {"padY", PAD_Y}, {"padLeft", 0}, {"topBorder", TOP}};
    s["balls"] = eng::Value::array();
    s["balls"].push_back({{"x", landX}, {"y", 700}, {"vx", 0}, {"vy", 0.5}, {"padLocked", false}});
    s["blocks"] = eng::Value::array();
    for (const Block& b : blocks) s["blocks"].push_back({{"x", b.x}, {"y", b.y}, {"kind", b.solid ? 100 : 1}});
    return s;
}

bool inside(const Block& b, double x, double y) {
    return x > b.x - R && x < b.x + 72 + R && y > b.y - R && y < b.y + 24 + R;
}

// Walks the ball off the paddle; true if it meets `target` before any other
// block and before coming back down.
bool walksInto(double padX, double landX, const Block& target, std::initializer_list<Block> others) {
    const double angle = MathFc::paddleHitAngle(padX, landX, PAD_W);
    double x = landX, y = PAD_Y - R, dx = std::cos(angle) * 0.5, dy = std::sin(angle) * 0.5;
    for (int i = 0; i < 20000 && y < PAD_Y; ++i) {
        x += dx, y += dy;
        if (x < R || x > FIELD_W - R) dx = -dx;
        if (y < TOP + R) dy = -dy;
        if (inside(target, x, y)) return true;
        if (std::any_of(others.begin(), others.end(), [&](const Block& b) { return inside(b, x, y); })) return false;
    }
    return false;
}

struct Case {
    const char* what;
    double landX;
    Block target;
    std::initializer_list<Block> solids;
};

TEST(PaddleBotAim, SendsTheBallIntoTheLoneBlockLeft) {
    const Case cases[] = {
        {"up to the left", 600, {96, 300, false}, {}},
        {"up to the right", 150, {600, 300, false}, {}},
        {"hugging the left wall near the top", 700, {0, 150, false}, {}},
        {"behind a solid block right above the landing: off a wall", 384, {348, 300, false}, {{348, 600, true}}},
    };
    for (const Case& c : cases) {
        eng::Value s = field(c.landX, {c.target});
        for (const Block& b : c.solids) s["blocks"].push_back({{"x", b.x}, {"y", b.y}, {"kind", 100}});
        const double padX = PaddleBot::aimFor(s, 0, 0, true, false, {true});
        EXPECT_TRUE(walksInto(padX, c.landX, c.target, c.solids)) << c.what << ": paddle at " << padX;
        EXPECT_LT(std::abs(padX - c.landX), PAD_W / 2) << c.what << ": the ball must land on the paddle";
    }
}

TEST(PaddleBotAim, NoShotIntoABlockWalledInBySolidOnes) {
    // A block boxed in on every side by solid ones: no offset reaches it.
    eng::Value s = field(384,
                         {{348, 300, false},
                          {276, 300, true},
                          {420, 300, true},
                          {348, 324, true},
                          {348, 276, true},
                          {276, 276, true},
                          {420, 276, true},
                          {276, 324, true},
                          {420, 324, true}});
    EXPECT_FALSE(PaddleBot::aimedShare(s, 384).has_value());
}

}  // namespace
