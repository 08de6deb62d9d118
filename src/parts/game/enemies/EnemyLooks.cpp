/*
 * Stands between the enemies and the game's shared resources: it picks the frame lists, builds
 * clips from them, and wraps the sounds and the particle registry. An installed source replaces
 * both frame lookups and nothing else. Emitters are known by name: addEmitter returns the name
 * that the start, stop, show and dispose calls then take, and the owner keeps it until it disposes
 * the emitter.
 */
#include "parts/game/enemies/EnemyLooks.h"

#include <cmath>
#include <cstdio>

#include "am/Embed.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "helpers/AssetsHolder.h"
#include "helpers/ParticlesManager.h"
#include "helpers/SoundManager.h"
#include "parts/game/GameLinks.h"

namespace enemylooks {
namespace {

// A local static is built on first use, so it is ready even when another file's static
// initialisation asks for it.
Source& testSource() {
    static Source s;
    return s;
}

// The gathering sparks of a laser gunner are drawn at half size.
constexpr double BEAM_EMITTER_SCALE = 0.5;

}  // namespace

void setSource(Source source) { testSource() = std::move(source); }

Textures frames(const std::string& prefix) {
    // An empty std::function tests false, so setting null brings back the game's own lookup.
    if (testSource()) return testSource()(prefix);
    return links::textures(prefix);
}

Textures enemyFrames(int kind) {
    if (testSource()) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "enemiesSheet/e_%d_", kind);
        return testSource()(prefix);
    }
    switch (kind) {
        case 1: return AssetsHolder::enm_block_1_Txs;
        case 2: return AssetsHolder::enm_block_2_Txs;
        case 3: return AssetsHolder::enm_mirror_Txs;
        case 4: return AssetsHolder::enm_rebuild_Txs;
        case 5: return AssetsHolder::enm_bomb_1_Txs;
        case 6: return AssetsHolder::enm_bomb_2_Txs;
        // Other kinds have no list here; the empty result makes clip() return null, and the
        // gunners load theirs through frames() instead.
        default: return {};
    }
}

eng::Ref<TovraClip> clip(const Textures& list, std::uint32_t fps) {
    // Null textures are dropped, so the clip can have fewer frames than the list; callers must
    // take the frame count from the clip.
    Textures present;
    for (const auto& t : list)
        if (t) present.push_back(t);
    if (present.empty()) return nullptr;
    return TovraClip::create(present, fps);
}

eng::Ref<TovraClip> centredClip(const Textures& list, std::uint32_t fps) {
    eng::Ref<TovraClip> c = clip(list, fps);
    // The pivot comes from the size at this moment, so callers scale the clip afterwards.
    if (c) c->setPivot(c->width() / 2, c->height() / 2);
    return c;
}

void playEnCrashSnd() { SoundManager::playEnCrashSnd(); }
void playPlrCrashSnd() { SoundManager::playPlrCrashSnd(); }

// The number is thrown away; the call matters because it moves the game's random sequence on by
// one draw.
void drawEmitterNumber(std::uint32_t below) { (void)std::floor(eng::Random::game().next() * below); }

std::string addEmitter(const std::string& prefix, std::uint32_t below, Particles kind) {
    // The draw stays, so the game's random sequence is as before, but a drawn
    // number can repeat while both owners live: the name takes a counter.
    drawEmitterNumber(below);
    std::string name = ParticlesManager::uniqueName(prefix);
    ParticlesManager& pm = ParticlesManager::getInstance();
    eng::Ref<eng::ParticleSystem> ps;
    // The registry may give back no system, hence the null tests before the look is adjusted; the
    // name is returned either way.
    switch (kind) {
        case Particles::Spawn:
            ps = pm.add(name, Embed::text(Embed::SPAWN_PEX), Embed::texture(Embed::SPAWN_TEX));
            break;
        case Particles::Beam:
            ps = pm.add(name, Embed::text("LASER_PARTICLE_XML"), Embed::texture("LASER_PARTICLE_IMG"));
            if (ps) ps->setScale(BEAM_EMITTER_SCALE);
            break;
        case Particles::FireTrail:
            ps = pm.add(name, Embed::text(Embed::FIREBALL_PEX), Embed::texture(Embed::FIREBALL_TEX));
            // Green and blue saturate: a cyan trail that fades out.
            if (ps) ps->setEndColor(eng::ParticleColor{0, 100, 255, 0});
            break;
    }
    return name;
}

void startEmitter(const std::string& name, double x, double y, double seconds) {
    ParticlesManager& pm = ParticlesManager::getInstance();
    // A scaled system places its particles in its own (scaled) space.
    double s = 1;
    // Dividing cancels the scale: at scale 0.5 an x of 200 is passed as 400 and shows at 200. An
    // unknown name or a zero scale leaves the divisor at 1.
    if (auto ps = pm.get(name); ps && ps->scaleX() != 0) s = ps->scaleX();
    // A negative time selects the overload without a duration, so the emitter runs until it is
    // stopped.
    if (seconds < 0) {
        pm.start(name, x / s, y / s);
    } else {
        pm.start(name, x / s, y / s, seconds);
    }
}

void stopEmitter(const std::string& name, bool clear) { ParticlesManager::getInstance().stop(name, clear); }

void showEmitter(const std::string& name, bool shown) {
    if (auto ps = ParticlesManager::getInstance().get(name)) ps->setVisible(shown);
}

void disposeEmitter(const std::string& name) { ParticlesManager::getInstance().disposeSystem(name); }

}  // namespace enemylooks
