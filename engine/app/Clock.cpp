/*
 * Supplies frame time from SDL's performance counter or, in virtual mode, from the frame index
 * alone. setVirtual resets the clock; beginFrame then steps it once per frame.
 */
#include "engine/app/Clock.h"

#include <SDL.h>

#include <chrono>

namespace eng {
namespace {
constexpr double kHeadlessEpochMs = 1704067200000.0;  // 2024-01-01, so headless dates repeat
}

Clock& Clock::main() {
    static Clock c;
    return c;
}

void Clock::setVirtual(bool v, double frameRate) {
    virtual_ = v;
    // The rate is used as a divisor, so zero or less falls back to 60.
    rate_ = frameRate > 0 ? frameRate : 60;
    reset();
}

void Clock::reset() {
    frame_ = 0;
    started_ = false;
    realStart_ = realMs();
    // the one place the engine reads the wall date
    epochBase_ = virtual_ ? kHeadlessEpochMs
                          : double(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
}

double Clock::realMs() const {
    return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

double Clock::nowMs() const {
    // Frame 90 at 60 per second is 1500 ms.
    if (virtual_) return double(frame_) * 1000.0 / rate_;
    return realMs() - realStart_;
}

double Clock::epochMs() const { return epochBase_ + nowMs(); }

double Clock::beginFrame() {
    double nominal = 1.0 / rate_;
    if (virtual_) {
        // The first call leaves the index at 0, so the first frame happens at time zero.
        if (started_) ++frame_;
        started_ = true;
        return nominal;
    }
    double now = nowMs();
    // A first or resumed frame has no useful previous time, so it gets the nominal step instead of
    // a leap.
    double passed = started_ && !resumed_ ? (now - lastFrameMs_) / 1000.0 : nominal;
    if (started_) ++frame_;
    started_ = true;
    resumed_ = false;
    lastFrameMs_ = now;
    return passed;
}

}  // namespace eng
