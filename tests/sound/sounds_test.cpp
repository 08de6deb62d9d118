// The compiled-in sound effects and music loop: they decode, last as long as
// their moment allows, start after the lead-in the game skips, are
// loudness-matched, and the loop joins its own start without a click.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/assets/Resources.h"
#include "sound/Pcm.h"

using soundtest::Pcm;

namespace {

struct Role {
    const char* name;
    double maxSeconds;  // lead-in included
};

// The limits follow each moment: ticks and blips must be over before the next
// bounce, the crashes and the fanfare-like cues may ring a little longer.
const Role kEffects[] = {
    {"Snd_wallHit", 0.2},   {"Snd_plHit", 0.4},         {"Snd_blckE", 0.5},     {"Snd_ballFall", 1.0},
    {"Snd_laserShot", 0.5}, {"Snd_bonus", 0.6},         {"Snd_LifeBonus", 1.2}, {"Snd_enCrash", 0.8},
    {"Snd_PlrCrash", 1.2},  {"Snd_buttonConfirm", 0.2},
};
const char* const kJingles[] = {"Snd_levelComplete", "Snd_gameOver"};

std::vector<std::string> allEffectNames() {
    std::vector<std::string> names;
    for (const Role& r : kEffects) names.emplace_back(r.name);
    for (const char* j : kJingles) names.emplace_back(j);
    return names;
}

// Decoding the loop takes a moment: each sound is decoded once per program.
const Pcm& decoded(const std::string& name) {
    static std::map<std::string, Pcm> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, soundtest::decodeOgg(eng::Resources::get(name))).first;
    return it->second;
}

}  // namespace

TEST(SoundEffects, AllDecodeAsMonoAtAStandardRate) {
    for (const std::string& name : allEffectNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(eng::Resources::has(name));
        const Pcm& pcm = decoded(name);
        ASSERT_EQ(pcm.error, "");
        EXPECT_EQ(pcm.channels.size(), 1u);
        EXPECT_TRUE(pcm.rate == 44100 || pcm.rate == 22050) << pcm.rate;
        EXPECT_GT(pcm.seconds(), 0.05);
    }
}

TEST(SoundEffects, LengthsFitTheirMoments) {
    for (const Role& r : kEffects) {
        SCOPED_TRACE(r.name);
        double s = decoded(r.name).seconds();
        EXPECT_LT(s, std::min(1.5, r.maxSeconds));
    }
    for (const char* j : kJingles) {
        SCOPED_TRACE(j);
        double s = decoded(j).seconds();
        EXPECT_GE(s, 2.0);
        EXPECT_LE(s, 3.5);
    }
}

TEST(SoundEffects, FirstFifteenMillisecondsAreSilentAndTheSoundFollowsAtOnce) {
    for (const std::string& name : allEffectNames()) {
        SCOPED_TRACE(name);
        const Pcm& pcm = decoded(name);
        // The game skips these 14-15 ms, so anything there would be lost (or
        // click when cut); what is left must start promptly.
        EXPECT_LT(soundtest::peakOf(pcm, 0, pcm.framesIn(0.015)), 0.005f);
        EXPECT_LT(soundtest::rmsOf(pcm, 0, pcm.framesIn(0.015)), 0.001f);
        EXPECT_GT(soundtest::peakOf(pcm, pcm.framesIn(0.015), pcm.framesIn(0.06)), 0.05f);
    }
}

TEST(SoundEffects, EndInSilence) {
    for (const std::string& name : allEffectNames()) {
        SCOPED_TRACE(name);
        const Pcm& pcm = decoded(name);
        EXPECT_LT(soundtest::peakOf(pcm, pcm.frames() - pcm.framesIn(0.005), pcm.frames()), 0.01f);
    }
}

TEST(SoundEffects, AreLoudnessMatchedWithoutClipping) {
    float loudest = -200.0f, quietest = 0.0f;
    for (const std::string& name : allEffectNames()) {
        SCOPED_TRACE(name);
        const Pcm& pcm = decoded(name);
        EXPECT_LE(soundtest::peakOf(pcm, 0, pcm.frames()), 0.99f);
        // Loudness of the loudest 50 ms: the part a player hears.
        std::size_t w = pcm.framesIn(0.05);
        float best = 0.0f;
        for (std::size_t at = 0; at + w <= pcm.frames(); at += w / 5)
            best = std::max(best, soundtest::rmsOf(pcm, at, at + w));
        float db = soundtest::toDb(best);
        EXPECT_GT(db, -24.0f);
        EXPECT_LT(db, -10.0f);
        loudest = std::max(loudest, db);
        quietest = std::min(quietest, db);
    }
    EXPECT_LT(loudest - quietest, 8.0f);
}

TEST(MusicLoop, IsLongStereoAndNeverDropsOut) {
    const Pcm& pcm = decoded("SND_LOOP");
    ASSERT_EQ(pcm.error, "");
    EXPECT_GE(pcm.seconds(), 170.0);
    EXPECT_EQ(pcm.channels.size(), 2u);
    EXPECT_LE(soundtest::peakOf(pcm, 0, pcm.frames()), 0.99f);
    // Background music with no holes: every second carries sound.
    for (std::size_t at = 0; at + pcm.rate <= pcm.frames(); at += pcm.rate) {
        float db = soundtest::toDb(soundtest::rmsOf(pcm, at, at + pcm.rate));
        ASSERT_GT(db, -40.0f) << "quiet second at " << at / pcm.rate << " s";
    }
}

namespace {
// Energy of the first difference over `len` frames from `at` (wrapping): a
// click or a jump shows as a burst of it.
double roughness(const Pcm& pcm, std::size_t at, std::size_t len) {
    double sum = 0.0;
    std::size_t n = pcm.frames();
    for (const auto& ch : pcm.channels) {
        for (std::size_t i = 0; i < len; ++i) {
            double d = ch[(at + i + 1) % n] - ch[(at + i) % n];
            sum += d * d;
        }
    }
    return sum;
}
}  // namespace

TEST(MusicLoop, EndFlowsIntoTheStart) {
    const Pcm& pcm = decoded("SND_LOOP");
    ASSERT_GT(pcm.frames(), 0u);
    std::size_t n = pcm.frames();
    // No jump at the seam: the step from the last sample to the first is like
    // the steps just before and after it.
    std::size_t near = pcm.framesIn(0.005);
    for (const auto& ch : pcm.channels) {
        float step = 0.0f;
        for (std::size_t i = n - near; i + 1 < n; ++i) step = std::max(step, std::fabs(ch[i + 1] - ch[i]));
        for (std::size_t i = 0; i + 1 < near; ++i) step = std::max(step, std::fabs(ch[i + 1] - ch[i]));
        EXPECT_LE(std::fabs(ch[0] - ch[n - 1]), 2.0f * step + 1e-3f);
    }
    // No burst of roughness around the seam compared with the rest of the
    // track, and no fade: the music is as full on both sides of the join.
    std::size_t len = pcm.framesIn(0.01);
    std::vector<double> elsewhere;
    for (int k = 1; k < 64; ++k) elsewhere.push_back(roughness(pcm, n / 64 * k - len / 2, len));
    std::sort(elsewhere.begin(), elsewhere.end());
    EXPECT_LT(roughness(pcm, n - len / 2, len), 3.0 * elsewhere[elsewhere.size() * 3 / 4]);
    std::size_t tail = pcm.framesIn(0.2);
    float before = soundtest::rmsOf(pcm, n - tail, n), after = soundtest::rmsOf(pcm, 0, tail);
    EXPECT_GT(soundtest::toDb(before), -30.0f);
    EXPECT_LT(std::fabs(soundtest::toDb(before) - soundtest::toDb(after)), 6.0f);
}

// The engine decodes through SDL2_mixer: check it takes every file.
class MixerDecoding : public ::testing::Test {
protected:
    void SetUp() override {
        // Decoding needs no real device; never reach for one.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no audio driver: " << SDL_GetError();
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            GTEST_SKIP() << "Mix_OpenAudio: " << Mix_GetError();
        }
        Mix_QuerySpec(&rate_, &format_, &channels_);
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static SDL_RWops* open(const std::string& name) {
        auto bytes = eng::Resources::get(name);
        return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    }
    int rate_ = 0, channels_ = 0;
    Uint16 format_ = 0;
};

TEST_F(MixerDecoding, EffectsLoadAsChunksOfTheirLength) {
    for (const std::string& name : allEffectNames()) {
        SCOPED_TRACE(name);
        Mix_Chunk* chunk = Mix_LoadWAV_RW(open(name), 1);
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        double frameBytes = channels_ * (SDL_AUDIO_BITSIZE(format_) / 8.0);
        double seconds = chunk->alen / frameBytes / rate_;
        EXPECT_NEAR(seconds, decoded(name).seconds(), 0.02);
        Mix_FreeChunk(chunk);
    }
}

TEST_F(MixerDecoding, MusicLoopOpensAsAStream) {
    Mix_Music* music = Mix_LoadMUS_RW(open("SND_LOOP"), 1);
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
    Mix_FreeMusic(music);
}
