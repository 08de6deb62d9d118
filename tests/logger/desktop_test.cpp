/*
 * Plays the desktop console against DesktopLogger over the fake bus. A first message makes the
 * game listen under a free name, queue its records and ping the console's control name; the
 * console answers with setID, after which the game listens under that id and sends the queue to
 * the id's own name. The tests follow this handshake and then disturb it: names already taken,
 * unusable ids, a full queue, a console that closes. Deliveries need frames, so the checks on
 * received calls come after a frames or answer call.
 */
#include <string>
#include <vector>

#include "LoggerFixture.h"
#include "logger/Log.h"

namespace {

// The desktop console's side on the fake bus: its control name and, once it
// has named the game "7", the name the game's records go to.
class Desktop : public LoggerFixture {
protected:
    void SetUp() override {
        LoggerFixture::SetUp();
        base = DesktopLogger::consoleBase;
        control = console(base + "_IN", controlCalls);
        // Listening on the name for "7" from the start means that recordCalls stays empty until
        // the game has accepted exactly that id.
        records = console(base + "7_IN", recordCalls);
        EveryWhereLogger::desktopEnabled = true;
        // With trace off, lines holds only what the logger itself has to say, and the tests can
        // compare it whole.
        EveryWhereLogger::traceEnabled = false;
    }
    void answer(const eng::Value& id) {
        // Sent to whatever name the game listens on at this moment: the "_OUT" name while it
        // waits, the id's name afterwards. The two frames leave time for setID and for the calls
        // the game makes in return.
        control->send(listening(), "setID", eng::Value::array({id}));
        frames(2);
    }
    std::string listening() const { return DesktopLogger::listeningName(); }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        // The first four characters are the method name and a space, and the rest is the argument
        // list with the record at [0]. dump keeps the JSON form, so the text one comes back as
        // "one" with its quotes, while the number 3 comes back as a bare 3.
        for (const auto& c : recordCalls) out.push_back(eng::Value::parse(c.substr(4))[0]["message"].dump());
        return out;
    }

    std::string base;
    // Declared before the connections, so destroyed after them: the handlers hold references to
    // these vectors.
    std::vector<std::string> controlCalls, recordCalls;
    eng::Ref<eng::ILocalConnection> control, records;
};

TEST_F(Desktop, OffByDefault) {
    EveryWhereLogger::desktopEnabled = false;
    logger::log("nothing");
    // At one ping a second, 70 frames are enough for a ping to show if the logger had started.
    frames(70);
    EXPECT_TRUE(controlCalls.empty());
    EXPECT_EQ(listening(), "");
}

TEST_F(Desktop, ItsOwnSwitchDropsMessages) {
    DesktopLogger::enabled = false;
    logger::log("nothing");
    frames(70);
    EXPECT_TRUE(controlCalls.empty());
}

TEST_F(Desktop, QueuesAndPingsUntilTheConsoleNamesTheGame) {
    logger::log("one");
    logger::info("two");
    EXPECT_EQ(listening(), base + "_OUT");
    frames(2);
    EXPECT_EQ(controlCalls, std::vector<std::string>{"requestID [\"\"]"});  // one ping for both
    // Sixty frames make about a second on the virtual clock, so the count goes from 1 to 2 here
    // and to 3 after the next sixty.
    frames(60);
    EXPECT_EQ(controlCalls.size(), 2u);  // and one a second
    frames(60);
    EXPECT_EQ(controlCalls.size(), 3u);
    EXPECT_EQ(DesktopLogger::queued(), 2u);
    EXPECT_TRUE(recordCalls.empty());

    // Emptied so that the comparison below sees only the reply to setID and none of the earlier
    // pings.
    controlCalls.clear();
    answer("7");
    EXPECT_TRUE(DesktopLogger::identified());
    EXPECT_EQ(listening(), base + "7_OUT");
    EXPECT_EQ(controlCalls, std::vector<std::string>{"confirmID [\"7\",null]"});
    EXPECT_EQ(messages(), (std::vector<std::string>{"\"one\"", "\"two\""}));

    logger::error("three");
    frames(2);
    EXPECT_EQ(messages().back(), "\"three\"");
    // Two seconds' worth of frames: a ping still running would have added to the single confirmID.
    frames(120);
    EXPECT_EQ(controlCalls.size(), 1u);  // the ping stopped
}

TEST_F(Desktop, RecordFormat) {
    answer("7");  // nothing set up yet: ignored
    EXPECT_FALSE(DesktopLogger::identified());
    logger::info("hi", LogObject::named("Map"));
    logger::log(eng::Value{{"a", 1}});
    logger::error(3);
    answer("7");
    ASSERT_EQ(recordCalls.size(), 3u);
    eng::Value first = eng::Value::parse(recordCalls[0].substr(4))[0];
    EXPECT_EQ(first["message"], "hi");
    EXPECT_EQ(first["level"], 20000);
    // The type is the class name when one is given. Without it the kind of the value stands in:
    // "Object" for the record with a, "Number" for 3.
    EXPECT_EQ(first["messageType"], "Map");
    EXPECT_TRUE(first["date"].is_number());
    EXPECT_EQ(eng::Value::parse(recordCalls[1].substr(4))[0]["messageType"], "Object");
    EXPECT_EQ(eng::Value::parse(recordCalls[2].substr(4))[0]["messageType"], "Number");
    EXPECT_EQ(eng::Value::parse(recordCalls[2].substr(4))[0]["level"], 40000);
}

TEST(DesktopLevels, LogAndDebugShareALevel) {
    struct Case {
        LogLevel level;
        unsigned number;
    } cases[] = {{LogLevel::Log, 10000},  {LogLevel::Debug, 10000}, {LogLevel::Info, 20000},
                 {LogLevel::Warn, 30000}, {LogLevel::Error, 40000}, {LogLevel::Fatal, 50000}};
    for (const auto& c : cases) EXPECT_EQ(DesktopLogger::levelNumber(c.level), c.number);
}

TEST_F(Desktop, LaterGamesOnTheMachineTakeTheNextName) {
    struct Case {
        int running;
        const char* listens;
        std::vector<std::string> announced;
    } cases[] = {
        {0, "_OUT", {}},
        {1, "__OUT", {"mainConnectionAlreadyUsed [\"\"]"}},
        {2, "___OUT", {"mainConnectionAlreadyUsed [\"\"]", "mainConnectionAlreadyUsed [\"_\"]"}},
    };
    for (const auto& c : cases) {
        DesktopLogger::reset();
        controlCalls.clear();
        std::string held;
        // Each running game holds one name, with one more underscore than the last. For two games
        // "_OUT" and "__OUT" are taken, so the new one ends at "___OUT". Nothing here releases the
        // names between cases, so running must not go down from one case to the next.
        for (int i = 0; i < c.running; ++i, held += "_") services.localBus->takeName(base + held + "_OUT");
        logger::log("x");
        EXPECT_EQ(listening(), base + c.listens) << c.running;
        frames(1);
        std::vector<std::string> announced(controlCalls.begin(), controlCalls.end() - 1);  // the ping comes last
        EXPECT_EQ(announced, c.announced) << c.running;
        // The ping carries the underscores of the name that was free, whereas each announcement
        // carries those of a name found taken: for two games "" and "_" are announced, then "__"
        // is pinged.
        EXPECT_EQ(controlCalls.back(), "requestID [\"" + std::string(c.running, '_') + "\"]");
    }
}

TEST_F(Desktop, ATakenIdSendsTheGameBackToWaitingWithoutPings) {
    logger::log("early");
    // Taken after the game has its waiting name but before the console hands out 7, so the clash
    // comes up only when setID arrives.
    services.localBus->takeName(base + "7_OUT");
    frames(2);
    controlCalls.clear();
    answer("7");
    EXPECT_FALSE(DesktopLogger::identified());
    EXPECT_EQ(listening(), base + "_OUT");
    EXPECT_EQ(controlCalls, std::vector<std::string>{"idAlreadyUsed [\"7\"]"});
    logger::log("later");
    // Three seconds' worth of frames: the only call is still idAlreadyUsed, and both messages stay
    // queued.
    frames(180);
    EXPECT_EQ(controlCalls.size(), 1u);  // no more pings
    EXPECT_EQ(DesktopLogger::queued(), 2u);

    // With the name free again the same answer succeeds, which shows that the refusal lost neither
    // the queue nor the way back.
    services.localBus->releaseName(base + "7_OUT");
    answer("7");
    EXPECT_EQ(messages(), (std::vector<std::string>{"\"early\"", "\"later\""}));
}

TEST_F(Desktop, IdsThatCannotBeANameAreRefused) {
    logger::log("waiting");
    frames(2);
    // Null, path characters, empty text, 80 characters and an object: each must leave the game
    // waiting under its old name and cost one line of output.
    for (const eng::Value& bad : {eng::Value(nullptr), eng::Value("../../etc"), eng::Value(""),
                                  eng::Value(std::string(80, 'a')), eng::Value{{"id", 7}}}) {
        lines.clear();
        answer(bad);
        EXPECT_FALSE(DesktopLogger::identified()) << bad.dump();
        EXPECT_EQ(listening(), base + "_OUT");
        ASSERT_EQ(lines.size(), 1u) << bad.dump();
        EXPECT_NE(lines[0].find("ignored an id"), std::string::npos);
    }
    // The number 7 is turned into the text "7", so the records reach the same console name as
    // before.
    answer(7);  // a number will do
    EXPECT_TRUE(DesktopLogger::identified());
    EXPECT_EQ(messages(), std::vector<std::string>{"\"waiting\""});
}

TEST_F(Desktop, OtherCallsFromTheConsoleAreIgnored) {
    logger::log("x");
    control->send(listening(), "quit", eng::Value::array());
    frames(2);
    EXPECT_FALSE(DesktopLogger::identified());
    EXPECT_TRUE(logged("ignored the console's call \"quit\""));
}

TEST_F(Desktop, GivesUpWhenEveryNameIsTaken) {
    std::string held;
    // More names than the logger will try, so its search ends without a free one.
    for (int i = 0; i < DesktopLogger::MAX_ALTERNATES + 4; ++i, held += "_")
        services.localBus->takeName(base + held + "_OUT");
    logger::log("x");
    logger::log("y");
    frames(70);
    EXPECT_EQ(listening(), "");
    // With no name there is nobody to wait for, so messages are not kept: neither x nor y stays
    // queued.
    EXPECT_EQ(DesktopLogger::queued(), 0u);
    EXPECT_EQ(lines, std::vector<std::string>{"DesktopLogger: no free listening name, the desktop console stays off"});
    EXPECT_EQ(controlCalls.size(), std::size_t(DesktopLogger::MAX_ALTERNATES - 1));  // the announcements, no ping
}

TEST_F(Desktop, TheWaitingQueueKeepsTheNewestRecords) {
    // Three more than fit: 0, 1 and 2 fall out at the old end, so 3 is the oldest left and
    // MAX_QUEUE + 2 the newest. The three losses are reported in one line.
    for (std::size_t i = 0; i < DesktopLogger::MAX_QUEUE + 3; ++i) logger::log(int(i));
    EXPECT_EQ(DesktopLogger::queued(), DesktopLogger::MAX_QUEUE);
    EXPECT_EQ(lines.size(), 1u);
    frames(2);
    answer("7");
    // Naming the game does not release the whole queue at once; the connection's limit on
    // unanswered calls holds here too.
    EXPECT_LE(recordCalls.size(), std::size_t(LogConnection::MAX_IN_FLIGHT));
    // The console takes the rest in the next frames, a bounded number at a time.
    frames(40);
    auto got = messages();
    ASSERT_EQ(got.size(), DesktopLogger::MAX_QUEUE);
    EXPECT_EQ(got.front(), "3");
    EXPECT_EQ(got.back(), std::to_string(DesktopLogger::MAX_QUEUE + 2));
    EXPECT_EQ(DesktopLogger::queued(), 0u);
}

TEST_F(Desktop, AConsoleThatGoesAwayIsNotAProblem) {
    // Nothing has been logged yet, so the game has no listening name and this answer has no
    // effect. The answer after the first message is the one that names it.
    answer("7");
    logger::log("a");
    answer("7");
    records->close();
    control->close();
    for (int i = 0; i < 20; ++i) logger::log("into the void");
    frames(5);
    EXPECT_TRUE(DesktopLogger::identified());
    // Calls to the closed console leave nothing waiting in the notices, and the logger neither
    // complains nor gives up its id.
    EXPECT_EQ(eng::Notices::pending(), 0u);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
