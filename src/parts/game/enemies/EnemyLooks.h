#pragma once
// Where the enemies and their projectiles take their frames, sounds and
// named emitters from: the game's texture cache, atlases, sound effects and
// particle registry, or (frames only) a source a test installs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/display/Texture.h"
#include "utils/TovraClip.h"

namespace enemylooks {

using Textures = std::vector<eng::Ref<eng::Texture>>;
// Frames by name prefix; tests install one, null restores the game's.
using Source = std::function<Textures(const std::string& prefix)>;
void setSource(Source source);

// Every texture whose name starts with prefix, in name order.
Textures frames(const std::string& prefix);
// The frame list of an enemy kind 1 to 6 (the "enemiesSheet/e_K_" frames).
Textures enemyFrames(int kind);
// A clip on the animation clock over the frames, or null when there are none.
eng::Ref<TovraClip> clip(const Textures& frames, std::uint32_t fps);
// The same with its pivot at its centre.
eng::Ref<TovraClip> centredClip(const Textures& frames, std::uint32_t fps);

void playEnCrashSnd();
void playPlrCrashSnd();

// Named emitters of the shared particle layer.
enum class Particles { Spawn, Beam, FireTrail };
// prefix + a random number below `below`, registered with the kind's look.
std::string addEmitter(const std::string& prefix, std::uint32_t below, Particles kind);
// The draw addEmitter makes, for an owner that keeps its emitter for a new flight.
void drawEmitterNumber(std::uint32_t below);
void startEmitter(const std::string& name, double x, double y, double seconds = -1);  // < 0: no end
void stopEmitter(const std::string& name, bool clear = false);
void showEmitter(const std::string& name, bool shown);
void disposeEmitter(const std::string& name);

}  // namespace enemylooks
