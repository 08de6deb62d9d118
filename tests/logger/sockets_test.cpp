// Both outside consoles over real local connections: the console programs'
// listeners and the game's channels in one process, on a private folder.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LoggerFixture.h"
#include "logger/Log.h"

namespace {

// Gives each test its own folder for the connections, so names taken in one test cannot collide
// with those of another. Listeners are kept in program, which holds a reference to them until the
// test ends or clears it.
class OverSockets : public LoggerFixture {
protected:
    void SetUp() override {
        LoggerFixture::SetUp();
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/nbx-logger-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        LogConnection::setFactory([this] { return open(); });
        EveryWhereLogger::traceEnabled = false;
    }
    void TearDown() override {
        LoggerFixture::TearDown();  // closes the game's side first
        // The listeners were opened on this folder, so they are released before it is deleted.
        program.clear();
        std::filesystem::remove_all(folder);
    }
    eng::Ref<eng::UnixLocalConnection> open() { return eng::make<eng::UnixLocalConnection>(folder); }
    // A console program's listener recording "method args".
    eng::Ref<eng::UnixLocalConnection> listener(const std::string& name, std::vector<std::string>& calls) {
        auto c = open();
        EXPECT_TRUE(c->listen(name)) << name;
        // The vector is captured by reference, so it has to stay alive for as long as messages can
        // still be delivered.
        c->setHandler([&calls](const std::string& m, const eng::Value& a) { calls.push_back(m + " " + a.dump()); });
        program.push_back(c);
        return c;
    }
    // Frames until `calls` holds n entries (a socket round trip takes a few).
    void waitFor(const std::vector<std::string>& calls, std::size_t n) {
        // Gives up after 200 rounds without failing, so callers check the count or content
        // themselves afterwards.
        for (int i = 0; i < 200 && calls.size() < n; ++i) frames();
    }

    std::filesystem::path folder;
    std::vector<eng::Ref<eng::UnixLocalConnection>> program;
};

TEST_F(OverSockets, TheInspectorReceivesBothRecords) {
    std::vector<std::string> calls;
    listener(InspectorLogger::CONNECTION, calls);
    EveryWhereLogger::inspectorEnabled = true;
    // One call with a LogObject yields two records: the object's label first, then the value with
    // its sid already masked.
    logger::info(eng::Value{{"level", 3}, {"sid", "S3CR3T"}}, LogObject::named("GameMain"));
    waitFor(calls, 2);
    ASSERT_EQ(calls.size(), 2u);
    // substr(4) cuts off the method name, leaving the JSON argument array; the record is its
    // element 0.
    eng::Value first = eng::Value::parse(calls[0].substr(4))[0], second = eng::Value::parse(calls[1].substr(4))[0];
    EXPECT_EQ(first["argument"]["value"], "GameMain : ");
    EXPECT_EQ(second["levelName"], "INFO");
    EXPECT_EQ(second["argument"]["type"], "object");
    EXPECT_EQ(second["argument"]["value"][1],
              (eng::Value{{"property", "sid"}, {"value", {{"type", "string"}, {"value", "***"}}}}));
}

TEST_F(OverSockets, TheDesktopConsoleNamesTheGameAndGetsTheWaitingRecords) {
    const std::string base = DesktopLogger::consoleBase;
    std::vector<std::string> control, records;
    auto console = listener(base + "_IN", control);
    // Opened before the game has its ID, so the name built from "42" is already listening when the
    // waiting records are sent.
    listener(base + "42_IN", records);
    EveryWhereLogger::desktopEnabled = true;
    logger::log("before");
    logger::error("the answer");
    waitFor(control, 1);
    ASSERT_EQ(control, std::vector<std::string>{"requestID [\"\"]"});

    // The answer to requestID. The game confirms on the control connection, then delivers the two
    // records held back so far, in the order they were logged.
    console->send(base + "_OUT", "setID", eng::Value::array({"42"}));
    waitFor(control, 2);
    EXPECT_EQ(control.back(), "confirmID [\"42\",null]");
    waitFor(records, 2);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(eng::Value::parse(records[0].substr(4))[0]["message"], "before");
    EXPECT_EQ(eng::Value::parse(records[1].substr(4))[0]["level"], 40000);

    // The console quits: the game goes on without a word.
    program.clear();
    // With the listeners gone these sends have no receiver. The game must keep its ID and write
    // nothing to the debug output.
    for (int i = 0; i < 10; ++i) logger::log("nobody reads this");
    frames(20);
    EXPECT_TRUE(DesktopLogger::identified());
    EXPECT_TRUE(lines.empty());
}

TEST_F(OverSockets, ASecondGameTakesTheNextName) {
    const std::string base = DesktopLogger::consoleBase;
    std::vector<std::string> control, ignored;
    listener(base + "_IN", control);
    listener(base + "_OUT", ignored);  // the first game
    EveryWhereLogger::desktopEnabled = true;
    logger::log("second game");
    // The plain _OUT name is taken, so the game puts "_" in front of the suffix and listens on
    // base + "_" + "_OUT". The same "_" goes out with its requestID.
    EXPECT_EQ(DesktopLogger::listeningName(), base + "__OUT");
    waitFor(control, 2);
    EXPECT_EQ(control, (std::vector<std::string>{"mainConnectionAlreadyUsed [\"\"]", "requestID [\"_\"]"}));
}

}  // namespace
