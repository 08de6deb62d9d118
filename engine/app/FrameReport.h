#pragma once
// What a windowed run tells a benchmark (--report FILE): one JSON line when
// the state or the buttons a finger could press change, and one a second
// with the frame counts. The buttons are looked at on every frame while the
// start-up runs (so the moment the first screen is usable is exact), then
// four times a second, so that watching costs the measured loop nothing.
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/Value.h"

namespace eng {

class App;

class FrameReport {
public:
    static constexpr double kStartupMs = 5000, kLookEveryMs = 250, kLineEveryMs = 1000;

    FrameReport(App& app, const std::string& path);
    bool isOpen() const { return out_.is_open(); }
    // After each frame of the desktop loop; nowMs on the app's clock.
    void afterFrame(double nowMs);

private:
    void write(double nowMs);

    App& app_;
    std::ofstream out_;
    Value buttons_;
    std::string state_;
    double lookedAt_ = -1, wroteAt_ = -1;
    std::uint64_t frames_ = 0;
};

}  // namespace eng
