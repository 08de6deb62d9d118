/*
 * Logs the progress of a windowed run to a file. The caller invokes afterFrame once per frame; it
 * counts the frame, samples the reachable buttons and the state name when a look is due, and has
 * write append one flushed JSON line built from the last sample.
 */
#include "engine/app/FrameReport.h"

#include "engine/app/App.h"
#include "engine/app/Clock.h"
#include "engine/app/Driver.h"
#include "engine/app/FrameDamage.h"

namespace eng {

FrameReport::FrameReport(App& app, const std::string& path) : app_(app), out_(path, std::ios::trunc) {}

void FrameReport::afterFrame(double nowMs) {
    ++frames_;
    if (!out_.is_open()) return;
    const bool look = nowMs < kStartupMs || lookedAt_ < 0 || nowMs - lookedAt_ >= kLookEveryMs;
    bool changed = false;
    if (look) {
        lookedAt_ = nowMs;
        Value buttons = Driver(app_).buttons();
        std::string state = app_.currentState() ? app_.currentState()->stateName() : "";
        changed = buttons != buttons_ || state != state_;
        if (changed) buttons_ = std::move(buttons), state_ = std::move(state);
    }
    // A line written for a change also restarts the one-second wait, as write sets wroteAt_: after
    // a change at 1400 ms the next plain line is due at 2400.
    if (changed || wroteAt_ < 0 || nowMs - wroteAt_ >= kLineEveryMs) write(nowMs);
}

void FrameReport::write(double nowMs) {
    wroteAt_ = nowMs;
    Value line = {{"ms", nowMs},
                  {"epochMs", Clock::main().epochMs()},
                  {"frames", frames_},
                  {"presented", app_.presentedFrames()},
                  {"redrawn", app_.lastDamage().redrawnPixels()},
                  {"state", state_},
                  {"stage", Value::array({app_.stage().stageWidth(), app_.stage().stageHeight()})},
                  {"buttons", buttons_}};
    out_ << line.dump() << '\n' << std::flush;
}

}  // namespace eng
