#pragma once
// The running game's calls into the shared services of the application core
// (textures, sounds, particle emitters, the player profile, atlas loading).
// One narrow place, so the gameplay code reads the same whichever of those
// services are built in; each call forwards to the service's own class.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/display/Container.h"
#include "engine/display/Texture.h"

namespace links {

// Textures of the default asset set; null / empty when not loaded.
eng::Ref<eng::Texture> texture(const std::string& name);
std::vector<eng::Ref<eng::Texture>> textures(const std::string& prefix);

// The sound effects the gameplay plays.
void playWallHitSnd();
void playPlHitSnd();
void playBallFallSnd();
void playBlckESnd();

// Named particle emitters.
enum class Emitter { Fireball, PaddleEngine };
void particlesAdd(const std::string& name, Emitter kind);
void particlesStart(const std::string& name, double x, double y, double seconds);
void particlesStop(const std::string& name, bool clear);
void particlesDispose(const std::string& name);
// The shared particle layer, or null.
eng::Ref<eng::DisplayObject> particleLayer();

// The player profile.
std::uint32_t currentLevel();
void setCurrentLevel(std::uint32_t level);
std::int32_t shotSingle();
std::int32_t shotDouble();
std::int32_t shotMissile();
std::int32_t shotMisGuided();
void unlockNextLevel(std::uint32_t level);

// Atlas groups and the loading screen.
void showLoader();
void hideLoader();
void killMenu();
void killGame();
void loadGame(std::function<void()> done);
void loadMenu(std::function<void()> done);
void initAssetsHolder();

}  // namespace links
