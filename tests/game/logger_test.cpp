/*
 * Checks which outputs a log call reaches, in what order and with what text, and how TraceUtils
 * prints a nested value. The fixture sends the debug line, the page calls and the outside channels
 * into one list, events, so a single comparison covers both text and order. Switches, channels,
 * sink and bridge are global, so they are reset around each test. The page bridge is not installed
 * by default; tests that need page output call installPage or switchAllOn first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "logger/EveryWhereLogger.h"
#include "logger/Log.h"
#include "logger/LogBridge.h"
#include "logger/PageChannels.h"
#include "logger/TraceUtils.h"

namespace shop {
// The virtual destructor makes the type polymorphic, which is what lets the logger find the real
// class behind a base pointer. The named namespace matters too, since it is part of the expected
// text.
struct Counter {
    virtual ~Counter() = default;
};
struct GemCounter : Counter {};
}  // namespace shop

namespace {

// Records, in order, every page call, every outside channel call and every debug line.
class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSwitches();
        eng::setLogSink(
            [this](eng::LogLevel, std::string_view text) { events.push_back("line " + std::string(text)); });
    }
    // The sink, the bridge and the recorder channels capture this, so they must be gone before the
    // fixture is destroyed; a later log call would otherwise use a dead object.
    void TearDown() override {
        eng::setLogSink(nullptr);
        LogBridge::uninstall();
        resetSwitches();
    }
    // Leaves the master switch, the debug line and the console on, and the other outputs off with
    // no channel set.
    static void resetSwitches() {
        EveryWhereLogger::enabled = EveryWhereLogger::traceEnabled = EveryWhereLogger::firebugEnabled = true;
        EveryWhereLogger::inspectorEnabled = EveryWhereLogger::desktopEnabled = EveryWhereLogger::alertEnabled =
            EveryWhereLogger::popEnabled = EveryWhereLogger::sceneEnabled = false;
        EveryWhereLogger::inspectorChannel = EveryWhereLogger::desktopChannel = EveryWhereLogger::popChannel =
            EveryWhereLogger::sceneChannel = nullptr;
        Firebug::enabled = JSAlert::enabled = true;
    }
    // The first function answers whether a page is there; the second receives the page function's
    // name and its one argument, recorded as "console.info hi".
    void installPage() {
        LogBridge::install([] { return true; },
                           [this](std::string_view fn, std::string_view arg) {
                               events.push_back(std::string(fn) + " " + std::string(arg));
                           });
    }
    // Records the message as it arrives, plus the class name when an object came with it, so "info
    // hi Main" shows that the channel got the two separately.
    EveryWhereLogger::Channel recorder(const char* name) {
        return [this, name](LogLevel level, const eng::Value& message, const LogObject& obj) {
            events.push_back(std::string(name) + " " + std::string(levelName(level)) + " " + eng::toText(message) +
                             (obj.present() ? " " + obj.className() : ""));
        };
    }
    // After this one log call gives 7 events: console, inspector, desktop, alert, pop, scene and
    // the debug line.
    void switchAllOn() {
        installPage();
        EveryWhereLogger::inspectorEnabled = EveryWhereLogger::desktopEnabled = EveryWhereLogger::alertEnabled =
            EveryWhereLogger::popEnabled = EveryWhereLogger::sceneEnabled = true;
        EveryWhereLogger::inspectorChannel = recorder("inspector");
        EveryWhereLogger::desktopChannel = recorder("desktop");
        EveryWhereLogger::popChannel = recorder("pop");
        EveryWhereLogger::sceneChannel = recorder("scene");
    }

    std::vector<std::string> events;
};

TEST_F(LoggerTest, LineFormat) {
    shop::GemCounter counter;
    // The pointer's type is Counter but the object is a GemCounter; the line must name the latter.
    const shop::Counter* asBase = &counter;
    struct Case {
        LogLevel level;
        eng::Value message;
        LogObject obj;
        const char* line;
    } cases[] = {
        {LogLevel::Log, "hello", {}, "[log] hello"},
        {LogLevel::Info, "loaded", LogObject::named("Map"), "[info] [Map] loaded"},
        {LogLevel::Log, nullptr, {}, "[log] null"},
        {LogLevel::Log, nullptr, LogObject::named("Map"), "[log] [Map] null"},
        {LogLevel::Error, 42, {}, "[error] 42"},
        {LogLevel::Warn, 1.5, {}, "[warn] 1.5"},
        {LogLevel::Debug, eng::Value::object({{"a", 1}}), {}, "[debug] [object Object]"},
        {LogLevel::Fatal, "x", asBase, "[fatal] [shop::GemCounter] x"},  // the object's own class
        {LogLevel::Log, "", {}, "[log] "},
    };
    for (const auto& c : cases) {
        events.clear();
        EveryWhereLogger::write(c.level, c.message, c.obj);
        // One event even though the console switch is on, because no bridge is installed.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], std::string("line ") + c.line);
    }
}

TEST_F(LoggerTest, GlobalFunctionsUseTheirLevels) {
    logger::log("a");
    logger::info("b", LogObject::named("Home"));
    logger::error("c");
    EXPECT_EQ(events, (std::vector<std::string>{"line [log] a", "line [info] [Home] b", "line [error] c"}));
}

// The console and the alert get text with the "[Main]" prefix already added, while the four
// outside channels get the raw message and the object. The debug line comes last.
TEST_F(LoggerTest, ChannelsRunInOrderBeforeTheLineWithTheRawMessage) {
    switchAllOn();
    logger::info("hi", LogObject::named("Main"));
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "console.info [Main] hi",
                  "inspector info hi Main",
                  "desktop info hi Main",
                  "alert INFO : [Main] hi",
                  "pop info hi Main",
                  "scene info hi Main",
                  "line [info] [Main] hi",
              }));
}

// The master switch silences everything. Turning off only the debug line leaves 6 of the 7 events.
// Turning off the console's and the alert's own switches leaves 5, with the inspector first.
TEST_F(LoggerTest, Switches) {
    switchAllOn();
    logger::enableLogger(false);
    logger::log("gone");
    EXPECT_TRUE(events.empty());

    logger::enableLogger(true);
    EveryWhereLogger::traceEnabled = false;
    logger::log("still");
    ASSERT_EQ(events.size(), 6u);  // every channel, no line
    EXPECT_EQ(events.back(), "scene log still");

    events.clear();
    EveryWhereLogger::traceEnabled = true;
    Firebug::enabled = false;  // the channel's own switch
    JSAlert::enabled = false;
    logger::log("x");
    EXPECT_EQ(events.front(), "inspector log x");
    EXPECT_EQ(events.size(), 5u);
}

// An enabled page output still gives nothing without a bridge, or with one whose first function
// says that the page is gone. The debug line is written in both cases.
TEST_F(LoggerTest, PageChannelsNeedABridge) {
    EveryWhereLogger::alertEnabled = true;
    logger::error("no page");
    EXPECT_EQ(events, (std::vector<std::string>{"line [error] no page"}));
    // Records the name of any page function called, so a call made despite the false answer would
    // show up as an extra event.
    LogBridge::install([] { return false; },
                       [this](std::string_view fn, std::string_view) { events.emplace_back(fn); });
    events.clear();
    logger::error("page gone");
    EXPECT_EQ(events, (std::vector<std::string>{"line [error] page gone"}));
}

// Fatal has no console function of its own and goes to console.error, but the alert keeps the
// FATAL label.
TEST_F(LoggerTest, PageFunctionsAndAlertLabels) {
    installPage();
    EveryWhereLogger::alertEnabled = true;
    struct Case {
        LogLevel level;
        const char* console;
        const char* alert;
    } cases[] = {
        {LogLevel::Log, "console.log m", "alert LOG : m"},
        {LogLevel::Debug, "console.debug m", "alert DEBUG : m"},
        {LogLevel::Info, "console.info m", "alert INFO : m"},
        {LogLevel::Warn, "console.warn m", "alert WARN : m"},
        {LogLevel::Error, "console.error m", "alert ERROR : m"},
        {LogLevel::Fatal, "console.error m", "alert FATAL : m"},
    };
    for (const auto& c : cases) {
        events.clear();
        EveryWhereLogger::write(c.level, "m", {});
        // Console, alert and debug line. The count is fatal because the next lines index into the
        // list.
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0], c.console);
        EXPECT_EQ(events[1], c.alert);
    }
}

// The scene channel runs just before the debug line, so the line can appear only if the exception
// is caught around the channel and not around the whole call.
TEST_F(LoggerTest, AFailingChannelDoesNotStopTheLine) {
    EveryWhereLogger::sceneEnabled = true;
    EveryWhereLogger::sceneChannel = [](LogLevel, const eng::Value&, const LogObject&) {
        throw std::runtime_error("panel gone");
    };
    EXPECT_NO_THROW(logger::log("safe"));
    EXPECT_EQ(events, (std::vector<std::string>{"line [log] safe"}));
}

// Each key gives a "key - > value" line and then its members follow, depth first. Array elements
// print without a key, and an object inside an array prints only its members. A secret key prints
// *** and is not entered, so "deep" under "Password" does not appear.
TEST_F(LoggerTest, TraceObjectDescendsInOrderAndHidesSecrets) {
    eng::Value reply = eng::Value::parse(R"({
        "user": {"name": "ana", "sessionID": "abc123", "tags": ["x", {"password": "pw"}, [1, 2]]},
        "sid": "s-99",
        "Password": {"deep": "pw2"},
        "gems": 30
    })",
                                         nullptr, true, false);
    TraceUtils::traceObject(reply);
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "line [log] user - > [object Object]",
                  "line [log] name - > ana",
                  "line [log] sessionID - > ***",
                  "line [log] tags - > x,[object Object],1,2",
                  "line [log] x",
                  "line [log] password - > ***",
                  "line [log] 1,2",
                  "line [log] sid - > ***",
                  "line [log] Password - > ***",
                  "line [log] gems - > 30",
              }));
}

TEST_F(LoggerTest, TraceObjectStopsAtItsDepthLimit) {
    eng::Value deep = 1;
    // Each round wraps the previous value under "k", giving 50 nested objects. That must stay
    // above MAX_DEPTH, or the notice would not be printed.
    for (int i = 0; i < 50; ++i) deep = eng::Value::object({{"k", deep}});
    TraceUtils::traceObject(deep);
    // One line for each level down to the limit, plus the notice.
    EXPECT_EQ(events.size(), static_cast<std::size_t>(TraceUtils::MAX_DEPTH) + 1);
    EXPECT_EQ(events.back(), "line [log] (deeper levels not shown)");
}

// Case does not matter. "password" also counts inside a longer key such as "newPassword", but
// "sid" does not, or "side" and "sidebar" would be hidden too.
TEST(TraceUtilsKeys, SecretKeys) {
    for (const char* k : {"sid", "SID", "sessionID", "session_id", "password", "newPassword", "token"})
        EXPECT_TRUE(TraceUtils::isSecretKey(k)) << k;
    for (const char* k : {"side", "gems", "userName", "sidebar"}) EXPECT_FALSE(TraceUtils::isSecretKey(k)) << k;
}

}  // namespace
