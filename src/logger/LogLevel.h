#pragma once
// The six levels of the logging library, in rising severity.
#include <string_view>

enum class LogLevel { Log, Debug, Info, Warn, Error, Fatal };

// "log", "debug", "info", "warn", "error", "fatal".
std::string_view levelName(LogLevel level);
