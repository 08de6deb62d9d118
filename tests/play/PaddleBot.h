#pragma once
// A player for the end-to-end runs: it sees the game only through the
// driver's `state` and plays only through its touch commands. It keeps one
// finger in the drag zone, puts the paddle where the nearest falling ball
// will land (walls folded in), offsets it so the ball flies at one of the
// lowest blocks (near the end, at a block its traced shot reaches), and
// steps aside from beams and from anything falling.
// Its own draws (the human-like player's) come from a generator of its own,
// so the game's generator sees what it would with no bot at all.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Value.h"

namespace play {

// How well the bot plays. The default is the expert: it sees every frame as
// it is and puts the paddle anywhere at once.
struct Skill {
    double speedCap = 0;                    // px per ms the finger can move; 0: no limit
    double reactMinMs = 0, reactMaxMs = 0;  // how old the state it acts on is
    double errMin = 0, errMax = 0;          // landing misjudged by this share of the ball's path left
    std::uint64_t seed = 1;

    // An ordinary player: about 1.2 px/ms, 150-250 ms late, 6-10 % off.
    static Skill human(std::uint64_t seed) { return {1.2, 150, 250, 0.06, 0.10, seed}; }
    bool expert() const { return speedCap <= 0 && reactMaxMs <= 0 && errMax <= 0; }
};

// Aiming at what is left: the human-like player, who misses a narrow slot,
// tries a spot beside it (`tryOff`, -1..1, drawn for each flight).
struct Aimed {
    bool on = false;
    double tryOff = 0;
};

class PaddleBot {
public:
    // Runs one driver command and returns its answer.
    using Command = std::function<eng::Value(const std::string&)>;
    explicit PaddleBot(Command run, Skill skill = {}) : run_(std::move(run)), skill_(skill), rng_(skill.seed) {}

    // One frame of play: reads the state, moves, runs the frame. Returns
    // the state read, so a caller can stop on what it shows.
    eng::Value step();

    // Where the paddle would go for this state (exposed for the bot's own test).
    // `misjudge` shifts the predicted landing by that share of the ball's path
    // left; a `cautious` player aims less far off the paddle's middle; a
    // `stuck` one (nothing broke for a while) aims at any block, boldly.
    // An `aimed` one (few blocks left, or none broken for a while) traces the
    // shot off the paddle and aims at the blocks that are left.
    static double aimFor(const eng::Value& state, int pick, double misjudge = 0, bool cautious = false,
                         bool stuck = false, Aimed aimed = {});
    // The paddle's hit turn f (the ball leaves at -pi (0.5 + f); f > 0: the
    // paddle right of the ball, which goes left) that sends a ball landing
    // at `landingX` first into a block that breaks; nothing if none does.
    // `tryOff` (-1..1) moves the aim beside a slot narrower than a usual miss.
    static std::optional<double> aimedShare(const eng::Value& state, double landingX, double tryOff = 0);
    // `from`: where the finger is; a spot it would reach only by running
    // under a shot about to land is taken only when nothing else is safe.
    static double dodge(const eng::Value& state, double target, double from = -1);

    static bool playing(const eng::Value& state);
    static constexpr double FRAME_MS = 1000.0 / 60;
    static constexpr double STUCK_MS = 15000;
    static constexpr double AIM_MS = 10000;
    static constexpr std::size_t FEW_LEFT = 3;
    static constexpr double NEAR_ABOVE = 160;  // a shot this close to the paddle line is not run under

private:
    void touch(const char* phase, double x, const eng::Value& state);
    // The state the player acts on: `delay` frames old for the human-like one.
    const eng::Value& perceived(const eng::Value& now);
    // The enemy shots of a late state moved on at their seen speed by the time
    // the player is late: a player follows a shot's flight as it follows the ball's.
    eng::Value anticipated(const eng::Value& s) const;
    static constexpr std::size_t LOOK_BACK = 4;
    // A new flight (a bounce seen): a new reaction delay and misjudgement.
    void newFlight();
    double limitSpeed(double from, double to) const;

    Command run_;
    Skill skill_;
    eng::Random rng_;
    std::deque<eng::Value> seen_;
    std::size_t delay_ = 0;
    double misjudge_ = 0, tryOff_ = 0;
    double fingerX_ = -1;
    double sinceBreakMs_ = 0, lastDestroyed_ = 0;
    bool held_ = false;
    int picks_ = 0;  // advances each time a ball leaves the paddle
    bool falling_ = false;
};

}  // namespace play
