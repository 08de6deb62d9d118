#pragma once
// Named asset sets ("default" for the game), each with a load queue and the
// loaded textures, atlases, bitmap fonts, sounds and XML documents by name.
// load() works the queue in order in the app's async phase, several items a
// frame: pictures decode on decoding threads a few items ahead of the one in
// need, everything else is read on the frame thread. On screen a frame takes
// what is ready within a few milliseconds; headless (and without an app) a
// frame waits for a fixed share of the work, so progress repeats exactly. The
// progress ratio (done ÷ total after each item, the last report exactly 1.0,
// once) is never reported inside load(). A failing item logs
// "[eng] asset failed: " with its name and reason, counts as done and stays
// absent.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/assets/PictureLoad.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/core/Ref.h"
#include "engine/text/BitmapFont.h"

namespace eng {

class Sound;  // the mixer's (engine/sound)

class AssetManager {
public:
    // Decodes sound bytes; the sound module installs it.
    using SoundFactory = std::function<Ref<Sound>(const std::string& name, std::span<const unsigned char> bytes)>;
    static void setSoundFactory(SoundFactory f);

    static AssetManager& get(const std::string& setName = "default");

    // The share of a picture's pixels a side that its page keeps, at most 1:
    // where the screen shows the stage smaller than the art, pixels it could
    // never show are not kept. Every set's later loads take it; the app sets
    // it from its content scale (art at one pixel a stage unit).
    static void setTextureResolution(double r);
    static double textureResolution();
    double scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(double s) { scaleFactor_ = s > 0 ? s : 1; }
    void setVerbose(bool v) { verbose_ = v; }

    void enqueueAtlas(const std::string& name, const std::string& image, const std::string& xml);
    void enqueueTexture(const std::string& name, const std::string& source);
    void enqueueBitmapFont(const std::string& name, const std::string& image, const std::string& xml);
    void enqueueTrueTypeFont(const std::string& name, const std::string& source);
    void enqueueSound(const std::string& name, const std::string& source);
    void enqueueXml(const std::string& name, const std::string& source);
    // Compiled-in resources by name: .png/.jpg become textures, .xml documents,
    // .ttf/.otf fonts, .mp3/.ogg/.wav sounds (names without the extension).
    void enqueueEmbedded(const std::vector<std::string>& resourceNames);

    // Starts decoding pictures that a coming load will queue under these same
    // sources, even before there is a renderer: the load takes them as they
    // stand. What no load takes goes when the next load ends, or on purge.
    void prefetch(const std::vector<std::string>& pictureSources);

    // One load at a time; a second call logs an error and is ignored.
    void load(std::function<void(double ratio)> onProgress);
    bool isLoading() const { return loading_; }
    std::size_t queued() const { return queue_.size(); }
    // One frame's share of the queue (the app's poller calls this each frame).
    void step();
    // Headless frames end once this many picture pixels (or the like for
    // other items) are done: a fixed share, so runs repeat.
    static constexpr double kHeadlessFrameCost = 16e6;
    // Every source requested, as given (queries kept).
    const std::vector<std::string>& requests() const { return requests_; }

    Ref<Texture> getTexture(const std::string& name) const;
    // Every texture whose name starts with prefix, in byte order of names.
    std::vector<Ref<Texture>> getTextures(const std::string& prefix) const;
    std::vector<std::string> getTextureNames(const std::string& prefix) const;
    Ref<TextureAtlas> getTextureAtlas(const std::string& name) const;
    Ref<BitmapFont> getBitmapFont(const std::string& name) const;
    Ref<Sound> getSound(const std::string& name) const;
    std::shared_ptr<pugi::xml_document> getXml(const std::string& name) const;

    // Direct adds (tests, generated content).
    void addTexture(const std::string& name, Ref<Texture> t);
    // resolution: the share of the description's pixels the page holds.
    bool addTextureAtlas(const std::string& name, const Ref<Texture>& page, std::string_view xml,
                         std::string* error = nullptr, double resolution = 1);

    // Atlas pages that load on demand: loads, now, every such page holding
    // one of these textures and lets every other one go, so only the art a
    // screen shows is live. False when a page failed (logged like a failed
    // item: its textures draw nothing).
    bool keepPagesFor(const std::vector<std::string>& textureNames);

    // With dispose the GPU page goes at once; textures held elsewhere draw nothing.
    void removeTextureAtlas(const std::string& name, bool dispose = true);
    void removeTexture(const std::string& name, bool dispose = true);
    void removeSound(const std::string& name);
    void removeXml(const std::string& name);
    void purge();

private:
    // Calls visit on every index entry (name, texture) whose name starts with prefix, in name order.
    template <class F>
    void forPrefix(const std::string& prefix, F&& visit) const;
    struct Item {
        enum Kind { Atlas, Texture, BitmapFont, TrueType, Sound, Xml } kind;
        std::string name, source, second;
        std::shared_ptr<PictureLoad> picture = nullptr;  // decoding ahead
        bool isPicture() const { return kind == Atlas || kind == Texture; }
    };
    // Starts the decoding of the next few pictures in the queue.
    void startAhead();
    void enqueue(Item item);
    bool loadItem(const Item& item, std::string& error);
    void rebuildIndex();

    double scaleFactor_ = 4;
    bool verbose_ = false, loading_ = false;
    std::vector<Item> queue_;
    std::size_t done_ = 0, total_ = 0;
    std::function<void(double)> onProgress_;
    int poller_ = 0;
    std::vector<std::string> requests_;
    std::map<std::string, std::shared_ptr<PictureLoad>> prefetched_;
    std::map<std::string, Ref<eng::Texture>> textures_;  // loose textures
    std::map<std::string, Ref<TextureAtlas>> atlases_;
    std::vector<std::string> atlasOrder_;              // load order: a later atlas wins a duplicate name
    std::map<std::string, std::string> atlasSources_;  // its image's source: on-demand pages lie beside it
    std::map<std::string, Ref<eng::Texture>> index_;   // every name: loose and atlas regions
    std::map<std::string, Ref<eng::BitmapFont>> fonts_;
    std::map<std::string, Ref<eng::Sound>> sounds_;
    std::map<std::string, std::shared_ptr<pugi::xml_document>> xml_;
};

}  // namespace eng
