/*
 * Plays generated WAV data through SDL_mixer and checks channel use, volume, completion and the
 * list of plays that Audio records. The device is opened before each test but closed only after
 * the last one, so Audio::open has to succeed when it is already open. Completion is noticed when
 * Audio::poll runs, so the tests that wait for an end sleep and poll in a bounded loop.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/sound/Audio.h"
#include "engine/sound/Sound.h"

using eng::Audio;
using eng::Sound;

namespace {

// A 16-bit stereo WAV at 44100 Hz of the given length.
std::vector<unsigned char> makeWav(int ms) {
    // A frame is two 16-bit samples, so 4 bytes: 500 ms gives 22050 frames and 88200 data bytes
    // after the 44-byte header.
    const int frames = 44100 * ms / 1000;
    const std::uint32_t dataBytes = frames * 4;
    std::vector<unsigned char> out(44 + dataBytes, 0);
    // memcpy allows writes at any alignment and keeps the host's byte order. WAV fields are
    // little-endian, so the header relies on a little-endian host.
    auto put32 = [&](int at, std::uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](int at, std::uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 + dataBytes - 8.
    put32(4, 36 + dataBytes);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 2);
    put32(24, 44100);
    put32(28, 44100 * 4);
    put16(32, 4);
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, dataBytes);
    // Sets just the high byte of the first channel's sample, giving -8192 for 50 frames, then
    // +8192 for 50. That is a 441 Hz square wave with the second channel silent.
    for (int i = 0; i < frames; ++i) out[44 + i * 4 + 1] = static_cast<unsigned char>((i / 50) % 2 ? 0x20 : 0xE0);
    return out;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Audio::open()) << "the dummy audio driver should open";
        Audio::setHasOutput(true);
        Audio::setRecording(true);
        Audio::clearPlays();
    }
    void TearDown() override {
        // Halts every channel, then polls so that the ends are dealt with here and not during the
        // next test.
        Mix_HaltChannel(-1);
        Audio::poll();
        Audio::setRecording(false);
    }
    static void TearDownTestSuite() {
        Audio::close();
        SDL_Quit();
    }
};

}  // namespace

TEST_F(SoundTest, PlaysAreRecordedAndStartOffsetsAreViewsIntoThePcm) {
    auto sound = Sound::fromBytes("click", makeWav(500));
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->lengthMs(), 500, 1);
    auto whole = sound->play();
    auto late = sound->play(14.6, 2, 0.5, -1);
    ASSERT_TRUE(whole && late);
    EXPECT_TRUE(late->isPlaying());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The offset is counted in the device's format, which need not be the WAV's. At 44100 Hz in
    // 16-bit stereo, 14.6 ms is 643.86 frames, rounded to 644, or 2576 bytes.
    Mix_QuerySpec(&rate, &format, &channels);
    const int frameBytes = channels * SDL_AUDIO_BITSIZE(format) / 8;
    const Uint32 full = Mix_GetChunk(whole->mixerChannel())->alen;
    const Uint32 offset = static_cast<Uint32>(std::lround(14.6 * rate / 1000.0)) * frameBytes;
    EXPECT_EQ(Mix_GetChunk(late->mixerChannel())->alen, full - offset);
    ASSERT_EQ(Audio::plays().size(), 2u);
    EXPECT_EQ(Audio::plays()[1].name, "click");
    // The record keeps the start as it was asked for, not rounded to a frame.
    EXPECT_DOUBLE_EQ(Audio::plays()[1].startMs, 14.6);
    EXPECT_EQ(Audio::plays()[1].loops, 2);
    EXPECT_DOUBLE_EQ(Audio::plays()[1].volume, 0.5);
}

TEST_F(SoundTest, ThirtyTwoChannelsThenEffectsAreDropped) {
    auto sound = Sound::fromBytes("hum", makeWav(100));
    std::vector<eng::Ref<eng::SoundChannel>> playing;
    for (int i = 0; i < Audio::kChannels; ++i) {
        // Endless plays, with their owners kept in the vector, so no channel falls free while the
        // rest are being filled.
        auto ch = sound->play(0, Sound::kForever);
        ASSERT_TRUE(ch) << i;
        playing.push_back(ch);
    }
    EXPECT_FALSE(sound->play());
    playing.front()->stop();
    // A stopped channel can be used again at once, without a poll in between.
    EXPECT_TRUE(sound->play());
}

TEST_F(SoundTest, WithoutOutputPlayReturnsNullButIsStillRecorded) {
    auto sound = Sound::fromBytes("click", makeWav(50));
    Audio::setHasOutput(false);
    EXPECT_FALSE(Audio::hasOutput());
    // The refused play still counts as one entry in the list, so code can be checked for its
    // sounds on a machine without output.
    EXPECT_FALSE(sound->play(15));
    Audio::setHasOutput(true);
    EXPECT_EQ(Audio::plays().size(), 1u);
}

TEST_F(SoundTest, CompletionComesFromPollAndNotAfterStop) {
    auto sound = Sound::fromBytes("blip", makeWav(30));
    auto ends = sound->play();
    auto stopped = sound->play(0, 5);
    int completed = 0, stoppedCompleted = 0;
    auto a = ends->on("soundComplete", [&] { ++completed; });
    auto b = stopped->on("soundComplete", [&] { ++stoppedCompleted; });
    stopped->stop();
    // Gives up after about three seconds, so a completion that never comes fails the test instead
    // of hanging it.
    for (int i = 0; i < 300 && completed == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Audio::poll();
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(stoppedCompleted, 0);
    EXPECT_FALSE(ends->isPlaying());
}

// The next play of a channel whose last owner nobody holds takes that owner
// as a new one would start: no listeners of the old play, its own volume
// and pan, its own end. An owner someone holds is never taken.
TEST_F(SoundTest, ANextPlayTakesAChannelNobodyHoldsAsANewOne) {
    auto sound = Sound::fromBytes("blip", makeWav(30));
    auto held = sound->play(0, 5, 0.3, 0.5);
    held->stop();
    auto other = sound->play(0, 5);
    EXPECT_NE(other, held) << "a held owner is not taken";
    EXPECT_TRUE(held->hasEnded());
    EXPECT_EQ(held->volume(), 0.3);
    other->stop();
    // Lets go of the last reference, so the plays below may take this owner too.
    held.reset();

    auto first = sound->play(0, 5, 0.3, 0.5);
    int oldEnds = 0, newEnds = 0;
    auto oldSub = first->on("soundComplete", [&] { ++oldEnds; });
    first->stop();
    // Kept only to compare addresses and never dereferenced; it has to be read before the reset.
    const eng::SoundChannel* was = first.get();
    first.reset();
    auto next = sound->play(0, 0, 0.8);
    ASSERT_TRUE(next);
    EXPECT_EQ(next.get(), was) << "taken again, not made";
    EXPECT_EQ(next->volume(), 0.8);
    EXPECT_EQ(next->pan(), 0);
    EXPECT_FALSE(next->hasEnded());
    EXPECT_TRUE(next->isPlaying());
    // oldSub is still alive here, so the listener is gone because the new play cleared it, not
    // because the subscription ended.
    EXPECT_FALSE(next->hasListener("soundComplete"));
    auto newSub = next->on("soundComplete", [&] { ++newEnds; });
    for (int i = 0; i < 300 && newEnds == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Audio::poll();
    }
    EXPECT_EQ(newEnds, 1);
    EXPECT_EQ(oldEnds, 0);
}

TEST_F(SoundTest, UndecodableBytesGiveSilenceNotACrash) {
    const unsigned char junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    auto sound = Sound::fromBytes("junk", junk);
    // Bytes that cannot be decoded still give a Sound, whose plays return null. Empty input gives
    // no Sound at all.
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->play());
    EXPECT_FALSE(Sound::fromBytes("empty", {}));
}

TEST_F(SoundTest, StreamedMusicLoopsAndStops) {
    auto music = Sound::fromBytes("music", makeWav(200), Sound::Kind::Stream);
    ASSERT_TRUE(music && music->isStreamed());
    auto channel = music->play(0, Sound::kForever, 0.5);
    ASSERT_TRUE(channel);
    EXPECT_TRUE(channel->isPlaying());
    // Passing -1 reads the volume without changing it. SDL_mixer's full volume is 128, so 0.5
    // becomes 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    // A second track replaces the first, whose channel then reads as ended.
    auto second = music->play();
    EXPECT_FALSE(channel->isPlaying());
    second->stop();
    EXPECT_FALSE(Mix_PlayingMusic());
}
