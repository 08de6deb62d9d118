// Each service is used through its own header once it is part of the build;
// until then the call below it is the minimal stand-in (marked PENDING), so
// that gameplay runs and tests headless. Remove a stand-in with its guard
// when the service lands.
#include "parts/game/GameLinks.h"

#include "engine/app/App.h"
#include "logger/Log.h"

#if __has_include("am/Assets.h")
#include "am/Assets.h"
#define NBX_HAVE_ASSETS 1
#endif
#if __has_include("am/AssetsLoader.h")
#include "am/AssetsLoader.h"
#define NBX_HAVE_ASSETS_LOADER 1
#endif
#if __has_include("display/KelmoraLoader.h")
#include "display/KelmoraLoader.h"
#define NBX_HAVE_KELMORA 1
#endif
#if __has_include("helpers/SoundManager.h")
#include "helpers/SoundManager.h"
#define NBX_HAVE_SOUND 1
#endif
#if __has_include("helpers/ParticlesManager.h")
#include "am/Embed.h"
#include "helpers/ParticlesManager.h"
#define NBX_HAVE_PARTICLES 1
#endif
#if __has_include("helpers/AssetsHolder.h")
#include "helpers/AssetsHolder.h"
#define NBX_HAVE_ASSETS_HOLDER 1
#endif
#if __has_include("User.h")
#include "User.h"
#define NBX_HAVE_USER 1
#endif

namespace links {

eng::Ref<eng::Texture> texture(const std::string& name) {
#ifdef NBX_HAVE_ASSETS
    return Assets::getTexture(name);
#else
    (void)name;
    return nullptr;  // PENDING: asset registry
#endif
}

std::vector<eng::Ref<eng::Texture>> textures(const std::string& prefix) {
#ifdef NBX_HAVE_ASSETS
    return Assets::getTextures(prefix);
#else
    (void)prefix;
    return {};  // PENDING: asset registry
#endif
}

#ifdef NBX_HAVE_SOUND
void playWallHitSnd() { SoundManager::playWallHitSnd(); }
void playPlHitSnd() { SoundManager::playPlHitSnd(); }
void playBallFallSnd() { SoundManager::playBallFallSnd(); }
void playBlckESnd() { SoundManager::playBlckESnd(); }
#else
// PENDING: sound manager
void playWallHitSnd() {}
void playPlHitSnd() {}
void playBallFallSnd() {}
void playBlckESnd() {}
#endif

#ifdef NBX_HAVE_PARTICLES
void particlesAdd(const std::string& name, Emitter kind) {
    if (kind == Emitter::Fireball) {
        ParticlesManager::getInstance().add(name, Embed::text(Embed::FIREBALL_PEX), Embed::texture(Embed::FIREBALL_TEX));
    } else {
        ParticlesManager::getInstance().add(name, Embed::text(Embed::PADDLE_PEX), Embed::texture(Embed::PADDLE_TEX));
    }
}
void particlesStart(const std::string& name, double x, double y, double seconds) {
    ParticlesManager::getInstance().start(name, x, y, seconds);
}
void particlesStop(const std::string& name, bool clear) { ParticlesManager::getInstance().stop(name, clear); }
void particlesDispose(const std::string& name) { ParticlesManager::getInstance().disposeSystem(name); }
eng::Ref<eng::DisplayObject> particleLayer() { return ParticlesManager::instanceRef(); }
#else
// PENDING: particle registry
void particlesAdd(const std::string&, Emitter) {}
void particlesStart(const std::string&, double, double, double) {}
void particlesStop(const std::string&, bool) {}
void particlesDispose(const std::string&) {}
eng::Ref<eng::DisplayObject> particleLayer() { return nullptr; }
#endif

#ifdef NBX_HAVE_USER
std::uint32_t currentLevel() { return User::currentLevel; }
void setCurrentLevel(std::uint32_t level) { User::currentLevel = level; }
std::int32_t shotSingle() { return User::shotSingle; }
std::int32_t shotDouble() { return User::shotDouble; }
std::int32_t shotMissile() { return User::shotMissile; }
std::int32_t shotMisGuided() { return User::shotMisGuided; }
void unlockNextLevel(std::uint32_t level) { User::unlockNextLevel(level); }
#else
// PENDING: player profile. The level number alone, so a level can be played.
namespace {
std::uint32_t pendingCurrentLevel = 1;
}
std::uint32_t currentLevel() { return pendingCurrentLevel; }
void setCurrentLevel(std::uint32_t level) { pendingCurrentLevel = level; }
std::int32_t shotSingle() { return 0; }
std::int32_t shotDouble() { return 0; }
std::int32_t shotMissile() { return 0; }
std::int32_t shotMisGuided() { return 0; }
void unlockNextLevel(std::uint32_t level) { logger::info("unlock after level " + std::to_string(level)); }
#endif

void showLoader() {
#ifdef NBX_HAVE_KELMORA
    KelmoraLoader::getInstance().show();
#endif
}

void hideLoader() {
#ifdef NBX_HAVE_KELMORA
    KelmoraLoader::getInstance().hide();
#endif
}

namespace {
// Completions never run inside the call that asked for them.
[[maybe_unused]] void later(std::function<void()> done) {
    if (eng::App* app = eng::App::current()) {
        app->post(std::move(done));
    } else if (done) {
        done();
    }
}
}  // namespace

#ifdef NBX_HAVE_ASSETS_LOADER
void killMenu() { AssetsLoader::killMenu(); }
void killGame() { AssetsLoader::killGame(); }
void loadGame(std::function<void()> done) { AssetsLoader::loadGame(std::move(done)); }
void loadMenu(std::function<void()> done) { AssetsLoader::loadMenu(std::move(done)); }
#else
// PENDING: atlas loader
void killMenu() {}
void killGame() {}
void loadGame(std::function<void()> done) { later(std::move(done)); }
void loadMenu(std::function<void()> done) { later(std::move(done)); }
#endif

void initAssetsHolder() {
#ifdef NBX_HAVE_ASSETS_HOLDER
    AssetsHolder::initAssets();
#endif
}

}  // namespace links
