#pragma once
// The two channels that talk to the hosting page: Firebug (the browser
// console) and JSAlert (the page's alert box). Both do nothing without a page
// script bridge, which is always the case on a phone.
#include "engine/core/Value.h"
#include "logger/LogLevel.h"
#include "logger/LogObject.h"

class Firebug {
public:
    Firebug() = delete;

    static inline bool enabled = true;

    static void log(const eng::Value& m, const LogObject& o = {}) { send(LogLevel::Log, m, o); }
    static void debug(const eng::Value& m, const LogObject& o = {}) { send(LogLevel::Debug, m, o); }
    static void info(const eng::Value& m, const LogObject& o = {}) { send(LogLevel::Info, m, o); }
    static void warn(const eng::Value& m, const LogObject& o = {}) { send(LogLevel::Warn, m, o); }
    static void error(const eng::Value& m, const LogObject& o = {}) { send(LogLevel::Error, m, o); }
    static void fatal(const eng::Value& m, const LogObject& o = {}) { send(LogLevel::Fatal, m, o); }

    static void send(LogLevel level, const eng::Value& message, const LogObject& obj);
    // "console.log" ... ; fatal shares "console.error".
    static const char* pageFunction(LogLevel level);
};

class JSAlert {
public:
    JSAlert() = delete;

    static inline bool enabled = true;

    static void log(const eng::Value& m, const LogObject& o = {}) { send(LogLevel::Log, m, o); }
    static void debug(const eng::Value& m, const LogObject& o = {}) { send(LogLevel::Debug, m, o); }
    static void info(const eng::Value& m, const LogObject& o = {}) { send(LogLevel::Info, m, o); }
    static void warn(const eng::Value& m, const LogObject& o = {}) { send(LogLevel::Warn, m, o); }
    static void error(const eng::Value& m, const LogObject& o = {}) { send(LogLevel::Error, m, o); }
    static void fatal(const eng::Value& m, const LogObject& o = {}) { send(LogLevel::Fatal, m, o); }

    static void send(LogLevel level, const eng::Value& message, const LogObject& obj);
    // "LOG", "DEBUG", "INFO", "WARN", "ERROR", "FATAL".
    static const char* label(LogLevel level);
};
