/*
 * Turns a message into text and passes it to a page function through LogBridge. Each channel has
 * its own switch, checked in addition to the dispatcher's, and asks for the bridge before building
 * text that could not be delivered.
 */
#include "logger/PageChannels.h"

#include <string>

#include "logger/EveryWhereLogger.h"
#include "logger/LogBridge.h"

const char* Firebug::pageFunction(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "console.log";
        case LogLevel::Debug: return "console.debug";
        case LogLevel::Info: return "console.info";
        case LogLevel::Warn: return "console.warn";
        case LogLevel::Error:
        case LogLevel::Fatal: return "console.error";
    }
    return "console.log";
}

void Firebug::send(LogLevel level, const eng::Value& message, const LogObject& obj) {
    if (!enabled || !LogBridge::available()) return;
    // The level is left out of the text because the chosen console function already carries it.
    LogBridge::call(pageFunction(level), EveryWhereLogger::lineBody(message, obj));
}

const char* JSAlert::label(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "LOG";
        case LogLevel::Debug: return "DEBUG";
        case LogLevel::Info: return "INFO";
        case LogLevel::Warn: return "WARN";
        case LogLevel::Error: return "ERROR";
        case LogLevel::Fatal: return "FATAL";
    }
    return "LOG";
}

void JSAlert::send(LogLevel level, const eng::Value& message, const LogObject& obj) {
    if (!enabled || !LogBridge::available()) return;
    // An alert has no level of its own, so the label leads the text: "WARN : [Foo] hi".
    std::string text = label(level);
    text += " : ";
    text += EveryWhereLogger::lineBody(message, obj);
    LogBridge::call("alert", text);
}
