#pragma once
// The registry every picture, bitmap font and sound is looked up in: keyed
// sets over the engine's asset manager (the game uses "default"). A set
// raises READY when its queue is done and PROGRESS for every other step.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/display/Texture.h"
#include "engine/events/EventDispatcher.h"

namespace eng {
class AssetManager;
class Sound;
}  // namespace eng

class Assets : public eng::EventDispatcher {
    struct Token {
        explicit Token() = default;
    };

public:
    static constexpr const char* READY = "onAssetsLoaded";
    static constexpr const char* PROGRESS = "onAssetsProgress";

    Assets(Token, const std::string& id);
    ~Assets() override;

    // The set for the key, created on first request.
    static Assets& getInstance(const std::string& id = "default");

    // From the default set: the texture of that name, or null.
    static eng::Ref<eng::Texture> getTexture(const std::string& name);
    // From the default set: every texture whose name starts with the prefix, in name order.
    static std::vector<eng::Ref<eng::Texture>> getTextures(const std::string& prefix);
    static eng::Ref<eng::Sound> getSound(const std::string& name);

    // An atlas: path + "/" + name + "." + ext and path + "/" + name + ".xml",
    // each with "?version=" + CACHE_VERSION.
    void enqueue(const std::string& name, const std::string& path, const std::string& ext = "png");
    // The picture of such an atlas starts decoding now (see enqueue).
    void prefetch(const std::string& name, const std::string& path, const std::string& ext = "png");
    // The compiled-in resources of a holder class: each under its own name.
    template <class Holder>
    void enqueueEmbedded() {
        for (const char* font : Holder::BITMAP_FONTS) enqueueEmbeddedFont(font);
        for (const char* sound : Holder::SOUNDS) enqueueEmbeddedSound(sound);
    }
    void load();

    eng::Ref<eng::Texture> texture(const std::string& name) const;
    std::vector<eng::Ref<eng::Texture>> textures(const std::string& prefix) const;
    eng::Ref<eng::Sound> sound(const std::string& name) const;
    bool hasAtlas(const std::string& name) const;
    // Loads the atlas pages that hold these textures on demand, and lets the
    // other such pages go (play keeps the one theme it shows).
    bool keepPagesFor(const std::vector<std::string>& textureNames);
    // Drops the atlas and its description; with dispose its textures die at once.
    void removeTextureAtlas(const std::string& name, bool dispose = true);

    double ratio() const { return ratio_; }
    bool loading() const { return loading_; }
    eng::AssetManager& manager() { return *manager_; }

private:
    void enqueueEmbeddedFont(const char* name);
    void enqueueEmbeddedSound(const char* name);
    void onProgress(double ratio);

    eng::Ref<eng::AssetManager> manager_;
    // Atlases of the running load, checked when it ends.
    std::vector<std::string> queuedAtlases_;
    double ratio_ = 0;
    bool loading_ = false;
};
