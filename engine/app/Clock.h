#pragma once
// The frame clock. Desktop: real time. Headless: exactly 1/60 s per frame and
// nowMs computed from the frame index (never summed), so runs repeat exactly.
#include <cstdint>

namespace eng {

class Clock {
public:
    static Clock& main();

    void setVirtual(bool v, double frameRate = 60);
    bool isVirtual() const { return virtual_; }

    // Starts the next frame; returns its passedTime in seconds.
    double beginFrame();
    // The first frame after the background gets the nominal frame time.
    void resumeFromBackground() { resumed_ = true; }

    double nowMs() const;
    std::uint64_t frameIndex() const { return frame_; }
    // A date in ms since 1970 (headless: a fixed epoch plus virtual time).
    double epochMs() const;
    double frameRate() const { return rate_; }
    // Back to frame 0 (tests).
    void reset();

    // The real monotonic clock, even headless (frame pacing).
    double realMs() const;

private:
    bool virtual_ = false, resumed_ = false, started_ = false;
    double rate_ = 60, lastFrameMs_ = 0, epochBase_ = 0, realStart_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace eng
