/*
 * Holds one sound's encoded bytes and starts it through SDL_mixer, either as decoded PCM on a free
 * effect channel or as a stream on the single music slot. play records the call, then needs output
 * and a successful decode before it branches on streamed_. Both branches take a new generation
 * from mixer::beginPlay before starting the mixer and attach the SoundChannel afterwards, so an
 * end report can be matched to its play. The chunk, its views and the music handle belong to the
 * Sound and are freed with it.
 */
#include "engine/sound/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/sound/Audio.h"
#include "engine/sound/Mixer.h"

namespace eng {

namespace {
constexpr std::size_t kStreamAbove = 1u << 20;
}

Ref<Sound> Sound::fromBytes(const std::string& name, std::span<const unsigned char> bytes, Kind kind) {
    if (bytes.empty()) {
        engineLog(LogLevel::Warning, "sound " + name + ": no data");
        return nullptr;
    }
    // A file of exactly 1,048,576 bytes is still decoded whole; one byte more makes Auto stream
    // it.
    const bool streamed = kind == Kind::Stream || (kind == Kind::Auto && bytes.size() > kStreamAbove);
    auto sound = make<Sound>(name, std::vector<unsigned char>(bytes.begin(), bytes.end()), streamed);
    if (Audio::hasOutput()) sound->decode();
    return sound;
}

Sound::Sound(std::string name, std::vector<unsigned char> bytes, bool streamed)
    : name_(std::move(name)), bytes_(std::move(bytes)), streamed_(streamed) {}

Sound::~Sound() {
    if (!chunk_ && !music_) return;
    // Views point into the chunk: halt whatever plays them before freeing.
    for (int ch = 0; ch < Audio::kChannels; ++ch) {
        Mix_Chunk* playing = Mix_GetChunk(ch);
        // Mix_GetChunk also returns a chunk that has finished, so only channels still playing
        // count.
        if (!playing || !Mix_Playing(ch)) continue;
        if (playing == chunk_) Mix_HaltChannel(ch);
        for (auto& [offset, view] : views_)
            if (playing == view) Mix_HaltChannel(ch);
    }
    // A view owns no samples, so this frees only its header; the PCM goes with chunk_.
    for (auto& [offset, view] : views_) Mix_FreeChunk(view);
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        // Closed last, because the music reads through it and loading with 0 left it to us.
        SDL_RWclose(musicReader_);
    }
}

bool Sound::decode() {
    if (chunk_ || music_) return true;
    // A failed decode is remembered, so later plays neither retry nor log again.
    if (failed_) return false;
    // We close the reader ourselves: SDL_mixer leaks it on some failures.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    if (streamed_) {
        music_ = Mix_LoadMUS_RW(rw, 0);  // streams from bytes_, which the Sound keeps
        if (music_) musicReader_ = rw;
        else SDL_RWclose(rw);
    } else {
        chunk_ = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!chunk_ && !music_) {
        failed_ = true;
        engineLog(LogLevel::Warning, "sound " + name_ + " does not decode: " + Mix_GetError());
        return false;
    }
    return true;
}

double Sound::lengthMs() const {
    if (!chunk_) return 0;
    // For example, 176400 bytes / 4 per frame / 44100 per second is 1000 ms.
    return chunk_->alen / static_cast<double>(mixer::frameBytes()) * 1000.0 / mixer::rate();
}

Mix_Chunk* Sound::viewFrom(double startMs) {
    // Rounds to whole frames, so a view never starts inside a sample: 500 ms at 44100 Hz is 22050
    // frames, or 88200 bytes at 4 bytes each. A negative start counts as 0.
    const auto frames = static_cast<std::size_t>(std::lround(std::max(0.0, startMs) * mixer::rate() / 1000.0));
    const std::size_t offset = frames * static_cast<std::size_t>(mixer::frameBytes());
    if (offset == 0) return chunk_;
    if (offset >= chunk_->alen) return nullptr;
    auto& view = views_[offset];
    // Views are cached by offset and kept until the destructor, since a channel may still be
    // playing one.
    if (!view) view = Mix_QuickLoad_RAW(chunk_->abuf + offset, static_cast<Uint32>(chunk_->alen - offset));
    return view;
}

Ref<SoundChannel> Sound::play(double startMs, int loops, double volume, double pan) {
    Audio::record({name_, startMs, loops, volume, pan});
    if (!Audio::hasOutput()) return nullptr;
    if (!decode()) return nullptr;
    return streamed_ ? playStream(startMs, loops, volume) : playEffect(startMs, loops, volume, pan);
}

Ref<SoundChannel> Sound::playEffect(double startMs, int loops, double volume, double pan) {
    Mix_Chunk* view = viewFrom(startMs);
    if (!view) {
        debugOut("[eng] sound " + name_ + ": start offset past the end");
        return nullptr;
    }
    // Mix_PlayChannel counts returns as well: 2 plays the sound three times, -1 repeats it
    // endlessly.
    const int mixLoops = loops >= kForever ? -1 : std::max(0, loops);
    // Choose the channel ourselves so that its new generation exists before
    // the mixer can report the end.
    int channel = 0;
    while (channel < Audio::kChannels && Mix_Playing(channel)) ++channel;
    if (channel == Audio::kChannels) {
        debugOut("[eng] sound " + name_ + " dropped: every channel is busy");
        return nullptr;
    }
    const std::uint64_t generation = mixer::beginPlay(channel);
    if (Mix_PlayChannel(channel, view, mixLoops) < 0) {
        debugOut("[eng] sound " + name_ + " cannot play: " + std::string(Mix_GetError()));
        return nullptr;
    }
    Ref<SoundChannel> owner = mixer::reusable(channel);
    if (owner) owner->restart(generation, startMs);
    else owner = make<SoundChannel>(channel, generation, startMs);
    mixer::attach(channel, owner);
    Mix_SetPanning(channel, 255, 255);
    // The mixer keeps a channel's volume from one play to the next, so each play sets its own.
    owner->setVolume(volume);
    owner->setPan(pan);
    return owner;
}

Ref<SoundChannel> Sound::playStream(double startMs, int loops, double volume) {
    // Mix_PlayMusic counts plays, not returns.
    const int plays = loops >= kForever ? -1 : std::max(0, loops) + 1;
    Mix_HaltMusic();  // its end report carries the old generation
    const std::uint64_t generation = mixer::beginPlay(SoundChannel::kMusic);
    if (Mix_PlayMusic(music_, plays) != 0) {
        debugOut("[eng] sound " + name_ + " cannot stream: " + std::string(Mix_GetError()));
        return nullptr;
    }
    if (startMs > 0) Mix_SetMusicPosition(startMs / 1000.0);
    auto owner = make<SoundChannel>(SoundChannel::kMusic, generation, startMs);
    mixer::attach(SoundChannel::kMusic, owner);
    owner->setVolume(volume);
    return owner;
}

}  // namespace eng
