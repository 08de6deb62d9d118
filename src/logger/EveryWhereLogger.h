#pragma once
// The one dispatcher behind log, info and error: hands each message to the
// output channels in a fixed order (browser console, outside inspector,
// desktop console, page alert, popup window, on-screen panel), then writes one
// line to the debug output. Every switch can be flipped at any time.
#include <functional>
#include <string>

#include "engine/core/Value.h"
#include "logger/LogLevel.h"
#include "logger/LogObject.h"

class EveryWhereLogger {
public:
    EveryWhereLogger() = delete;

    static inline bool enabled = true;
    static inline bool traceEnabled = true;
    static inline bool firebugEnabled = true;
    static inline bool inspectorEnabled = false;
    static inline bool desktopEnabled = false;
    static inline bool alertEnabled = false;
    static inline bool popEnabled = false;
    static inline bool sceneEnabled = false;

    // A channel gets the raw message and object, never the formatted line.
    // Secrets (session ids, passwords) are masked out before any channel or
    // the debug line sees the message.
    using Channel = std::function<void(LogLevel, const eng::Value& message, const LogObject& obj)>;
    // Stand-ins for the outside consoles and the on-screen panel; empty means
    // InspectorLogger, DesktopLogger, PopLogger and SceneLogger themselves.
    static inline Channel inspectorChannel;
    static inline Channel desktopChannel;
    static inline Channel popChannel;
    static inline Channel sceneChannel;

    static void log(const eng::Value& message, const LogObject& obj = {}) { write(LogLevel::Log, message, obj); }
    static void debug(const eng::Value& message, const LogObject& obj = {}) { write(LogLevel::Debug, message, obj); }
    static void info(const eng::Value& message, const LogObject& obj = {}) { write(LogLevel::Info, message, obj); }
    static void warn(const eng::Value& message, const LogObject& obj = {}) { write(LogLevel::Warn, message, obj); }
    static void error(const eng::Value& message, const LogObject& obj = {}) { write(LogLevel::Error, message, obj); }
    static void fatal(const eng::Value& message, const LogObject& obj = {}) { write(LogLevel::Fatal, message, obj); }

    static void write(LogLevel level, const eng::Value& message, const LogObject& obj);

    // "[ClassName] " when an object is given, then the message's text ("null" for none).
    static std::string lineBody(const eng::Value& message, const LogObject& obj);
    // "[level] " + lineBody.
    static std::string formatLine(LogLevel level, const eng::Value& message, const LogObject& obj);
};
