#pragma once
// Audio's bookkeeping of which SoundChannel owns which mixer channel, shared
// by Sound and SoundChannel (not for game code).
#include <cstdint>

#include "engine/core/Ref.h"

namespace eng {
class SoundChannel;
namespace mixer {

// A new play on the channel: returns its generation.
std::uint64_t beginPlay(int channel);
void attach(int channel, const Ref<SoundChannel>& owner);
// The channel's last owner when nobody else holds it: the next play of the
// channel takes it again rather than the heap.
Ref<SoundChannel> reusable(int channel);
std::uint64_t generation(int channel);
// Frame size in bytes and rate of the opened device.
int frameBytes();
int rate();

}  // namespace mixer
}  // namespace eng
