/*
 * Keeps particle systems by name, with each one built here held both in the map and as a child of
 * this layer. Starting a system places its emitter and hands it to the main juggler, and disposing
 * of it undoes all three registrations. An Emitter holds just a name and goes through the
 * singleton for every operation, so an empty name means it owns nothing.
 */
#include "helpers/ParticlesManager.h"

#include "engine/animation/Juggler.h"
#include "engine/particles/ParticleSystem.h"
#include "logger/Log.h"

ParticlesManager::ParticlesManager(Token) {
    setTouchable(false);
    setPersistent(true);
}

eng::Ref<ParticlesManager> ParticlesManager::instanceRef() {
    // Built on the first call; this static reference keeps the layer alive when no display tree
    // holds it.
    static eng::Ref<ParticlesManager> instance = eng::make<ParticlesManager>(Token{});
    return instance;
}

ParticlesManager& ParticlesManager::getInstance() { return *instanceRef(); }

eng::Ref<eng::ParticleSystem> ParticlesManager::add(const std::string& name, const std::string& description,
                                                    const eng::Ref<eng::Texture>& texture) {
    if (auto it = systems_.find(name); it != systems_.end()) return it->second;
    std::string err;
    eng::Ref<eng::ParticleSystem> ps = eng::ParticleSystem::fromXml(description, texture, &err);
    // A failed build leaves no entry behind, so a later call with the same name tries again.
    if (!ps) {
        logger::error("particles " + name + " not created: " + err, this);
        return nullptr;
    }
    addChild(ps);
    systems_[name] = ps;
    return ps;
}

eng::Ref<eng::ParticleSystem> ParticlesManager::get(const std::string& name) const {
    auto it = systems_.find(name);
    return it == systems_.end() ? nullptr : it->second;
}

void ParticlesManager::start(const std::string& name, double x, double y, double duration) {
    eng::Ref<eng::ParticleSystem> ps = get(name);
    // Starting an unknown name is logged, whereas stop and disposeSystem pass over one silently.
    if (!ps) {
        logger::error("no particles created for " + name, this);
        return;
    }
    ps->setEmitterX(x);
    ps->setEmitterY(y);
    eng::Juggler::main().add(ps);
    ps->start(duration);
}

void ParticlesManager::stop(const std::string& name, bool clear) {
    if (eng::Ref<eng::ParticleSystem> ps = get(name)) ps->stop(clear);
}

void ParticlesManager::disposeSystem(const std::string& name) {
    auto it = systems_.find(name);
    if (it == systems_.end()) return;
    // This reference keeps the system alive after the map entry is erased, until the juggler and
    // the layer have let go of it.
    eng::Ref<eng::ParticleSystem> ps = it->second;
    systems_.erase(it);
    eng::Juggler::main().remove(ps.get());
    removeChild(ps, true);
}

std::string ParticlesManager::uniqueName(const std::string& prefix) { return prefix + std::to_string(++counter_); }

ParticlesManager::Emitter::Emitter(const std::string& prefix, const std::string& description,
                                   const eng::Ref<eng::Texture>& texture)
    : name_(uniqueName(prefix)) {
    // The name stays set even if the description does not parse; system() then returns null and
    // release() finds nothing to dispose.
    getInstance().add(name_, description, texture);
}

ParticlesManager::Emitter& ParticlesManager::Emitter::operator=(Emitter&& o) noexcept {
    if (this != &o) {
        // The emitter held so far must go before its name is overwritten, or nothing could dispose
        // of it later. Clearing the source's name then keeps its destructor from disposing of the
        // emitter just taken over.
        release();
        name_ = std::move(o.name_);
        o.name_.clear();
    }
    return *this;
}

eng::Ref<eng::ParticleSystem> ParticlesManager::Emitter::system() const {
    return name_.empty() ? nullptr : getInstance().get(name_);
}

void ParticlesManager::Emitter::start(double x, double y, double duration) {
    if (!name_.empty()) getInstance().start(name_, x, y, duration);
}

void ParticlesManager::Emitter::stop(bool clear) {
    if (!name_.empty()) getInstance().stop(name_, clear);
}

void ParticlesManager::Emitter::release() {
    if (name_.empty()) return;
    getInstance().disposeSystem(name_);
    // Makes a second release, such as the destructor's after an explicit call, do nothing.
    name_.clear();
}
