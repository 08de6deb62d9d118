#pragma once
// Sends every message to a desktop log console over a pair of local
// connections. The console names this game first: until its setID call
// arrives, records wait in a queue and the game asks for an id every
// 1000 ms; then the queue goes out, oldest first, and later records at once.
#include <string>

#include "engine/core/Value.h"
#include "logger/LogChannel.h"

class DesktopLogger : public LogChannel<DesktopLogger> {
public:
    static inline bool enabled = true;
    // The prefix the console listens under.
    static inline std::string consoleBase = "_nimbraxLogConsole";

    static constexpr double PING_MS = 1000;
    // Records kept while no console answers; the oldest go first beyond it.
    static constexpr std::size_t MAX_QUEUE = 2000;
    // Listening names tried ("", "_", "__"...) before the channel gives up.
    static constexpr int MAX_ALTERNATES = 16;

    static void send(LogLevel level, const eng::Value& message, const LogObject& obj);
    // The console's answer to requestID (it arrives through the listening connection).
    static void setID(const eng::Value& id);

    // 10000 for log and debug, 20000 info, 30000 warn, 40000 error, 50000 fatal.
    static unsigned levelNumber(LogLevel level);
    // {message, level, date (ms since 1970), messageType}.
    static eng::Value record(LogLevel level, const eng::Value& message, const LogObject& obj, double date);
    // "String", "Number", "Boolean", "Array", "Object", "null".
    static std::string typeName(const eng::Value& v);

    static bool identified();
    static const std::string& id();
    static const std::string& alternateId();
    static std::size_t queued();
    // The name the game currently listens under ("" before set-up).
    static std::string listeningName();

    // Back to "not set up": connections closed, ping stopped, queue dropped (tests).
    static void reset();
};
