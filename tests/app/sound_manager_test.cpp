// The sound manager: each named effect plays its own sound from its own
// offset at the master volume; the music loop starts once.
#include <gtest/gtest.h>

#include "Config.h"
#include "am/Assets.h"
#include "am/EmbeddedAssets.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/Resources.h"
#include "engine/sound/Audio.h"
#include "engine/sound/Sound.h"
#include "helpers/SoundManager.h"

namespace {

// Sound playing goes through static calls whose state outlives a test, so this fixture sets up
// output, recording and the manager before each test and clears the recording afterwards.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sound module's decoder; no frame loop runs, so the queue is worked at once.
        eng::AssetManager::setSoundFactory([](const std::string& name, std::span<const unsigned char> bytes) {
            return eng::Sound::fromBytes(name, bytes);
        });
        // Each sound is queued with one string as both its name and its source, which is why
        // Resources::has and Assets::getSound can be asked for the same name. The factory must
        // already be set when load works the queue.
        eng::AssetManager& manager = Assets::getInstance().manager();
        for (const char* name : EmbeddedAssets::SOUNDS) {
            ASSERT_TRUE(eng::Resources::has(name)) << name;
            manager.enqueueSound(name, name);
        }
        manager.load({});
        for (const char* name : EmbeddedAssets::SOUNDS) ASSERT_TRUE(Assets::getSound(name)) << name;
        ASSERT_TRUE(eng::Audio::open()) << "the dummy audio driver opens";
        // The output flag has to be set before SoundManager::reset at the end, since the manager
        // reads it once and then keeps its answer.
        eng::Audio::setHasOutput(true);
        eng::Audio::setRecording(true);
        eng::Audio::clearPlays();
        SoundManager::reset();
    }
    // Recording goes off and the list is emptied, so plays from one test cannot be counted in the
    // next.
    void TearDown() override {
        SoundManager::reset();
        eng::Audio::setRecording(false);
        eng::Audio::clearPlays();
    }
};

}  // namespace

TEST_F(SoundManagerTest, EveryEffectHasItsNameAndOffset) {
    struct Case {
        // A plain function pointer is enough because the effects are static methods without
        // arguments, so one loop can run them all.
        void (*play)();
        const char* name;
        double offset;
    };
    const Case cases[] = {
        {&SoundManager::playWallHitSnd, "Snd_wallHit", 15},
        {&SoundManager::playPlrCrashSnd, "Snd_PlrCrash", 14},
        {&SoundManager::playPlHitSnd, "Snd_plHit", 15},
        {&SoundManager::playLifeBonusSnd, "Snd_LifeBonus", 15},
        {&SoundManager::playLevelCompleteSnd, "Snd_levelComplete", 14},
        {&SoundManager::playLaserShotSnd, "Snd_laserShot", 15},
        {&SoundManager::playGameOverSnd, "Snd_gameOver", 15},
        {&SoundManager::playEnCrashSnd, "Snd_enCrash", 15},
        {&SoundManager::playBonusSnd, "Snd_bonus", 15},
        {&SoundManager::playBlckESnd, "Snd_blckE", 15},
        {&SoundManager::playBallFallSnd, "Snd_ballFall", 15},
        {&SoundManager::playClickSnd, "Snd_buttonConfirm", 15},
    };
    for (const Case& c : cases) {
        // Emptying the list before each effect makes the size check mean "this call played exactly
        // one sound" and makes index 0 that sound.
        eng::Audio::clearPlays();
        c.play();
        ASSERT_EQ(eng::Audio::plays().size(), 1u) << c.name;
        const eng::SoundPlay& p = eng::Audio::plays()[0];
        EXPECT_EQ(p.name, c.name);
        EXPECT_DOUBLE_EQ(p.startMs, c.offset) << c.name;
        EXPECT_EQ(p.loops, 0) << c.name;
        EXPECT_DOUBLE_EQ(p.volume, Config::SOUND_VOLUME) << c.name;
    }
}

TEST_F(SoundManagerTest, EffectsOverlapAndTheVolumeArgumentIsIgnored) {
    // The same effect twice must leave two records, so a repeat neither replaces nor suppresses
    // the first; with the bonus sound that makes three, the last at index 2.
    SoundManager::playBlckESnd();
    SoundManager::playBlckESnd();
    // 0.2 is passed as the volume yet the record must show Config::SOUND_VOLUME, while the offset
    // 7 must come through unchanged.
    SoundManager::playSound(Assets::getSound("Snd_bonus"), 0.2, 7);
    ASSERT_EQ(eng::Audio::plays().size(), 3u);
    EXPECT_DOUBLE_EQ(eng::Audio::plays()[2].volume, Config::SOUND_VOLUME);
    EXPECT_DOUBLE_EQ(eng::Audio::plays()[2].startMs, 7);
    SoundManager::playSound(nullptr);  // a missing sound is no crash
    EXPECT_EQ(eng::Audio::plays().size(), 3u);
}

TEST_F(SoundManagerTest, NoOutputNoSound) {
    eng::Audio::setHasOutput(false);
    SoundManager::reset();  // the flag is read once
    SoundManager::playWallHitSnd();
    SoundManager::playMusic();
    EXPECT_TRUE(eng::Audio::plays().empty());
    EXPECT_FALSE(SoundManager::isMusicActive());
    // Switched back on by hand because TearDown leaves this flag alone.
    eng::Audio::setHasOutput(true);
}

TEST_F(SoundManagerTest, MusicStartsOnceAtHalfVolumeLooping) {
    SoundManager::playMusic(true);
    // The start may fall anywhere from 10 to 160010 ms, so the reported value is kept and the
    // recorded play is compared with it instead of with a constant.
    const std::int32_t offset = SoundManager::musicStartMs();
    EXPECT_GE(offset, 10);
    EXPECT_LE(offset, 160010);
    // This second request comes while the music is active and must add no record, which the count
    // of 1 below checks.
    SoundManager::playMusic();
    std::size_t musicPlays = 0;
    for (const eng::SoundPlay& p : eng::Audio::plays()) {
        // Records of other sounds are passed over, so the count covers the music loop alone.
        if (p.name != EmbeddedAssets::SND_LOOP) continue;
        ++musicPlays;
        EXPECT_EQ(p.loops, SoundManager::MUSIC_LOOPS);
        EXPECT_DOUBLE_EQ(p.volume, 0.5);
        EXPECT_DOUBLE_EQ(p.startMs, offset);
    }
    EXPECT_EQ(musicPlays, 1u);
    SoundManager::stopMusic();
    EXPECT_FALSE(SoundManager::isMusicActive());
}
