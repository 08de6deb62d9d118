/*
 * Lets the game control one play on a mixer channel that later sounds may take over. Each method
 * that touches the mixer first asks ownsChannel, so a handle kept too long does nothing to the
 * sound that followed. Volume and pan are stored even then.
 */
#include "engine/sound/SoundChannel.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/sound/Mixer.h"

namespace eng {

SoundChannel::SoundChannel(int mixerChannel, std::uint64_t generation, double startMs)
    : channel_(mixerChannel), generation_(generation), startMs_(startMs), startTicks_(SDL_GetTicks64()) {}

// The old listeners must go, or they would hear the end of this new play.
void SoundChannel::restart(std::uint64_t generation, double startMs) {
    removeAllListeners();
    generation_ = generation, startMs_ = startMs, startTicks_ = SDL_GetTicks64();
    volume_ = 1, pan_ = 0;
    ended_ = false;
}

// ended_ covers a stop or a delivered end; the generation covers a channel that has begun another
// play.
bool SoundChannel::ownsChannel() const { return !ended_ && mixer::generation(channel_) == generation_; }

void SoundChannel::stop() {
    if (!ownsChannel()) return;
    ended_ = true;  // before the halt: its end report must not raise soundComplete
    if (channel_ == kMusic) Mix_HaltMusic();
    else Mix_HaltChannel(channel_);
}

bool SoundChannel::isPlaying() const {
    if (!ownsChannel()) return false;
    return channel_ == kMusic ? Mix_PlayingMusic() != 0 : Mix_Playing(channel_) != 0;
}

// Reads the clock, not the mixer: a start at 500 ms gives 2500 two seconds later, without wrapping
// when the sound loops.
double SoundChannel::positionMs() const { return startMs_ + static_cast<double>(SDL_GetTicks64() - startTicks_); }

void SoundChannel::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    if (!ownsChannel()) return;
    // 0.5 becomes 64 of MIX_MAX_VOLUME's 128.
    const int v = static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME));
    if (channel_ == kMusic) Mix_VolumeMusic(v);
    else Mix_Volume(channel_, v);
}

void SoundChannel::setPan(double pan) {
    pan_ = std::clamp(pan, -1.0, 1.0);
    if (!ownsChannel() || channel_ == kMusic) return;
    // Only the far side is turned down: pan 0.5 gives left 128 and right 255.
    const double left = pan_ <= 0 ? 1.0 : 1.0 - pan_;
    const double right = pan_ >= 0 ? 1.0 : 1.0 + pan_;
    Mix_SetPanning(channel_, static_cast<Uint8>(std::lround(left * 255)), static_cast<Uint8>(std::lround(right * 255)));
}

}  // namespace eng
