/*
 * Stands in for the inspector program by listening on InspectorLogger's fixed connection name and
 * parsing what arrives. There is no handshake here: once the flag is on, a message goes out at
 * once as one record, or as two when it has a class name. The tests check the record's fields, how
 * values are serialised down to the depth limit, and what happens when nobody listens, the
 * listener is slow or the connection reports an error. Delivery waits for frames, which received
 * runs itself.
 */
#include <string>
#include <vector>

#include "LoggerFixture.h"
#include "logger/Log.h"

namespace {

class Inspector : public LoggerFixture {
protected:
    // The records the inspector program received, in order.
    std::vector<eng::Value> received() {
        frames(2);
        std::vector<eng::Value> out;
        for (const auto& c : calls) {
            // A recorded call is the method name, a space and the JSON arguments. The arguments
            // may hold spaces of their own, so the cut is at the first one.
            auto space = c.find(' ');
            EXPECT_EQ(c.substr(0, space), "log");
            eng::Value args = eng::Value::parse(c.substr(space + 1));
            EXPECT_EQ(args.size(), 1u);
            out.push_back(args[0]);
        }
        // Emptied so that the next received returns only what came in since.
        calls.clear();
        return out;
    }
    std::vector<std::string> calls;
};

TEST_F(Inspector, OffByDefaultAndSwitchedOnByItsFlag) {
    auto program = console(InspectorLogger::CONNECTION, calls);
    logger::info("nobody listens to this");
    EXPECT_TRUE(received().empty());
    EveryWhereLogger::inspectorEnabled = true;
    logger::info("now");
    EXPECT_EQ(received().size(), 1u);
}

TEST_F(Inspector, SendsTheClassNameFirstThenTheMessage) {
    auto program = console(InspectorLogger::CONNECTION, calls);
    EveryWhereLogger::inspectorEnabled = true;
    // Read before the first message. The virtual clock stands still until frames runs, so the
    // logger starts at this same moment and its id can be worked out below.
    const double before = eng::Clock::main().epochMs();
    logger::error("boom", LogObject::named("GameMain"));
    logger::log(7);
    auto records = received();
    // Two messages but three records: the class name of the first travels as a record of its own,
    // at the same level, ahead of the text.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["argument"], (eng::Value{{"type", "string"}, {"value", "GameMain : "}}));
    EXPECT_EQ(records[1]["argument"], (eng::Value{{"type", "string"}, {"value", "boom"}}));
    EXPECT_EQ(records[2]["argument"], (eng::Value{{"type", "number"}, {"value", 7}}));
    EXPECT_EQ(records[0]["levelName"], "ERROR");
    EXPECT_EQ(records[1]["levelName"], "ERROR");
    EXPECT_EQ(records[2]["levelName"], "DEBUG");
    for (const auto& r : records) {
        EXPECT_EQ(r["version"], 0.15);
        EXPECT_EQ(r["loggerId"], records[0]["loggerId"]);  // one id for the whole run
        EXPECT_GE(r["time"].get<double>(), before);
    }
    // The id is the starting time in whole milliseconds, as text. The cast cuts the fraction off
    // and does not round it.
    EXPECT_EQ(records[0]["loggerId"], eng::numberToText(static_cast<double>(static_cast<long long>(before))));
    // Five fields and no more: argument, levelName, version, loggerId and time.
    EXPECT_EQ(records[0].size(), 5u);
}

TEST(InspectorLevels, LogAndDebugShareTheDebugLevel) {
    struct Case {
        LogLevel level;
        const char* name;
    } cases[] = {{LogLevel::Log, "DEBUG"}, {LogLevel::Debug, "DEBUG"}, {LogLevel::Info, "INFO"},
                 {LogLevel::Warn, "WARN"}, {LogLevel::Error, "ERROR"}, {LogLevel::Fatal, "FATAL"}};
    for (const auto& c : cases) EXPECT_STREQ(InspectorLogger::levelName(c.level), c.name);
}

// A list turns into pairs of property and value with the index as the property, so {"a", 2} gives
// properties 0 and 1. Null counts as an object without properties. The comparison is on the dumped
// text, so the order of the fields matters too.
TEST(InspectorSerialise, KindsListsAndObjects) {
    struct Case {
        eng::Value value;
        const char* serialised;
    } cases[] = {
        {"hi", R"({"type":"string","value":"hi"})"},
        {true, R"({"type":"boolean","value":true})"},
        {1.5, R"({"type":"number","value":1.5})"},
        {nullptr, R"({"type":"object","value":[]})"},
        {eng::Value::array({"a", 2}),
         R"({"type":"array","value":[{"property":0,"value":{"type":"string","value":"a"}},)"
         R"({"property":1,"value":{"type":"number","value":2}}]})"},
        {eng::Value{{"z", 1}, {"a", nullptr}},  // the object's own order
         R"({"type":"object","value":[{"property":"z","value":{"type":"number","value":1}},)"
         R"({"property":"a","value":{"type":"object","value":[]}}]})"},
    };
    for (const auto& c : cases) EXPECT_EQ(InspectorLogger::serialise(c.value).dump(), c.serialised);
}

TEST(InspectorSerialise, NestingDeeperThanTwentyEndsInReachLimit) {
    eng::Value deep = "leaf";
    // Wraps the leaf in 25 lists, deeper than serialise will follow.
    for (int i = 0; i < 25; ++i) deep = eng::Value::array({deep});
    eng::Value s = InspectorLogger::serialise(deep);
    int depth = 1;
    // Walks inwards through the first element of each list, counting the outermost as 1. Without a
    // limit it would stop at the leaf with 26; the cut-off list has reachLimit in place of value,
    // which ends the walk at MAX_DEPTH + 1.
    while (s.contains("value") && s["value"].is_array()) {
        s = s["value"][0]["value"];
        ++depth;
    }
    EXPECT_EQ(depth, InspectorLogger::MAX_DEPTH + 1);
    EXPECT_EQ(s, (eng::Value{{"type", "array"}, {"reachLimit", true}}));
}

TEST_F(Inspector, NoProgramListeningCostsNothing) {
    EveryWhereLogger::inspectorEnabled = true;
    for (int i = 0; i < 50; ++i) logger::log("into the void");
    frames(3);
    // Calls to a name nobody listens on must not pile up as pending notices.
    EXPECT_EQ(eng::Notices::pending(), 0u);
    EXPECT_EQ(lines.size(), 50u);  // only the game's own lines, no complaint
}

TEST_F(Inspector, ASlowProgramGetsABoundedNumberOfCalls) {
    auto program = console(InspectorLogger::CONNECTION, calls);
    EveryWhereLogger::inspectorEnabled = true;
    EveryWhereLogger::traceEnabled = false;
    // No frame runs in this loop, so nothing is delivered and each message counts against the
    // limit. The last 40 are dropped, with one complaint for all of them.
    for (int i = 0; i < LogConnection::MAX_IN_FLIGHT + 40; ++i) logger::log(i);
    EXPECT_EQ(eng::Notices::pending(), std::size_t(LogConnection::MAX_IN_FLIGHT));
    EXPECT_EQ(lines, std::vector<std::string>{"InspectorLogger: the console is not keeping up, messages dropped"});
    auto first = received();
    EXPECT_EQ(first.size(), std::size_t(LogConnection::MAX_IN_FLIGHT));
    // Delivering the first batch has freed the limit, so dropping was a passing state and this
    // message gets through.
    logger::log("after catching up");
    ASSERT_EQ(received().size(), 1u);
}

TEST_F(Inspector, SecurityErrorsGoToTheDebugOutput) {
    eng::Ref<eng::ILocalConnection> made;
    // Keeps hold of the connection the logger makes, so that the test can raise an event on it.
    // The lambda refers to a local variable, so the factory must not be used after the test body;
    // resetAll takes it out.
    LogConnection::setFactory([&made, this] { return made = eng::make<eng::FakeLocalConnection>(services.localBus); });
    EveryWhereLogger::inspectorEnabled = true;
    EveryWhereLogger::traceEnabled = false;
    logger::log("first");
    // Set only now, because the first message is what makes the connection.
    ASSERT_TRUE(made);
    made->dispatchEventWith("securityError", false, "sandbox violation");
    EXPECT_EQ(lines, std::vector<std::string>{"onSecurityError(sandbox violation)"});
}

}  // namespace
