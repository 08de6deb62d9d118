/*
 * Sends each line to the installed sink, or to stderr when there is none; engineLog() goes through
 * debugOut(), so a sink sees the prefix too.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace eng {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void setLogSink(LogSink s) { sink() = std::move(s); }

void debugOut(LogLevel level, std::string_view text) {
    if (sink()) {
        sink()(level, text);
        return;
    }
    std::string line(text);
    // Joined first so that text and newline go out in one write.
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void engineLog(LogLevel level, std::string_view text) {
    std::string line = "[eng] ";
    line.append(text);
    debugOut(level, line);
}

}  // namespace eng
