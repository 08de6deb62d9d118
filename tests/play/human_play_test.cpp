// A level played to its end by the human-like bot, for each seed given in
// the environment: NIMBRAX_PLAY_LEVEL=N and NIMBRAX_PLAY_SEEDS=1,2,3. Each
// run prints one "PLAY" line (tools/levels/playall.sh gathers them into the
// map's table) and must be won in all but one seed, without a long stretch
// where nothing breaks or the ball stays out of the paddle's reach.
// NIMBRAX_PLAY_EXPERT=1 plays the same runs with the expert instead.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "play/LevelRun.h"

namespace {

using play::LevelRun;
using play::PaddleBot;
namespace fs = std::filesystem;

constexpr double MS = PaddleBot::FRAME_MS;
constexpr int LIMIT_FRAMES = 60 * 60 * 6;  // six minutes of play at most
constexpr double NO_BREAK_MS = 60000, OUT_OF_REACH_MS = 20000;

struct Outcome {
    bool won = false;
    double clearMs = 0;
    int livesLost = 0, stars = 0;
    double longestNoBreakMs = 0, longestAboveMs = 0;
};

// The highest block's top: a ball above it cannot come down by breaking anything.
double topOfBlocks(const eng::Value& s) {
    double top = 1e9;
    for (const auto& b : s["blocks"]) top = std::min(top, b["y"].get<double>());
    return top;
}

bool allAbove(const eng::Value& s, double top) {
    if (s["balls"].empty()) return false;
    for (const auto& b : s["balls"])
        if (b["padLocked"].get<bool>() || b["y"].get<double>() >= top) return false;
    return true;
}

class HumanLikePlay : public LevelRun {
protected:
    Outcome playOut(int level, int seed) {
        Outcome out;
        start(level, seed);
        enterLevel();
        if (HasFatalFailure()) return out;
        double sinceBreak = 0, above = 0, lastLives = -1, lastDestroyed = 0;
        const eng::Value end = play(
            LIMIT_FRAMES,
            [&](const eng::Value& s) {
                const int menu = s["menu"].get<int>();
                if (menu == MenuOvers::RESULT_BOX || menu == MenuOvers::GAME_OVER) return true;
                const eng::Value& c = s["config"];
                const double lives = c["lives"].get<double>();
                if (lastLives >= 0 && lives < lastLives) out.livesLost += int(lastLives - lives);
                lastLives = lives;
                if (!c["gRun"].get<bool>() || !s.contains("blocks")) return false;
                out.clearMs += MS;
                const double destroyed = c["blocksDestroyed"].get<double>();
                sinceBreak = destroyed != lastDestroyed ? 0 : sinceBreak + MS;
                lastDestroyed = destroyed;
                above = allAbove(s, topOfBlocks(s)) ? above + MS : 0;
                out.longestNoBreakMs = std::max(out.longestNoBreakMs, sinceBreak);
                out.longestAboveMs = std::max(out.longestAboveMs, above);
                return false;
            },
            std::getenv("NIMBRAX_PLAY_EXPERT") ? play::Skill{} : play::Skill::human(std::uint64_t(seed)));
        out.won = end["menu"] == MenuOvers::RESULT_BOX;
        if (out.won) {
            run("frames 120");  // the box counts up and saves the stars
            const eng::Value stars = run("state")["user"]["lvlStars"];
            if (stars.size() >= std::size_t(level)) out.stars = stars[std::size_t(level - 1)].get<int>();
        }
        stop();
        fs::remove_all(data);  // the next seed starts from a fresh profile
        fs::create_directories(data);
        return out;
    }
};

std::vector<int> seedsFrom(const char* text) {
    std::vector<int> seeds;
    std::stringstream in(text ? text : "1,2,3");
    for (std::string part; std::getline(in, part, ',');) seeds.push_back(std::atoi(part.c_str()));
    return seeds;
}

TEST_F(HumanLikePlay, WinsTheLevelInAllButOneSeedWithoutStalling) {
    const char* levelText = std::getenv("NIMBRAX_PLAY_LEVEL");
    if (!levelText) GTEST_SKIP() << "set NIMBRAX_PLAY_LEVEL (tools/levels/playall.sh does)";
    const int level = std::atoi(levelText);
    ASSERT_TRUE(level >= 1 && level <= 70) << levelText;
    const std::vector<int> seeds = seedsFrom(std::getenv("NIMBRAX_PLAY_SEEDS"));
    int wins = 0;
    for (int seed : seeds) {
        const Outcome o = playOut(level, seed);
        if (HasFatalFailure()) return;
        wins += o.won;
        std::printf("PLAY level=%d seed=%d won=%d clear_s=%.1f lives_lost=%d stars=%d no_break_s=%.1f above_s=%.1f\n",
                    level, seed, o.won ? 1 : 0, o.clearMs / 1000, o.livesLost, o.stars, o.longestNoBreakMs / 1000,
                    o.longestAboveMs / 1000);
        std::fflush(stdout);
        EXPECT_LT(o.longestNoBreakMs, NO_BREAK_MS) << "seed " << seed << ": a minute without a broken block";
        EXPECT_LT(o.longestAboveMs, OUT_OF_REACH_MS) << "seed " << seed << ": the ball stayed above the blocks";
    }
    EXPECT_GE(wins + 1, int(seeds.size())) << "level " << level << " won in " << wins << " of " << seeds.size();
}

}  // namespace
