#pragma once
// A loaded sound. Effects are decoded to PCM once and start from any
// offset through a view into that buffer; long tracks are streamed.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sound/SoundChannel.h"

struct Mix_Chunk;
struct SDL_RWops;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class Sound {
public:
    enum class Kind { Auto, Effect, Stream };
    // Endless when passed as loops.
    static constexpr int kForever = 2147483647;

    // The asset manager's factory: OGG, MP3 or WAV bytes. Auto streams
    // files above 1 MB (the music loop). Null when the bytes are empty.
    static Ref<Sound> fromBytes(const std::string& name, std::span<const unsigned char> bytes, Kind kind = Kind::Auto);

    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Null without output, when every channel is busy, or when the bytes do
    // not decode (each with one debug line, none for a missing device).
    // loops = times playback returns to startMs after the end.
    Ref<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1, double pan = 0);

    const std::string& name() const { return name_; }
    bool isStreamed() const { return streamed_; }
    // Length of the decoded effect (0 until decoded, and for streams).
    double lengthMs() const;

    Sound(std::string name, std::vector<unsigned char> bytes, bool streamed);

private:
    bool decode();
    Mix_Chunk* viewFrom(double startMs);
    Ref<SoundChannel> playEffect(double startMs, int loops, double volume, double pan);
    Ref<SoundChannel> playStream(double startMs, int loops, double volume);

    std::string name_;
    std::vector<unsigned char> bytes_;
    bool streamed_;
    bool failed_ = false;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    SDL_RWops* musicReader_ = nullptr;
    std::map<std::size_t, Mix_Chunk*> views_;  // by byte offset
};

}  // namespace eng
