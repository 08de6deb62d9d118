// The game as a web page in headless Chromium, served by the local portal:
// it starts on the main menu without a console error, fills the window at
// any shape, plays by real pointer events, keeps a guest's progress over a
// reload, signs a page with "sid" in, answers purchases as cancelled, hides
// CONNECT, and shows what the desktop build shows.
#include <chrono>
#include <cmath>
#include <filesystem>

#include "WebFixture.h"
#include "play/PaddleBot.h"
#include "support/WholeProgram.h"

namespace {

using webtest::WebPage;

const e2e::Launch kWebPath{.platform = "web", .afterPlatform = {}};  // the desktop driver on the page's path

TEST_F(WebPage, StartsOnTheMainMenuWithoutConsoleErrorsAndWithoutConnect) {
    const auto start = std::chrono::steady_clock::now();
    open("");
    // Usable: the menu is up and START is within a finger's reach (the loading
    // screen fades out over it first).
    auto usable = [this](const eng::Value& st) { return onMainMenu(st) && buttonAt(st, "START"); };
    eng::Value s;
    for (int i = 0; i < 600 && !usable(s) && page.fault().empty(); ++i) {
        s = page.run("state");
        if (!usable(s)) page.run("wait 20");
    }
    ASSERT_TRUE(onMainMenu(s)) << s.dump();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    RecordProperty("msToMainMenu", std::to_string(ms.count()));  // measured in bench/web, not asserted here
    EXPECT_EQ(unexpectedConsoleErrors(), std::vector<std::string>{});
    EXPECT_TRUE(buttonAt(s, "START"));
    EXPECT_FALSE(buttonAt(s, "CONNECT")) << s["buttons"].dump();  // a page has no log-in screen
    EXPECT_FALSE(buttonAt(s, "btnMnMenuConnect"));
}

TEST_F(WebPage, TheCanvasFillsTheWindowAtAnyShapeAndPixelRatio) {
    struct Case {
        const char* size;
        int dpr;
    };
    for (const Case c : {Case{"808x1152", 1}, Case{"1920x1080", 2}, Case{"390x844", 3}}) {
        SCOPED_TRACE(std::string(c.size) + " at " + std::to_string(c.dpr));
        open("?drive", c.size, c.dpr);
        eng::Value s = until(onMainMenu);
        ASSERT_TRUE(onMainMenu(s));
        eng::Value canvas = page.run("canvas");
        const int w = std::stoi(c.size), h = std::stoi(std::strchr(c.size, 'x') + 1);
        EXPECT_EQ(canvas["cssWidth"], w);
        EXPECT_EQ(canvas["cssHeight"], h);
        EXPECT_EQ(canvas["width"], w * c.dpr);  // drawn at the screen's own pixels
        EXPECT_EQ(canvas["height"], h * c.dpr);
        // The stage has the window's shape, with the design size fitting inside.
        const double sw = s["stage"][0].get<double>(), sh = s["stage"][1].get<double>();
        EXPECT_NEAR(sw / sh, double(w) / h, 0.01);
        EXPECT_GE(sw, 808 - 0.5);
        EXPECT_GE(sh, 1152 - 0.5);
        EXPECT_TRUE(std::abs(sw - 808) < 0.5 || std::abs(sh - 1152) < 0.5);
    }
}

// START, the map, a level, the pause menu and the result box, each by a real
// press and release of the pointer; the bot plays the level in between. The
// won level is still there after a reload.
TEST_F(WebPage, PlaysLevelOneByRealPointerEventsAndKeepsTheProgressOverAReload) {
    open("?drive&seed=7");
    ASSERT_TRUE(onMainMenu(until(onMainMenu)));
    frames(150);  // the menu's entrance
    press("START");
    ASSERT_EQ(until([](const eng::Value& s) { return s.value("state", "") == "Map"; }, 300)["state"], "Map");
    frames(60);
    press("slot1");
    eng::Value s =
        until([](const eng::Value& s) { return s.contains("map") && s["map"].value("popupLevel", 0) == 1; }, 300);
    ASSERT_EQ(s["map"]["popupLevel"], 1) << s.dump();
    frames(70);
    press("PLAY");
    s = until([](const eng::Value& s) { return s.value("menu", 0) == MenuOvers::SHOP; }, 1200);
    ASSERT_EQ(s["menu"], MenuOvers::SHOP) << s.dump();
    press("btnShopGameBack");
    s = until([](const eng::Value& s) { return s.value("menu", -1) == 0 && s["config"].value("gRun", false); }, 600);
    ASSERT_EQ(s["menu"], 0) << s.dump();

    press("GuiPauseClick");
    s = until([](const eng::Value& s) { return s.value("menu", 0) == MenuOvers::PAUSE; }, 120);
    ASSERT_EQ(s["menu"], MenuOvers::PAUSE) << s["buttons"].dump();
    press("btnPauseContinue");

    // A broken page reads as no level in play: the loop then ends on the fault.
    play::PaddleBot bot([this](const std::string& c) {
        eng::Value v = page.drive(c);
        return page.fault().empty() ? v : eng::Value{{"menu", -1}};
    });
    for (int i = 0; i < 60 * 240 && s.value("menu", 0) != MenuOvers::RESULT_BOX && page.fault().empty(); ++i)
        s = bot.step();
    ASSERT_EQ(s["menu"], MenuOvers::RESULT_BOX) << s["config"].dump();
    frames(120);  // the box's entrance
    const eng::Value won = state()["user"];
    EXPECT_GT(won["lvlStars"][0].get<int>(), 0) << won.dump();
    press("btnLvlCompNext");  // on to the next level, by way of the map or its shop
    s = until(
        [](const eng::Value& s) { return s.value("state", "") == "Map" || s.value("menu", 0) == MenuOvers::SHOP; },
        600);
    ASSERT_TRUE(s["state"] == "Map" || s["menu"] == MenuOvers::SHOP) << s.dump();
    frames(30);

    ASSERT_EQ(page.run("reload")["ok"], true);
    s = until(onMainMenu);
    ASSERT_TRUE(onMainMenu(s));
    EXPECT_EQ(s["user"]["lvlStars"], won["lvlStars"]);
    EXPECT_EQ(s["user"]["lvlScores"], won["lvlScores"]);
    EXPECT_EQ(s["user"]["lvlUnlocked"], won["lvlUnlocked"]);
}

TEST_F(WebPage, ASessionMadeOnThePortalStartsSignedIn) {
    const std::string sid = portal->server().store().login("bob", "bob-pass");
    open("?drive&sid=" + sid);
    // Bob's 40 social points come with his profile from the portal.
    eng::Value s = until([](const eng::Value& s) { return onMainMenu(s) && s["user"].value("socialPoints", 0) == 40; });
    EXPECT_EQ(s["user"]["socialPoints"], 40) << s.dump();
    EXPECT_FALSE(s["popup"].value("shown", false)) << s["popup"].dump();

    open("?drive");  // without "sid" the page starts as a guest
    s = until(onMainMenu);
    frames(120);
    EXPECT_EQ(state()["user"]["socialPoints"], 0);
}

TEST_F(WebPage, AGemPurchaseIsAnsweredAsCancelled) {
    open("?drive");
    ASSERT_TRUE(onMainMenu(until(onMainMenu)));
    frames(150);
    ASSERT_EQ(page.drive("click START")["ok"], true);
    ASSERT_EQ(until([](const eng::Value& s) { return s.value("state", "") == "Map"; }, 300)["state"], "Map");
    frames(60);
    ASSERT_EQ(page.drive("click onGemShop")["ok"], true) << state()["buttons"].dump();
    frames(30);
    ASSERT_EQ(page.drive("click gemShopItem0")["ok"], true) << state()["buttons"].dump();
    frames(5);
    eng::Value s = state();
    EXPECT_EQ(s["popup"]["text"], "Error:\nYour purchase has\nbeen cancelled") << s["popup"].dump();
    EXPECT_EQ(s["user"]["gems"], 0);
}

// The same driver lines give the same answers in the page and in the
// desktop's headless driver running the web page's path.
TEST_F(WebPage, TheDriverAnswersAsTheDesktopDriverDoes) {
    const std::vector<std::string> script = {
        "seed 7",      "frames 240", "state", "bogus",       "click nothing-of-the-sort",
        "click START", "frames 90",  "state", "click slot1", "frames 100",
        "click PLAY",  "frames 240", "state", "advance 500", "stats"};
    const std::string data = e2e::scratchDir("web-driver");
    std::vector<eng::Value> desktop;
    {
        e2e::WholeProgram program(data, portal->baseUrl(), kWebPath);
        for (const auto& line : script) desktop.push_back(program.run(line));
    }
    std::filesystem::remove_all(data);
    open("?drive");
    for (std::size_t i = 0; i < script.size(); ++i) {
        SCOPED_TRACE(script[i]);
        eng::Value answer = page.drive(script[i]);
        eng::Value expected = desktop[i];
        if (script[i] == "stats") {  // what the renderers hold differs; the display list does not
            for (const char* k : {"textures", "inFlight"}) answer.erase(k), expected.erase(k);
        }
        EXPECT_EQ(answer, expected);
    }
}

// The main menu, a few seconds in, as the page draws it (WebGL) and as the
// desktop's headless software renderer draws the same frame.
TEST_F(WebPage, TheMainMenuLooksAsOnTheDesktop) {
    const std::filesystem::path dir = e2e::scratchDir("web-shot");
    std::filesystem::create_directories(dir);
    {
        e2e::WholeProgram program((dir / "data").string(), portal->baseUrl(), kWebPath);
        program.run("frames 180");
        ASSERT_EQ(program.run("screenshot " + (dir / "desktop.png").string())["ok"], true);
    }
    open("?drive");
    frames(180);
    ASSERT_EQ(page.run("screenshot " + (dir / "page.png").string())["ok"], true);
    eng::Value diff = page.run("compare " + (dir / "page.png").string() + " " + (dir / "desktop.png").string());
    ASSERT_EQ(diff["ok"], true) << diff.dump();
    EXPECT_LT(diff["meanDiff"].get<double>(), 4.0) << diff.dump();
    EXPECT_LT(diff["bigDiffShare"].get<double>(), 0.02) << diff.dump();
    std::filesystem::remove_all(dir);
}

}  // namespace
