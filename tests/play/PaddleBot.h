#pragma once
// A player for the end-to-end runs: it sees the game only through the
// driver's `state` and plays only through its touch commands. It keeps one
// finger in the drag zone, puts the paddle where the nearest falling ball
// will land (walls folded in), offsets it so the ball flies at one of the
// lowest blocks, and steps aside from beams and from anything falling.
// It draws no random numbers, so the game's generator sees what it would
// with no bot at all.
#include <functional>
#include <string>

#include "engine/core/Value.h"

namespace play {

class PaddleBot {
public:
    // Runs one driver command and returns its answer.
    using Command = std::function<eng::Value(const std::string&)>;
    explicit PaddleBot(Command run) : run_(std::move(run)) {}

    // One frame of play: reads the state, moves, runs the frame. Returns
    // the state read, so a caller can stop on what it shows.
    eng::Value step();

    // Where the paddle would go for this state (exposed for the bot's own test).
    static double aimFor(const eng::Value& state, int pick);
    static double dodge(const eng::Value& state, double target);

private:
    void touch(const char* phase, double x, const eng::Value& state);

    Command run_;
    bool held_ = false;
    int picks_ = 0;      // advances each time a ball leaves the paddle
    bool falling_ = false;
};

}  // namespace play
