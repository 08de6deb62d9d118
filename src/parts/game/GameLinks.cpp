// The services gameplay reaches, in one place so that the game code names
// them through links:: only.
#include "parts/game/GameLinks.h"

#include "User.h"
#include "am/Assets.h"
#include "am/AssetsLoader.h"
#include "am/Embed.h"
#include "display/KelmoraLoader.h"
#include "helpers/AssetsHolder.h"
#include "helpers/ParticlesManager.h"
#include "helpers/SoundManager.h"

namespace links {

eng::Ref<eng::Texture> texture(const std::string& name) { return Assets::getTexture(name); }

std::vector<eng::Ref<eng::Texture>> textures(const std::string& prefix) { return Assets::getTextures(prefix); }

void playWallHitSnd() { SoundManager::playWallHitSnd(); }
void playPlHitSnd() { SoundManager::playPlHitSnd(); }
void playBallFallSnd() { SoundManager::playBallFallSnd(); }
void playBlckESnd() { SoundManager::playBlckESnd(); }

// Each emitter is known by the name given here, and start, stop and dispose must use the same
// name. A kind other than Fireball takes the paddle branch, so a new Emitter value needs a branch
// of its own or it will show the paddle's particles.
void particlesAdd(const std::string& name, Emitter kind) {
    if (kind == Emitter::Fireball) {
        ParticlesManager::getInstance().add(name, Embed::text(Embed::FIREBALL_PEX),
                                            Embed::texture(Embed::FIREBALL_TEX));
    } else {
        ParticlesManager::getInstance().add(name, Embed::text(Embed::PADDLE_PEX), Embed::texture(Embed::PADDLE_TEX));
    }
}
void particlesStart(const std::string& name, double x, double y, double seconds) {
    ParticlesManager::getInstance().start(name, x, y, seconds);
}
void particlesStop(const std::string& name, bool clear) { ParticlesManager::getInstance().stop(name, clear); }
void particlesDispose(const std::string& name) { ParticlesManager::getInstance().disposeSystem(name); }
// Hands out the one shared layer. GameMain adds it among its own layers and must take it off again
// without disposing it, since it outlives a single game.
eng::Ref<eng::DisplayObject> particleLayer() { return ParticlesManager::instanceRef(); }

std::uint32_t currentLevel() { return User::currentLevel; }
// Writes the profile field directly and unlocks nothing. GameMain::startLevel reads the number
// back through currentLevel(), so it has to be set before a level starts.
void setCurrentLevel(std::uint32_t level) { User::currentLevel = level; }
std::int32_t shotSingle() { return User::shotSingle; }
std::int32_t shotDouble() { return User::shotDouble; }
std::int32_t shotMissile() { return User::shotMissile; }
std::int32_t shotMisGuided() { return User::shotMisGuided; }
void unlockNextLevel(std::uint32_t level) { User::unlockNextLevel(level); }

void showLoader() { KelmoraLoader::getInstance().show(); }
void hideLoader() { KelmoraLoader::getInstance().hide(); }

void killMenu() { AssetsLoader::killMenu(); }
void killGame() { AssetsLoader::killGame(); }
// The callback may run after the caller has gone, so a caller that captures itself must check that
// it is still alive, as GameMain does with its life token.
void loadGame(std::function<void()> done) { AssetsLoader::loadGame(std::move(done)); }
void loadMenu(std::function<void()> done) { AssetsLoader::loadMenu(std::move(done)); }

void initAssetsHolder() { AssetsHolder::initAssets(); }

}  // namespace links
