#pragma once
// One playing sound. "soundComplete" comes in the async phase after it
// ends by itself (not after stop()).
#include <cstdint>

#include "engine/events/EventDispatcher.h"

namespace eng {

class SoundChannel : public EventDispatcher {
public:
    static constexpr int kMusic = -2;  // the mixer's one music stream

    SoundChannel(int mixerChannel, std::uint64_t generation, double startMs);
    // Its channel's next play, as a new owner would start it: no listeners,
    // full volume, centred.
    void restart(std::uint64_t generation, double startMs);

    void stop();
    bool isPlaying() const;
    // Time since the start of the sound (from the start offset), estimated.
    double positionMs() const;
    void setVolume(double volume);
    void setPan(double pan);
    double volume() const { return volume_; }
    double pan() const { return pan_; }

    // The mixer channel and the play it belongs to (Audio's bookkeeping).
    int mixerChannel() const { return channel_; }
    std::uint64_t generation() const { return generation_; }
    void markEnded() { ended_ = true; }
    bool hasEnded() const { return ended_; }

private:
    bool ownsChannel() const;

    int channel_;
    std::uint64_t generation_;
    double startMs_;
    std::uint64_t startTicks_;
    double volume_ = 1, pan_ = 0;
    bool ended_ = false;
};

}  // namespace eng
