#include "logger/PopLogger.h"

#include "logger/EveryWhereLogger.h"
#include "logger/LogBridge.h"

namespace {
void replaceAll(std::string& s, char from, const char* to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) s.replace(at, 1, to);
}

// The page side opens (or reuses) the window, writes the row, and repeats
// the entity replacement so that nothing in the text becomes markup.
constexpr const char* kScriptHead =
    "(function(t,c){var w=window.open(\"\",\"logWindow\","
    "\"width=400,height=500,scrollbars=yes,status=no,menubar=no,toolbar=no\");if(!w)return;"
    "var d=w.document,r=d.createElement(\"div\");r.style.width=\"100%\";r.style.backgroundColor=c;"
    "r.innerHTML=String(t).replace(/</g,\"&lt;\").replace(/>/g,\"&gt;\");"
    "(d.body||d.documentElement).appendChild(r);w.scrollBy(0,1000000);})(";
}  // namespace

const char* PopLogger::levelKey(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
        case LogLevel::Fatal: return "fatal";
    }
    return "debug";
}

const char* PopLogger::colour(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
        case LogLevel::Debug: return "#C0C0C0";
        case LogLevel::Info: return "#80FFFF";
        case LogLevel::Warn: return "#FFEC00";
        case LogLevel::Error: return "#FF8000";
        case LogLevel::Fatal: return "#FF0000";
    }
    return "#C0C0C0";
}

std::string PopLogger::rowText(const eng::Value& message, const LogObject& obj) {
    std::string text = EveryWhereLogger::lineBody(message, obj);
    replaceAll(text, '<', "&lt;");
    replaceAll(text, '>', "&gt;");
    return text;
}

std::string PopLogger::scriptLiteral(const std::string& text) {
    // ASCII-only JSON, so U+2028 and U+2029 cannot end the script line either;
    // invalid UTF-8 is replaced rather than thrown over.
    std::string literal = eng::Value(text).dump(-1, ' ', true, eng::Value::error_handler_t::replace);
    std::string out;
    out.reserve(literal.size());
    // and no "</script>" or entity can appear in it.
    for (char c : literal) {
        if (c == '<') out += "\\u003c";
        else if (c == '>') out += "\\u003e";
        else if (c == '&') out += "\\u0026";
        else out += c;
    }
    return out;
}

std::string PopLogger::script(const std::string& text, const char* colour) {
    return std::string(kScriptHead) + scriptLiteral(text) + ",\"" + colour + "\");";
}

void PopLogger::send(LogLevel level, const eng::Value& message, const LogObject& obj) {
    if (!enabled || !LogBridge::available()) return;
    LogBridge::runScript(script(rowText(message, obj), colour(level)));
}
