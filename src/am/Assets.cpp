/*
 * Keeps one asset set per id and loads its atlases, fonts and sounds through the engine's manager
 * of the same id. Callers enqueue what they need, then call load, which reports through PROGRESS
 * events and ends with READY. The static getters read from the set that getInstance gives by
 * default. Sets stay in a static map once made, so references to them remain valid.
 */
#include "am/Assets.h"

#include <map>

#include "Config.h"
#include "engine/assets/AssetManager.h"
#include "logger/Log.h"

namespace {

std::map<std::string, eng::Ref<Assets>>& sets() {
    static std::map<std::string, eng::Ref<Assets>> all;
    return all;
}

// With a CACHE_VERSION of 7, "ui/a.png" becomes "ui/a.png?version=7"; raising the number changes
// every address built here.
std::string versioned(const std::string& path) { return path + "?version=" + std::to_string(Config::CACHE_VERSION); }

}  // namespace

// The Ref is given an empty owner, so it points at the manager without keeping it alive or freeing
// it.
Assets::Assets(Token, const std::string& id) : manager_(eng::Ref<eng::AssetManager>(), &eng::AssetManager::get(id)) {
    manager_->setVerbose(true);
}

Assets::~Assets() = default;

Assets& Assets::getInstance(const std::string& id) {
    eng::Ref<Assets>& slot = sets()[id];
    if (!slot) slot = eng::make<Assets>(Token{}, id);
    return *slot;
}

eng::Ref<eng::Texture> Assets::getTexture(const std::string& name) { return getInstance().texture(name); }
std::vector<eng::Ref<eng::Texture>> Assets::getTextures(const std::string& prefix) {
    return getInstance().textures(prefix);
}
eng::Ref<eng::Sound> Assets::getSound(const std::string& name) { return getInstance().sound(name); }

void Assets::enqueue(const std::string& name, const std::string& path, const std::string& ext) {
    manager_->enqueueAtlas(name, versioned(path + "/" + name + "." + ext), versioned(path + "/" + name + ".xml"));
    queuedAtlases_.push_back(name);
}

void Assets::prefetch(const std::string& name, const std::string& path, const std::string& ext) {
    // The address must be built exactly as in enqueue, or the prefetched image would not match the
    // one loaded later.
    manager_->prefetch({versioned(path + "/" + name + "." + ext)});
}

void Assets::enqueueEmbeddedFont(const char* name) {
    const std::string n = name;
    // Embedded files are named without a version suffix, unlike atlases.
    manager_->enqueueBitmapFont(n, n + ".png", n + ".xml");
}

void Assets::enqueueEmbeddedSound(const char* name) { manager_->enqueueSound(name, name); }

void Assets::load() {
    if (loading_) {
        logger::error("a load is already running; this one is ignored", this);
        return;
    }
    // Set before the manager starts, so a progress call made from inside its load already finds
    // the flag up.
    loading_ = true;
    manager_->load([this](double r) { onProgress(r); });
}

void Assets::onProgress(double ratio) {
    ratio_ = ratio;
    if (ratio < 1) {
        dispatchEventWith(PROGRESS, false, ratio);
        return;
    }
    // Cleared before READY goes out, so a listener may start the next load from its handler.
    loading_ = false;
    // A file that failed counts as done (the manager logged why); say which
    // atlas is missing so its absent textures are explained.
    std::vector<std::string> checked = std::move(queuedAtlases_);
    // A moved-from vector has no guaranteed content; clearing it ensures the next load checks only
    // its own atlases.
    queuedAtlases_.clear();
    for (const std::string& name : checked)
        if (!hasAtlas(name)) logger::error("atlas \"" + name + "\" failed to load; its textures are absent", this);
    dispatchEventWith(READY, false, ratio);
}

eng::Ref<eng::Texture> Assets::texture(const std::string& name) const { return manager_->getTexture(name); }
std::vector<eng::Ref<eng::Texture>> Assets::textures(const std::string& prefix) const {
    return manager_->getTextures(prefix);
}
eng::Ref<eng::Sound> Assets::sound(const std::string& name) const { return manager_->getSound(name); }
bool Assets::hasAtlas(const std::string& name) const { return manager_->getTextureAtlas(name) != nullptr; }

bool Assets::keepPagesFor(const std::vector<std::string>& names) { return manager_->keepPagesFor(names); }

void Assets::removeTextureAtlas(const std::string& name, bool dispose) { manager_->removeTextureAtlas(name, dispose); }
