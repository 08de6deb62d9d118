/*
 * Writes each line to the installed sink, or to stderr without one; one mutex guards both paths.
 */
#include "Log.h"

#include <iostream>
#include <mutex>

namespace portal {
namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

LogSink& sink() {
    static LogSink s;
    return s;
}

}  // namespace

void log(std::string_view text) {
    std::lock_guard lock(logMutex());
    if (sink()) {
        // Runs with the mutex held, so a sink must not call log().
        sink()(text);
        return;
    }
    std::cerr << "[portal] " << text << '\n';
}

void setLogSink(LogSink s) {
    std::lock_guard lock(logMutex());
    sink() = std::move(s);
}

}  // namespace portal
