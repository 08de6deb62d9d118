/*
 * Runs the application shell without a window: viewport scaling, state changes, the phases of a
 * frame, simulated time, and the command line with its scripted driver. The fixture starts a
 * headless app, and the tests push it on with runFrame, so time depends on the number of frames
 * run and not on the wall clock. Handlers write to a shared log whose order is the real subject of
 * several tests. The driver tests instead call runApp as a program would and read its exit code
 * and printed answers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/animation/Juggler.h"
#include "engine/app/App.h"
#include "engine/app/Clock.h"
#include "engine/app/Driver.h"
#include "engine/app/Timers.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Quad.h"
#include "engine/services/Services.h"

using namespace eng;

namespace {

Options headless() {
    Options o;
    o.headless = true;
    return o;
}

// Logs its own destruction, so a test can see when a state goes in relation to other events. The
// log is held by reference and must outlive the state.
struct Named : State {
    Named(std::string n, std::vector<std::string>& log) : n(std::move(n)), log(log) {}
    void destroy() override { log.push_back("destroy " + n); }
    std::string stateName() const override { return n; }
    std::string n;
    std::vector<std::string>& log;
};

struct HeadlessApp : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(app.init()); }
    std::vector<std::string> log;  // outlives the app, which destroys its state last
    App app{AppConfig{808, 1152}, headless()};
};

}  // namespace

TEST(Viewport, FullScreenRule) {
    struct Case {
        int w, h;
        double scale, stageW, stageH;
    };
    // The scale is the smaller of w/808 and h/1152, and the other axis gets the spare room. For
    // 1080x1920 the ratios are 1.337 and 1.667, so the width stays 808 and the height grows to
    // 1920 / 1.337, about 1436.
    const Case cases[] = {
        {808, 1152, 1.0, 808, 1152},
        {1080, 1920, 1080.0 / 808, 808, 1920 / (1080.0 / 808)},     // 808 x 1436.44
        {1536, 2048, 2048.0 / 1152, 1536 / (2048.0 / 1152), 1152},  // 864 x 1152
        {2048, 1536, 1536.0 / 1152, 2048 / (1536.0 / 1152), 1152},  // 1536 x 1152
        {720, 1280, 720.0 / 808, 808, 1280 / (720.0 / 808)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Viewport v = Viewport::compute(c.w, c.h, 808, 1152);
        EXPECT_DOUBLE_EQ(v.scale, c.scale);
        EXPECT_DOUBLE_EQ(v.stageWidth, c.stageW);
        EXPECT_DOUBLE_EQ(v.stageHeight, c.stageH);
        EXPECT_GE(v.stageWidth, 808);
        EXPECT_GE(v.stageHeight, 1152);
        // At least one side must match the design size exactly, otherwise the scale would be
        // smaller than needed and both sides would have spare room.
        EXPECT_TRUE(v.stageWidth == 808 || v.stageHeight == 1152);
    }
    EXPECT_NEAR(Viewport::compute(1080, 1920, 808, 1152).stageHeight, 1436.44, 0.01);
}

TEST_F(HeadlessApp, StateSwitchWaitsForTheSafePoint) {
    // With one child below and one above, an index of 1 shows that the state goes into its own
    // layer and not simply on top or at the bottom.
    app.stage().addChild(make<Quad>(808, 1152));  // background at index 0
    app.stage().addChild(make<Quad>(10, 10));     // a popup above
    auto home = make<Named>("Home", log);
    app.setState(home);
    EXPECT_EQ(app.currentState(), nullptr);
    app.runFrame();
    ASSERT_EQ(app.currentState(), home);
    EXPECT_EQ(app.stage().getChildIndex(home.get()), 1);  // the state layer

    // a button of the old state replaces it from inside its own handler
    auto button = make<Quad>(100, 100);
    home->addChild(button);
    auto map = make<Named>("Map", log), superseded = make<Named>("Shop", log);
    auto sub = button->on("touch", [&](Event&) {
        // This state never becomes current. The next call replaces it while it is still pending,
        // and it is destroyed right there, which is why "destroy Shop" is logged before "handler
        // done".
        app.setState(superseded);
        app.setState(map);  // the newest pending state wins
        EXPECT_EQ(app.currentState(), home);
        EXPECT_EQ(app.pendingState(), map);
        // The running handler belongs to a child of home, so home may only be destroyed after the
        // handler returns, at the safe point.
        EXPECT_FALSE(home->isDisposed());
        log.push_back("handler done");
    });
    app.queueTouch(0, TouchPhase::Began, 50, 50);
    app.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy Shop", "handler done", "destroy Home"}));
    EXPECT_EQ(app.currentState(), map);
    EXPECT_TRUE(home->isDisposed());
    EXPECT_TRUE(superseded->isDisposed());
    EXPECT_EQ(superseded->parent(), nullptr);
    EXPECT_EQ(app.stage().getChildIndex(map.get()), 1);
}

TEST_F(HeadlessApp, DeferredWorkAndPostedTasksRunLater) {
    app.defer([&] {
        log.push_back("deferred");
        app.defer([&] { log.push_back("deferred again"); });
    });
    app.setupDisplay([&] { log.push_back("display ready"); });
    EXPECT_TRUE(log.empty());  // never inside the call
    // A single frame is enough for all three entries, so it passes more than one safe point: the
    // nested work runs at a later one of the same frame.
    app.runFrame();
    // the first safe point follows the posted task; work deferred by deferred work waits for the next one
    EXPECT_EQ(log, (std::vector<std::string>{"display ready", "deferred", "deferred again"}));
}

TEST_F(HeadlessApp, FramePhasesRunInTheDocumentedOrder) {
    auto q = make<Quad>(100, 100);
    app.stage().addChild(q);
    auto touch = q->on("touch", [&] { log.push_back("input"); });
    auto frame = q->on("enterFrame", [&] { log.push_back("enterFrame"); });
    // Everything here is due in the first frame and is registered in another order than the
    // expected one, so the log reflects the frame's phases and not the order of registration.
    Timers::main().setTimeout(0, [&] { log.push_back("timer"); });
    app.post([&] { log.push_back("posted"); });
    Juggler::main().delayCall([&] { log.push_back("juggler"); }, 0);
    app.queueTouch(0, TouchPhase::Began, 5, 5);
    app.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "posted", "timer", "enterFrame", "juggler"}));
}

TEST_F(HeadlessApp, HeadlessClockCountsFrames) {
    // The first frame has index 0, so 19 frames end at index 18, and 18 * 1000 / 60 is exactly
    // 300. Adding up rounded steps of 16.67 ms could miss the exact comparison.
    for (int i = 0; i < 19; ++i) app.runFrame();
    EXPECT_EQ(Clock::main().frameIndex(), 18u);
    EXPECT_EQ(Clock::main().nowMs(), 300.0);  // exact, not summed
}

TEST_F(HeadlessApp, TimersFireOnTheSimulatedClockAndCancel) {
    // Brings the clock to frame 0 at 0 ms, so due times turn directly into frame numbers: 100 ms
    // is frame 6, 250 ms is frame 15 and 300 ms is frame 18.
    app.runFrame();  // frame 0
    auto at = [this](const char* what) {
        return [this, what] { log.push_back(what + std::string("@") + std::to_string(Clock::main().frameIndex())); };
    };
    Timers::main().setTimeout(300, at("300ms"));
    TimerId cancelled = Timers::main().setTimeout(100, at("cancelled"));
    Timers::main().setTimeout(100, at("100ms-a"));
    Timers::main().setTimeout(100, at("100ms-b"));  // same due time: creation order
    TimerId every = Timers::main().setInterval(250, at("interval"));
    { ScopedTimer scoped(Timers::main().setTimeout(50, at("scoped"))); }  // cancelled by leaving the scope
    Timers::main().clear(cancelled);
    // Frame 40 is at about 667 ms, after the interval's second firing at 500 ms and before the
    // third at 750 ms. The 40 frames after the clear would include that third one, at frame 45,
    // had it not been cancelled.
    for (int i = 0; i < 40; ++i) app.runFrame();
    Timers::main().clear(every);
    for (int i = 0; i < 40; ++i) app.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"100ms-a@6", "100ms-b@6", "interval@15", "300ms@18", "interval@30"}));
}

TEST(Driver, RoundTripThroughTheCommandLine) {
    // The process id keeps test processes that run at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("nbx-driver-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto png = (dir / "shot.png").string();
    auto script = dir / "script.txt";
    // The comment and the blank line give no answer, and each command up to and including quit
    // gives one line. That makes 13 answers, and the indices used below follow the order of the
    // commands.
    std::ofstream(script) << "# comment\n\nseed 7\nframes 3\nadvance 100\nstate\nbogus 1 2\nframes x\ntouch began 10 "
                             "10\ntap 20 20\nclick Nothing\nstats\nkey Return\nscreenshot "
                          << png << "\nquit\nframes 1\n";
    std::string arg0 = "nimbrax", a1 = "--headless", a2 = "--script", a3 = script.string(), a4 = "--screen",
                a5 = "1080x1920";
    char* argv[] = {arg0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data()};
    testing::internal::CaptureStdout();
    int code = runApp(6, argv, AppConfig{808, 1152}, nullptr);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);

    std::istringstream lines(out);
    std::vector<Value> answers;
    for (std::string l; std::getline(lines, l);) answers.push_back(Value::parse(l));
    ASSERT_EQ(answers.size(), 13u);  // nothing after quit
    EXPECT_EQ(answers[0], Value({{"ok", true}}));
    EXPECT_EQ(answers[1]["frame"], 2);
    // Answers report the index of the last frame: 3 frames end at 2, and advancing 100 ms adds 6
    // more, ending at 8.
    EXPECT_EQ(answers[2]["frame"], 8);
    EXPECT_EQ(answers[3]["stage"][0], 808);
    EXPECT_NEAR(answers[3]["stage"][1].get<double>(), 1436.44, 0.01);
    EXPECT_EQ(answers[3]["state"], "");
    EXPECT_EQ(answers[3]["menu"], 0);
    EXPECT_TRUE(answers[3]["buttons"].is_array());
    EXPECT_TRUE(answers[3].contains("drawCalls"));
    // These are the unknown command, the frame count that is no number and the click on a button
    // that does not exist. Each reports an error, yet the script goes on and the exit code stays
    // 0.
    for (int bad : {4, 5, 8}) {
        EXPECT_EQ(answers[bad]["ok"], false) << answers[bad];
        EXPECT_TRUE(answers[bad]["error"].is_string());
    }
    EXPECT_TRUE(answers[9].contains("quads"));
    EXPECT_EQ(answers[12], Value({{"ok", true}}));

    std::ifstream f(png, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), {});
    auto bmp = Bitmap::decode(bytes);
    ASSERT_TRUE(bmp.has_value());
    EXPECT_EQ(bmp->width(), 808);
    EXPECT_EQ(bmp->height(), 1437);  // ceil of the stage height
    std::filesystem::remove_all(dir);
}

// The engine names nothing of its own: messages and services carry the game's identity.
TEST(RunApp, GivesTheGamesIdentityToMessagesAndServices) {
    // The identity is shared by the whole process and runApp replaces it, so it is saved here and
    // put back at the end for the tests that follow.
    const AppIdentity game = AppIdentity::current();
    AppConfig config{808, 1152};
    config.identity = {"demo-game", "org.example.demo", "2.7"};
    std::string a0 = "demo", a1 = "--nope", a2 = "--headless";
    char* bad[] = {a0.data(), a1.data()};
    testing::internal::CaptureStderr();
    EXPECT_EQ(runApp(2, bad, config, nullptr), 2);
    // Searching backwards from position 0 can only match at the very start, so this tests for the
    // prefix.
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("demo-game: ", 0), 0u);
    char* headless[] = {a0.data(), a2.data()};
    EXPECT_EQ(runApp(2, headless, config, nullptr), 0);
    EXPECT_EQ(Services::descriptor().version(), "2.7");
    EXPECT_EQ(Services::descriptor().appId(), "org.example.demo");
    AppIdentity::set(game);
}

TEST(Driver, BadOptionsExitWithTwo) {
    // The cases are an unknown option, a missing value, a value that is no number, a size without
    // a height, an unknown platform and a value given to a plain switch. Each must give exactly
    // one line of error output.
    for (const char* bad : {"--nope", "--seed", "--seed=x", "--window=12", "--platform=amiga", "--headless=1"}) {
        std::string a0 = "nimbrax", a1 = bad;
        char* argv[] = {a0.data(), a1.data()};
        testing::internal::CaptureStderr();
        EXPECT_EQ(runApp(2, argv, AppConfig{808, 1152}, nullptr), 2) << bad;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // Mixes "--name value" with "--name=value", since both forms must parse. The extra table adds
    // an option of the game's own, whose callback returns nothing to accept a value or a message
    // to refuse it.
    auto parsed =
        parseOptions({"--seed", "9", "--window=640x960", "--platform", "web", "--level", "3"},
                     {{"--level", "N", "start a level", [](const std::string& v) -> std::optional<std::string> {
                           return v == "3" ? std::nullopt : std::optional<std::string>("bad level");
                       }}});
    // The message after << is evaluated only when the assertion fails, so the empty optional is
    // not dereferenced on success.
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_EQ(parsed.options.seed, 9u);
    EXPECT_EQ(parsed.options.windowWidth, 640);
    EXPECT_EQ(parsed.options.platform, "web");
}
