/*
 * Plays effects and one music channel through the engine's audio, and starts nothing when there is
 * no output. Effects are looked up and started without being tracked, while the music sound is
 * built once and kept. Its channel pointer marks the music as active until stopMusic drops it.
 */
#include "helpers/SoundManager.h"

#include <cmath>

#include "Config.h"
#include "am/Assets.h"
#include "am/EmbeddedAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/sound/Audio.h"
#include "engine/sound/Sound.h"

bool SoundManager::hasOutput() {
    // The first answer is kept, so a later change of output goes unnoticed until reset() sets -1
    // again.
    if (hasOutput_ < 0) hasOutput_ = eng::Audio::hasOutput() ? 1 : 0;
    return hasOutput_ == 1;
}

void SoundManager::playSound(const eng::Ref<eng::Sound>& sound, double /*volume*/, std::int32_t startMs) {
    if (!sound || !hasOutput()) return;
    sound->play(startMs, 0, Config::SOUND_VOLUME);
}

void SoundManager::playNamed(const std::string& name, std::int32_t startMs) {
    playSound(Assets::getSound(name), 1, startMs);
}

void SoundManager::playMusic(bool randomStart) {
    musicStartMs_ = randomStart ? static_cast<std::int32_t>(std::lround(10 + eng::Random::game().next() * 160000)) : 0;
    if (!music_)
        music_ = eng::Sound::fromBytes(EmbeddedAssets::SND_LOOP, eng::Resources::get(EmbeddedAssets::SND_LOOP),
                                       eng::Sound::Kind::Stream);
    if (musicChannel_) {
        eng::debugOut("Music already playing");
        return;
    }
    // Without output the channel stays null, so isMusicActive() remains false.
    if (!music_ || !hasOutput()) return;
    musicChannel_ = music_->play(musicStartMs_, MUSIC_LOOPS, MUSIC_VOLUME);
}

void SoundManager::stopMusic() {
    if (musicChannel_) musicChannel_->stop();
    musicChannel_.reset();
}

void SoundManager::reset() {
    stopMusic();
    music_.reset();
    musicStartMs_ = 0;
    hasOutput_ = -1;
}
