#pragma once
// Writes every message as a coloured row into a popup window ("logWindow")
// of the page that hosts the game. Without a page script bridge, as on a
// phone or the desktop, it does nothing.
#include <string>

#include "engine/core/Value.h"
#include "logger/LogChannel.h"

class PopLogger : public LogChannel<PopLogger> {
public:
    static inline bool enabled = true;

    static void send(LogLevel level, const eng::Value& message, const LogObject& obj);

    // "debug" for log and debug, else the level's own name.
    static const char* levelKey(LogLevel level);
    // "#C0C0C0" debug, "#80FFFF" info, "#FFEC00" warn, "#FF8000" error, "#FF0000" fatal.
    static const char* colour(LogLevel level);
    // "[Class] " + the message's text, with "<" and ">" as entities.
    static std::string rowText(const eng::Value& message, const LogObject& obj);
    // The page script that appends one row. The text travels as a script
    // string literal with every character that could end it escaped.
    static std::string script(const std::string& text, const char* colour);
    // That literal: an ASCII JSON string with '<', '>' and '&' as \u escapes.
    static std::string scriptLiteral(const std::string& text);
};
