/*
 * Runs the SDL_mixer device and turns its end reports, which arrive on the mixer's thread, into
 * soundComplete events raised by poll on the caller's thread. A start goes through beginPlay,
 * which raises the slot's generation, then the mixer call, then attach, which records the owner.
 * An end report carries the generation current when it was made, and poll drops it unless the
 * owner still has that number. Apart from the locked ended list and the atomic generations, the
 * state belongs to one thread.
 */
#include "engine/sound/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/SoundChannel.h"

namespace eng {

namespace {

constexpr int kSlots = Audio::kChannels + 1;  // the last one is the music stream

struct Ended {
    int channel;
    std::uint64_t generation;
};

struct AudioState {
    bool opened = false;
    bool tried = false;
    int outputOverride = -1;  // -1 none, 0 off, 1 on
    bool recording = false;
    std::vector<SoundPlay> plays;
    std::array<std::atomic<std::uint64_t>, kSlots> generations{};
    std::array<Weak<SoundChannel>, kSlots> owners;
    std::array<Ref<SoundChannel>, kSlots> kept;  // for the next play of the slot
    std::vector<Ended> draining;                 // poll's list, kept for its capacity
    std::mutex endedLock;
    std::vector<Ended> ended;
    int frameBytes = 4;
    int rate = 44100;
};

AudioState& state() {
    static AudioState s;
    return s;
}

// Sends kMusic (-2) to index 32, behind the 32 effect channels; channel 5 stays 5.
int slotOf(int channel) { return channel == SoundChannel::kMusic ? kSlots - 1 : channel; }

// The mixer calls these on its own thread: only note the end here.
void onChannelEnded(int channel) {
    auto& s = state();
    if (channel < 0 || channel >= Audio::kChannels) return;
    std::lock_guard lock(s.endedLock);
    s.ended.push_back({channel, s.generations[channel].load()});
}

void onMusicEnded() {
    auto& s = state();
    std::lock_guard lock(s.endedLock);
    s.ended.push_back({SoundChannel::kMusic, s.generations[kSlots - 1].load()});
}

}  // namespace

namespace mixer {
std::uint64_t beginPlay(int channel) {
    auto& s = state();
    const int slot = slotOf(channel);
    // The previous sound of this channel is over, whatever the mixer says later.
    if (auto previous = s.owners[slot].lock()) previous->markEnded();
    // Raised before the mixer starts the sound, so a report queued for play 7 no longer matches
    // once play 8 has begun.
    return ++s.generations[slot];
}
void attach(int channel, const Ref<SoundChannel>& owner) {
    state().owners[slotOf(channel)] = owner;
    state().kept[slotOf(channel)] = owner;
}
Ref<SoundChannel> reusable(int channel) {
    const Ref<SoundChannel>& kept = state().kept[slotOf(channel)];
    // A count of 1 is kept's own reference, so nobody else still uses the object.
    return kept && kept.use_count() == 1 ? kept : nullptr;
}
std::uint64_t generation(int channel) { return state().generations[slotOf(channel)].load(); }
int frameBytes() { return state().frameBytes; }
int rate() { return state().rate; }
}  // namespace mixer

bool Audio::open() {
    auto& s = state();
    // A failed open is not tried again until close clears tried.
    if (s.opened || s.tried) return s.opened;
    s.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engineLog(LogLevel::Info, std::string("no audio output: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engineLog(LogLevel::Info, std::string("no audio output: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    s.rate = freq;
    // 16-bit stereo gives 2 * (16 / 8) = 4 bytes. Offsets and lengths are computed from this, so
    // it must come from the opened format, not the requested one.
    s.frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    Mix_ChannelFinished(onChannelEnded);
    Mix_HookMusicFinished(onMusicEnded);
    s.opened = true;
    return true;
}

void Audio::close() {
    auto& s = state();
    if (s.opened) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.opened = false;
    s.tried = false;
    for (auto& kept : s.kept) kept.reset();
}

bool Audio::hasOutput() {
    auto& s = state();
    // Override 0 silences an open device, but 1 still needs one, so play does not reach a closed
    // mixer.
    if (s.outputOverride >= 0) return s.outputOverride == 1 && s.opened;
    return s.opened;
}

void Audio::setHasOutput(bool on) { state().outputOverride = on ? 1 : 0; }

void Audio::poll(const std::function<void()>& afterEach) {
    auto& s = state();
    std::vector<Ended>& ended = s.draining;
    ended.clear();
    {
        std::lock_guard lock(s.endedLock);
        // The lock covers only the swap: listeners run without it, and ends reported meanwhile
        // wait for the next poll. A listener or afterEach must not call poll, which would clear
        // the list being walked.
        ended.swap(s.ended);  // each list keeps its capacity
    }
    for (const auto& e : ended) {
        auto owner = s.owners[slotOf(e.channel)].lock();
        // A later play on the same channel is not the one that ended.
        if (!owner || owner->generation() != e.generation || owner->hasEnded()) continue;
        // Set before the event, so a listener already sees the channel as ended. owner is a second
        // reference, so a sound the listener starts on this channel gets a different object.
        owner->markEnded();
        owner->dispatchEventWith("soundComplete");
        if (afterEach) afterEach();
    }
}

void Audio::setRecording(bool on) { state().recording = on; }
const std::vector<SoundPlay>& Audio::plays() { return state().plays; }
void Audio::clearPlays() { state().plays.clear(); }
void Audio::record(SoundPlay play) {
    if (state().recording) state().plays.push_back(std::move(play));
}

}  // namespace eng
