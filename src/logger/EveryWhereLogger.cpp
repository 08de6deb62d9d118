/*
 * Passes each log message to the enabled channels and then to the engine's debug output as one
 * text line. Secrets are masked first, so channels and trace line get the same masked message.
 * Every channel call is guarded, so one that throws stops neither the others nor the caller. A
 * flag keeps messages logged by a channel out of the channels, while the trace line is still
 * written for them.
 */
#include "logger/EveryWhereLogger.h"

#include "engine/core/Log.h"
#include "logger/DesktopLogger.h"
#include "logger/InspectorLogger.h"
#include "logger/LogSecrets.h"
#include "logger/PageChannels.h"
#include "logger/PopLogger.h"
#include "logger/SceneLogger.h"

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
// Six levels fold into four: Log goes out as Debug and Fatal as Error, though the tag in the
// line's text still tells them apart.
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
    } catch (...) {}
}

void callChannel(bool on, const EveryWhereLogger::Channel& standIn,
                 void (*channel)(LogLevel, const eng::Value&, const LogObject&), LogLevel level,
                 const eng::Value& message, const LogObject& obj) {
    if (!on) return;
    guarded([&] {
        // A standIn that is set replaces the built-in channel; the two never both run.
        if (standIn) standIn(level, message, obj);
        else channel(level, message, obj);
    });
}

// A channel that logs while it runs would feed itself: such calls only reach the debug line.
bool& insideChannels() {
    static bool inside = false;
    return inside;
}
}  // namespace

namespace {
void appendBody(std::string& out, const eng::Value& message, const LogObject& obj) {
    // A warning "lost" from an object of class Ball gives "[warn] [Ball] lost"; without an object
    // the second tag is left out.
    if (obj.present()) out.append("[").append(obj.className()).append("] ");
    if (message.is_string()) out += message.get_ref<const std::string&>();
    else out += eng::toText(message);
}

void appendLine(std::string& out, LogLevel level, const eng::Value& message, const LogObject& obj) {
    out.append("[").append(levelName(level)).append("] ");
    appendBody(out, message, obj);
}

// The trace line of every write is made in one buffer kept for the next:
// a line logged in play allocates nothing once the buffer has grown.
void traceLine(LogLevel level, const eng::Value& message, const LogObject& obj) {
    static std::string line;
    static bool busy = false;
    // Reached when making or writing a line logs again. The outer call is still using the buffer,
    // so the inner one builds a string of its own.
    if (busy) return eng::debugOut(outputLevel(level), EveryWhereLogger::formatLine(level, message, obj));
    struct Busy {
        Busy() { busy = true; }
        // Runs on an exception too; otherwise busy would stay set and every later line would take
        // the allocating path.
        ~Busy() { busy = false; }
    } hold;
    line.clear();
    appendLine(line, level, message, obj);
    eng::debugOut(outputLevel(level), line);
}
}  // namespace

std::string EveryWhereLogger::lineBody(const eng::Value& message, const LogObject& obj) {
    std::string body;
    appendBody(body, message, obj);
    return body;
}

std::string EveryWhereLogger::formatLine(LogLevel level, const eng::Value& message, const LogObject& obj) {
    std::string line;
    appendLine(line, level, message, obj);
    return line;
}

void EveryWhereLogger::write(LogLevel level, const eng::Value& raw, const LogObject& obj) {
    if (!enabled) return;
    eng::Value maskedCopy;
    // Both branches are lvalues, so message refers to raw without a copy, or to maskedCopy, which
    // must therefore be declared outside this expression.
    const eng::Value& message = LogSecrets::hasSecret(raw) ? (maskedCopy = LogSecrets::masked(raw)) : raw;
    if (!insideChannels()) {
        insideChannels() = true;
        if (firebugEnabled) guarded([&] { Firebug::send(level, message, obj); });
        callChannel(inspectorEnabled, inspectorChannel, InspectorLogger::send, level, message, obj);
        callChannel(desktopEnabled, desktopChannel, DesktopLogger::send, level, message, obj);
        if (alertEnabled) guarded([&] { JSAlert::send(level, message, obj); });
        callChannel(popEnabled, popChannel, PopLogger::send, level, message, obj);
        callChannel(sceneEnabled, sceneChannel, SceneLogger::send, level, message, obj);
        // Reached even when a channel throws, because each call above is guarded; a flag left set
        // would silence the channels for good.
        insideChannels() = false;
    }
    // Outside the flag test, so nested messages are traced as well, ahead of the message whose
    // channel logged them.
    if (traceEnabled) guarded([&] { traceLine(level, message, obj); });
}
