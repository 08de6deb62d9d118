#pragma once
// The audio output: opened once at start-up, at least 32 mixing channels.
// Without an output device the game runs silently: every play returns null.
#include <functional>
#include <string>
#include <vector>

namespace eng {

// One play() call, as the headless record keeps it.
struct SoundPlay {
    std::string name;
    double startMs = 0;
    int loops = 0;
    double volume = 1;
    double pan = 0;
};

class Audio {
public:
    static constexpr int kChannels = 32;

    // Opens the device (SDL audio subsystem and SDL_mixer); false, with a
    // log line, when there is none. Safe to call again.
    static bool open();
    static void close();
    static bool hasOutput();
    // Tests and the headless driver may pretend either way.
    static void setHasOutput(bool on);

    // Called by the main loop in its async phase: delivers "soundComplete"
    // of the channels that ended (the mixer reports on its own thread).
    // afterEach runs after every notice (the loop's safe point).
    static void poll(const std::function<void()>& afterEach = {});

    // The record of every play, kept while recording is on (headless, tests).
    static void setRecording(bool on);
    static const std::vector<SoundPlay>& plays();
    static void clearPlays();
    static void record(SoundPlay play);
};

}  // namespace eng
