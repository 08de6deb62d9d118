#pragma once
// The whole program at one level, started through its --level option, with
// the local portal; the paddle bot plays it through the driver.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LocalPortal.h"
#include "parts/menus/MenuOvers.h"
#include "play/PaddleBot.h"
#include "states/Home.h"
#include "support/WholeProgram.h"

namespace play {

namespace fs = std::filesystem;

class LevelRun : public ::testing::Test {
protected:
    void TearDown() override {
        stop();
        fs::remove_all(data);
    }

    // Starts the program as `nimbrax --headless --level N --data-dir DATA`.
    void start(int level, int seed = 7) {
        ASSERT_FALSE(Home::levelOption().handle(std::to_string(level)));
        program = std::make_unique<e2e::WholeProgram>(data, portal.baseUrl());
        run("seed " + std::to_string(seed));
    }
    void stop() { program.reset(); }
    eng::Value run(const std::string& cmd) { return program->run(cmd); }

    // Up to the level's shop, then past it: the countdown starts the level.
    void enterLevel() {
        eng::Value s;
        for (int i = 0; i < 1200; ++i) {
            s = run("state");
            if (s["menu"] == MenuOvers::SHOP) break;
            run("frames 1");
        }
        ASSERT_EQ(s["menu"], MenuOvers::SHOP) << s.dump();
        // The shop may still be coming in (its back button covered) on the frame the menu says so.
        bool clicked = false;
        for (int i = 0; i < 60 && !(clicked = run("click btnShopGameBack")["ok"].get<bool>()); ++i) run("frames 1");
        ASSERT_TRUE(clicked) << run("click btnShopGameBack").dump();
    }

    // The bot plays until `done` holds for a state or `frames` pass.
    template <class Done>
    eng::Value play(int frames, Done done, Skill skill = {}) {
        PaddleBot bot([this](const std::string& c) { return run(c); }, skill);
        eng::Value s;
        for (int i = 0; i < frames; ++i) {
            s = bot.step();
            if (done(s)) break;
        }
        return s;
    }

    online_test::LocalPortal portal;
    std::string data = e2e::scratchDir("play");
    std::unique_ptr<e2e::WholeProgram> program;
};

}  // namespace play
