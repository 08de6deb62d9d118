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
    // held as one write, so that lines of two threads never interleave,
    // without a copy of the text
    flockfile(stderr);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    funlockfile(stderr);
}

void engineLog(LogLevel level, std::string_view text) {
    std::string line = "[eng] ";
    line.append(text);
    debugOut(level, line);
}

}  // namespace eng
