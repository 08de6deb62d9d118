#pragma once
// The six level operations every output channel offers, each handing the raw
// message and object to the channel's own send().
#include "engine/core/Value.h"
#include "logger/LogLevel.h"
#include "logger/LogObject.h"

template <class Channel>
class LogChannel {
public:
    LogChannel() = delete;

    static void log(const eng::Value& m, const LogObject& o = {}) { Channel::send(LogLevel::Log, m, o); }
    static void debug(const eng::Value& m, const LogObject& o = {}) { Channel::send(LogLevel::Debug, m, o); }
    static void info(const eng::Value& m, const LogObject& o = {}) { Channel::send(LogLevel::Info, m, o); }
    static void warn(const eng::Value& m, const LogObject& o = {}) { Channel::send(LogLevel::Warn, m, o); }
    static void error(const eng::Value& m, const LogObject& o = {}) { Channel::send(LogLevel::Error, m, o); }
    static void fatal(const eng::Value& m, const LogObject& o = {}) { Channel::send(LogLevel::Fatal, m, o); }
};
