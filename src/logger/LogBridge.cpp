#include "logger/LogBridge.h"

#include <utility>

namespace {
LogBridge::Available& availableFn() {
    static LogBridge::Available f;
    return f;
}
LogBridge::Call& callFn() {
    static LogBridge::Call f;
    return f;
}
}  // namespace

void LogBridge::install(Available available, Call call) {
    availableFn() = std::move(available);
    callFn() = std::move(call);
}

void LogBridge::uninstall() { install(nullptr, nullptr); }

bool LogBridge::available() { return availableFn() && callFn() && availableFn()(); }

void LogBridge::call(std::string_view function, std::string_view textArg) {
    if (available()) callFn()(function, textArg);
}
