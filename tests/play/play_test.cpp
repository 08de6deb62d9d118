// Whole levels played through the driver by the ball-following bot, with the
// shipped assets: a level won and its save read back by a new process, and a
// boss level lived through for a minute.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include <unistd.h>

#include "Main.h"
#include "parts/menus/MenuOvers.h"
#include "play/LevelRun.h"

namespace {

namespace fs = std::filesystem;
using play::LevelRun;

// The game's binary with a driver script; the last state it reported.
eng::Value stateOfNewProcess(const std::string& dataDir, const std::string& portal) {
    // The script goes into the data directory the first game has just used, and the same directory
    // is passed as --data-dir, so the new process starts on that game's save.
    const fs::path script = fs::path(dataDir) / "restart.txt";
    std::ofstream(script) << "frames 600\nstate\nquit\n";
    const std::string cmd = std::string(NIMBRAX_BINARY_DIR) + "/nimbrax --headless --script " + script.string() +
        " --data-dir " + dataDir + " --assets " + NIMBRAX_APP_DIR + " --portal " + portal + " 2>/dev/null";
    // The deleter runs pclose on each return path, which also waits for the child to exit. The
    // null check comes next because popen can fail.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(cmd.c_str(), "r"), ::pclose);
    if (!pipe) return {};
    std::string line, out;
    // fgets hands over at most 65535 characters at a time, so a longer state line arrives in
    // pieces. Joining all output before splitting it into lines makes it whole again.
    std::array<char, 1 << 16> buf{};
    while (std::fgets(buf.data(), int(buf.size()), pipe.get())) out += buf.data();
    std::istringstream lines(out);
    eng::Value last;
    while (std::getline(lines, line)) {
        // Parsing without exceptions turns a line that is not JSON into a discarded value, which
        // fails is_object and is skipped. If no line qualifies, the result stays null and the
        // caller's assertion stops the test.
        auto v = eng::Value::parse(line, nullptr, false);
        if (v.is_object() && v.contains("user")) last = v;
    }
    return last;
}

TEST_F(LevelRun, LevelOneWonByTheBotIsKeptByTheNextProcess) {
    start(1);
    enterLevel();
    const eng::Value before = run("state");
    const auto gemsBefore = before["user"]["gems"].get<long>();

    // The limit is 18000 frames. Losing also ends the run early, so the assertion below fails at
    // once with the state instead of using up the frames.
    const eng::Value end = play(60 * 60 * 5, [](const eng::Value& s) {
        const int menu = s["menu"].get<int>();
        return menu == MenuOvers::RESULT_BOX || menu == MenuOvers::GAME_OVER;
    });
    ASSERT_EQ(end["menu"], MenuOvers::RESULT_BOX) << end.dump();
    for (const auto& b : end["blocks"]) EXPECT_EQ(b["kind"], 100) << "only solid blocks stand";
    EXPECT_FALSE(end["config"]["gRun"].get<bool>());
    run("frames 120");  // the box counts up its score and gems
    const eng::Value won = run("state")["user"];
    // Level n sits at index n - 1, so lvlUnlocked needs two entries before index 1, level two, can
    // be read.
    ASSERT_TRUE(won["lvlStars"].size() > 0 && won["lvlScores"].size() > 0 && won["lvlUnlocked"].size() > 1)
        << won.dump();
    EXPECT_GE(won["lvlStars"][0].get<int>(), 1);
    EXPECT_GT(won["lvlScores"][0].get<int>(), 0);
    EXPECT_GT(won["gems"].get<long>(), gemsBefore) << "a won level pays gems";
    EXPECT_EQ(won["lvlUnlocked"][1], 1);
    stop();

    const eng::Value again = stateOfNewProcess(data, portal.baseUrl());
    ASSERT_TRUE(again.is_object()) << "the second process reported no state";
    EXPECT_EQ(again["state"], "Home");
    EXPECT_EQ(again["startup"], "complete") << "the version check passed, no session to load";
    const eng::Value& kept = again["user"];
    EXPECT_EQ(kept["gems"], won["gems"]);
    EXPECT_EQ(kept["lvlUnlocked"], won["lvlUnlocked"]);
    EXPECT_EQ(kept["lvlStars"], won["lvlStars"]);
    EXPECT_EQ(kept["lvlScores"], won["lvlScores"]);
}

TEST_F(LevelRun, TheLastBossLevelIsLivedThroughForAMinute) {
    start(70);
    enterLevel();
    bool bossSeen = false;
    int frames = 0;
    // The 400 frames on top of the counted 3600 cover those in which the game is not running, such
    // as the countdown.
    const eng::Value end = play(60 * 60 + 400, [&](const eng::Value& s) {
        // Before the first running frame any menu is tolerated. After it, a pause under anything
        // but the countdown ends the run, which leaves frames below 3600 and fails the check.
        if (!s["config"]["gRun"].get<bool>()) return frames > 0 && s["menu"] != MenuOvers::COUNTDOWN;
        for (const auto& e : s["enemies"]) bossSeen = bossSeen || e.value("boss", false);
        return ++frames >= 60 * 60;
    });
    EXPECT_EQ(frames, 60 * 60) << end.dump();
    EXPECT_TRUE(end["config"]["gRun"].get<bool>());
    EXPECT_GT(end["config"]["lives"].get<double>(), 0);
    EXPECT_TRUE(bossSeen);
    EXPECT_FALSE(end["balls"].empty());
}

}  // namespace
