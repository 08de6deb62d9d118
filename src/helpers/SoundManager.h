#pragma once
// The twelve named sound effects, each played once from a fixed start offset
// at the master volume, and the one music loop (which nothing starts).
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace eng {
class Sound;
class SoundChannel;
}  // namespace eng

class SoundManager {
public:
    SoundManager() = delete;

    static constexpr double MUSIC_VOLUME = 0.5;
    static constexpr int MUSIC_LOOPS = 2147483647;

    // Plays once from startMs at Config::SOUND_VOLUME (which replaces
    // `volume`) when the device has audio output; a null sound does nothing.
    static void playSound(const eng::Ref<eng::Sound>& sound, double volume = 1, std::int32_t startMs = 0);
    // Looks the effect up in the default asset set each time.
    static void playNamed(const std::string& name, std::int32_t startMs);

    static void playWallHitSnd() { playNamed("Snd_wallHit", 15); }
    static void playPlrCrashSnd() { playNamed("Snd_PlrCrash", 14); }
    static void playPlHitSnd() { playNamed("Snd_plHit", 15); }
    static void playLifeBonusSnd() { playNamed("Snd_LifeBonus", 15); }
    static void playLevelCompleteSnd() { playNamed("Snd_levelComplete", 14); }
    static void playLaserShotSnd() { playNamed("Snd_laserShot", 15); }
    static void playGameOverSnd() { playNamed("Snd_gameOver", 15); }
    static void playEnCrashSnd() { playNamed("Snd_enCrash", 15); }
    static void playBonusSnd() { playNamed("Snd_bonus", 15); }
    static void playBlckESnd() { playNamed("Snd_blckE", 15); }
    static void playBallFallSnd() { playNamed("Snd_ballFall", 15); }
    static void playClickSnd() { playNamed("Snd_buttonConfirm", 15); }

    // From a random offset (10 + r * 160000 ms) with randomStart, else 0.
    // A second call while music plays changes nothing.
    static void playMusic(bool randomStart = false);
    static void stopMusic();
    static bool isMusicActive() { return musicChannel_ != nullptr; }
    static std::int32_t musicStartMs() { return musicStartMs_; }

    // Tests: forget the music and read the output flag again.
    static void reset();

private:
    static bool hasOutput();

    static inline eng::Ref<eng::Sound> music_;
    static inline eng::Ref<eng::SoundChannel> musicChannel_;
    static inline std::int32_t musicStartMs_ = 0;
    static inline int hasOutput_ = -1;  // unread
};
