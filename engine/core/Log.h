#pragma once
// One line of diagnostic output. stdout belongs to the test driver, so
// everything goes to stderr (the system log on phones).
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

void debugOut(LogLevel level, std::string_view text);
inline void debugOut(std::string_view text) { debugOut(LogLevel::Debug, text); }

// Engine lines carry the "[eng] " prefix.
void engineLog(LogLevel level, std::string_view text);

// Tests can capture the output; pass nullptr to restore stderr.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void setLogSink(LogSink sink);

}  // namespace eng
