#include "logger/EveryWhereLogger.h"

#include "engine/core/Log.h"
#include "logger/PageChannels.h"

std::string_view levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "log";
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
        case LogLevel::Fatal: return "fatal";
    }
    return "log";
}

namespace {
eng::LogLevel outputLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
        case LogLevel::Debug: return eng::LogLevel::Debug;
        case LogLevel::Info: return eng::LogLevel::Info;
        case LogLevel::Warn: return eng::LogLevel::Warning;
        case LogLevel::Error:
        case LogLevel::Fatal: return eng::LogLevel::Error;
    }
    return eng::LogLevel::Debug;
}

// A faulty channel must not take the caller down with it: logging never throws.
template <class Fn>
void guarded(Fn&& fn) {
    try {
        fn();
    } catch (...) {
    }
}

void callChannel(bool on, const EveryWhereLogger::Channel& channel, LogLevel level, const eng::Value& message,
                 const LogObject& obj) {
    if (on && channel) guarded([&] { channel(level, message, obj); });
}
}  // namespace

std::string EveryWhereLogger::lineBody(const eng::Value& message, const LogObject& obj) {
    std::string body;
    if (obj.present()) body = "[" + obj.className() + "] ";
    body += eng::toText(message);
    return body;
}

std::string EveryWhereLogger::formatLine(LogLevel level, const eng::Value& message, const LogObject& obj) {
    std::string line = "[";
    line += levelName(level);
    line += "] ";
    line += lineBody(message, obj);
    return line;
}

void EveryWhereLogger::write(LogLevel level, const eng::Value& message, const LogObject& obj) {
    if (!enabled) return;
    if (firebugEnabled) guarded([&] { Firebug::send(level, message, obj); });
    callChannel(inspectorEnabled, inspectorChannel, level, message, obj);
    callChannel(desktopEnabled, desktopChannel, level, message, obj);
    if (alertEnabled) guarded([&] { JSAlert::send(level, message, obj); });
    callChannel(popEnabled, popChannel, level, message, obj);
    callChannel(sceneEnabled, sceneChannel, level, message, obj);
    if (traceEnabled) guarded([&] { eng::debugOut(outputLevel(level), formatLine(level, message, obj)); });
}
