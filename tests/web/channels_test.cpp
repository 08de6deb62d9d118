// The page's own channels in a real browser: the logger's alert box, its
// browser console lines and its popup log window, and local connections
// between two tabs of the page over the browser's channel. The driver's
// `log` command sends the messages and flips the channels that are off in play.
#include <algorithm>
#include <string>
#include <vector>

#include "WebFixture.h"

namespace {

using webtest::WebPage;

bool contains(const eng::Value& list, const std::string& item) {
    return std::find(list.begin(), list.end(), eng::Value(item)) != list.end();
}

class PageChannels : public WebPage {
protected:
    // A driven page on the main menu, its start-up console lines read.
    void openOnMenu() {
        open("?drive");
        ASSERT_TRUE(onMainMenu(until(onMainMenu)));
        page.run("console");
    }
    void log(const std::string& args) { ASSERT_EQ(page.drive("log " + args)["ok"], true) << args; }
};

TEST_F(PageChannels, EachLevelReachesItsConsoleFunctionAndTheSwitchSilencesIt) {
    openOnMenu();
    struct Case {
        const char* level;
        const char* consoleType;  // as the browser reports the function called
    };
    const Case cases[] = {{"log", "log"},      {"debug", "debug"}, {"info", "info"},
                          {"warn", "warning"}, {"error", "error"}, {"fatal", "error"}};
    for (const Case& c : cases) log(std::string(c.level) + " said at " + c.level);
    const eng::Value seen = page.run("console")["lines"];
    for (const Case& c : cases)
        EXPECT_TRUE(contains(seen, std::string(c.consoleType) + ": said at " + c.level)) << c.level << seen.dump();

    log("off console");
    log("error not for the console");
    const eng::Value after = page.run("console")["lines"];
    for (const auto& line : after) EXPECT_EQ(line.get<std::string>().find("error: "), std::string::npos) << line;
}

TEST_F(PageChannels, TheAlertChannelShowsTheLabelledLineInTheBrowsersAlert) {
    openOnMenu();
    log("error before the switch");
    EXPECT_EQ(page.run("console")["dialogs"], eng::Value::array());  // off in play

    EXPECT_EQ(page.drive("log on nowhere")["ok"], false);
    log("on alert");
    log("error the <b>portal</b> is away");
    log("fatal no way on");
    EXPECT_EQ(page.run("console")["dialogs"],
              eng::Value::array({"alert: ERROR : the <b>portal</b> is away", "alert: FATAL : no way on"}));
    EXPECT_EQ(page.drive("frames 1")["ok"], true);  // the game goes on once the box is closed
}

TEST_F(PageChannels, ThePopupLogWindowGetsOneColouredRowPerMessage) {
    openOnMenu();
    log("on pop");
    log("warn a <b>bold</b> & odd line");
    log("info second");
    frames(2);
    const eng::Value popups = page.run("popups")["popups"];
    ASSERT_EQ(popups.size(), 1u) << popups.dump();  // one window, reused
    EXPECT_EQ(popups[0]["name"], "logWindow");
    const eng::Value rows = eng::Value::array({{{"text", "a <b>bold</b> & odd line"}, {"colour", "rgb(255, 236, 0)"}},
                                               {{"text", "second"}, {"colour", "rgb(128, 255, 255)"}}});
    EXPECT_EQ(popups[0]["rows"], rows);
}

// Two tabs of the game and, in the second, a desktop log console played by
// the page's script on the browser's channel: the second game finds the
// first one's listening name taken, and the console names the first game,
// which confirms and sends it the record it kept waiting.
TEST_F(PageChannels, TwoTabsOfThePageTalkOverLocalConnections) {
    const std::string base = "_nimbraxLogConsole";
    openOnMenu();  // tab 0: the first game
    ASSERT_EQ(page.run("tab " + url("?drive"))["ok"], true);
    ASSERT_TRUE(onMainMenu(until(onMainMenu)));
    const std::string console =
        "(() => { const got = window.consoleGot = [], key = (n) => 'nimbrax-lc/' + n;"
        "  for (const n of ['" +
        base + "_IN', '" + base +
        "42_IN']) {"
        "    const c = new BroadcastChannel(key(n));"
        "    c.onmessage = (e) => {"
        "      const m = JSON.parse(e.data); got.push(n + ' ' + m.method + ' ' + JSON.stringify(m.args)); };"
        "    const claim = () => localStorage.setItem(key(n), JSON.stringify({page: 'console', t: Date.now()}));"
        "    claim(); setInterval(claim, 500); (window.keep ||= []).push(c); } })()";
    ASSERT_EQ(page.run("eval " + console)["ok"], true);

    auto inTab = [this](int tab, const std::string& line) {
        page.run("switch " + std::to_string(tab));
        EXPECT_EQ(page.drive(line)["ok"], true) << line;
    };
    auto consoleGot = [&]() {
        page.run("switch 1");
        return page.run("eval window.consoleGot")["value"];
    };
    inTab(0, "log on desktop");
    inTab(0, "log info from the first game");
    // Storage reaches another tab's process a moment later; a player opens the
    // second tab long after, the test within milliseconds.
    const std::string firstClaim = "eval JSON.parse(localStorage.getItem('nimbrax-lc/" + base + "_OUT') || '{}').page";
    page.run("switch 1");
    for (int i = 0; i < 100 && page.run(firstClaim)["value"].is_null(); ++i) page.run("wait 50");
    ASSERT_FALSE(page.run(firstClaim)["value"].is_null()) << "the first game holds no listening name";
    inTab(1, "log on desktop");
    inTab(1, "log info from the second game");
    // Both games run until the console got a call starting with `call`.
    auto waitFor = [&](const std::string& call) {
        auto got = [&] {
            const eng::Value all = consoleGot();
            return std::any_of(all.begin(), all.end(),
                               [&](const eng::Value& c) { return c.get<std::string>().starts_with(call); });
        };
        for (int i = 0; i < 20 && !got() && page.fault().empty(); ++i) {
            inTab(0, "frames 10");
            inTab(1, "frames 10");
        }
        return got();
    };
    EXPECT_TRUE(waitFor(base + "_IN requestID [\"\"]")) << consoleGot().dump();
    EXPECT_TRUE(waitFor(base + "_IN mainConnectionAlreadyUsed [\"\"]")) << consoleGot().dump();
    EXPECT_TRUE(waitFor(base + "_IN requestID [\"_\"]")) << consoleGot().dump();

    page.run("switch 1");
    ASSERT_EQ(page.run("eval new BroadcastChannel('nimbrax-lc/" + base +
                       "_OUT').postMessage(JSON.stringify({method: 'setID', args: ['42']}))")["ok"],
              true);
    EXPECT_TRUE(waitFor(base + "_IN confirmID [\"42\",null]")) << consoleGot().dump();
    const std::string records = base + "42_IN log ";
    ASSERT_TRUE(waitFor(records)) << consoleGot().dump();
    std::vector<eng::Value> sent;
    for (const auto& call : consoleGot())
        if (call.get<std::string>().starts_with(records))
            sent.push_back(eng::Value::parse(call.get<std::string>().substr(records.size()))[0]);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0]["message"], "from the first game");  // the oldest waiting record first
    EXPECT_EQ(sent[0]["level"], 20000);
    for (const auto& r : sent) EXPECT_NE(r["message"], "from the second game");  // it waits for a name of its own
}

}  // namespace
