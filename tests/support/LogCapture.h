#pragma once
// Every engine log line kept while it lives, for tests that check what was
// (or was never) logged.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace support {

class LogCapture {
public:
    LogCapture() {
        eng::setLogSink([this](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    ~LogCapture() { eng::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& part) const { return !find(part).empty(); }
    // The first line holding `part`, or "".
    std::string find(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return l;
        return "";
    }

    std::vector<std::string> lines;
};

}  // namespace support
