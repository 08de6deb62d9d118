#pragma once
// Sends every message to an outside log inspector on the same machine, over
// one local connection opened at the first message. A call with an object
// sends two records: the object's class name + " : ", then the message.
#include <string>

#include "engine/core/Value.h"
#include "logger/LogChannel.h"

class InspectorLogger : public LogChannel<InspectorLogger> {
public:
    static constexpr const char* CONNECTION = "_luminicbox_log_console";
    static constexpr const char* METHOD = "log";
    static constexpr double VERSION = 0.15;
    // Lists and objects deeper than this are sent as {type, reachLimit: true}.
    static constexpr int MAX_DEPTH = 20;

    static void send(LogLevel level, const eng::Value& message, const LogObject& obj);

    // "DEBUG" for log and debug, then "INFO", "WARN", "ERROR", "FATAL".
    static const char* levelName(LogLevel level);
    // {type, value} / {type, value: [{property, value}...]} / {type, reachLimit}.
    static eng::Value serialise(const eng::Value& v, int depth = 1);
    // {loggerId, levelName, time (ms since 1970), version, argument}.
    static eng::Value record(const std::string& loggerId, LogLevel level, double time, const eng::Value& argument);

    // Drops the connection and the logger id (tests).
    static void reset();
};
