#pragma once
// The two channels that talk to the hosting page: Firebug (the browser
// console) and JSAlert (the page's alert box). Both do nothing without a page
// script bridge, which is always the case on a phone.
#include "engine/core/Value.h"
#include "logger/LogChannel.h"

class Firebug : public LogChannel<Firebug> {
public:
    static inline bool enabled = true;

    static void send(LogLevel level, const eng::Value& message, const LogObject& obj);
    // "console.log" ... ; fatal shares "console.error".
    static const char* pageFunction(LogLevel level);
};

class JSAlert : public LogChannel<JSAlert> {
public:
    static inline bool enabled = true;

    static void send(LogLevel level, const eng::Value& message, const LogObject& obj);
    // "LOG", "DEBUG", "INFO", "WARN", "ERROR", "FATAL".
    static const char* label(LogLevel level);
};
