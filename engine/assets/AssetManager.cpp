/*
 * Loads queued assets and hands them out again by name. Items wait in queue_ until load starts a
 * run; step, called by the app's poller or in a loop when there is no app, takes them from the
 * front, while startAhead gets the next pictures decoding before their turn. loadItem stores each
 * result in the map of its kind or in Fonts. Textures, single or from an atlas, also go into
 * index_, which lookups by name and prefix read, so removing one means rebuilding it. Separately,
 * keepPagesFor loads and unloads atlas pages on demand.
 */
#include "engine/assets/AssetManager.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/app/Clock.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/PictureShrink.h"
#include "engine/core/Log.h"
#include "engine/display/Bitmap.h"
#include "engine/display/DynamicAtlas.h"
#include "engine/text/Fonts.h"

namespace eng {
namespace {
AssetManager::SoundFactory& soundFactory() {
    // Empty until setSoundFactory is called; loadItem then fails each sound with an error instead
    // of calling it.
    static AssetManager::SoundFactory f;
    return f;
}
std::string extension(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}
// Without a dot rfind gives npos and the whole name stays. Folders are kept too: "ui/click.mp3"
// becomes "ui/click".
std::string stem(const std::string& name) { return name.substr(0, name.rfind('.')); }

double& resolution() {
    static double r = 1;
    return r;
}

// A small picture on the run-time pictures' pages (font pages then batch
// with the text drawn beside them).
Ref<Texture> decodeShared(const std::string& source, double scale, std::string& error) {
    auto bytes = AssetSource::read(source, &error);
    if (!bytes) return nullptr;
    auto bmp = Bitmap::decode(*bytes);
    // The encoded bytes are dropped here, so they do not take up memory beside the decoded picture
    // while it is added to a page.
    bytes.reset();
    if (!bmp) {
        error = "image does not decode";
        return nullptr;
    }
    return DynamicAtlas::shared().add(*bmp, scale);
}
}  // namespace

void AssetManager::setSoundFactory(SoundFactory f) { soundFactory() = std::move(f); }

// Affects pictures whose loading starts afterwards; startAhead discards a prefetched one that was
// made for another value.
void AssetManager::setTextureResolution(double r) { resolution() = keptResolution(r); }
double AssetManager::textureResolution() { return resolution(); }

AssetManager& AssetManager::get(const std::string& setName) {
    static std::map<std::string, std::unique_ptr<AssetManager>> sets;
    // The first request for a name creates its set. Sets are held by pointer and stay until the
    // program ends, so a returned reference remains good when others are added.
    auto& s = sets[setName];
    if (!s) s = std::make_unique<AssetManager>();
    return *s;
}

void AssetManager::enqueue(Item item) {
    // Noted when queued, not when loaded, so the list also holds sources that fail later.
    requests_.push_back(item.source);
    if (!item.second.empty()) requests_.push_back(item.second);
    queue_.push_back(std::move(item));
    // An item added during a load raises the total, so progress can step back: 5 of 10 reports
    // 0.5, 5 of 20 only 0.25.
    if (loading_) ++total_;
}

void AssetManager::enqueueAtlas(const std::string& n, const std::string& image, const std::string& xml) {
    enqueue({Item::Atlas, n, image, xml});
}
void AssetManager::enqueueTexture(const std::string& n, const std::string& s) { enqueue({Item::Texture, n, s, ""}); }
void AssetManager::enqueueBitmapFont(const std::string& n, const std::string& image, const std::string& xml) {
    enqueue({Item::BitmapFont, n, image, xml});
}
void AssetManager::enqueueTrueTypeFont(const std::string& n, const std::string& s) {
    enqueue({Item::TrueType, n, s, ""});
}
void AssetManager::enqueueSound(const std::string& n, const std::string& s) { enqueue({Item::Sound, n, s, ""}); }
void AssetManager::enqueueXml(const std::string& n, const std::string& s) { enqueue({Item::Xml, n, s, ""}); }

void AssetManager::enqueueEmbedded(const std::vector<std::string>& names) {
    for (auto& r : names) {
        // The comparison is case-sensitive: "a.PNG" matches none of these kinds and is skipped
        // with a warning.
        std::string ext = extension(r);
        if (ext == "png" || ext == "jpg" || ext == "jpeg") enqueueTexture(stem(r), r);
        else if (ext == "xml" || ext == "pex") enqueueXml(stem(r), r);
        else if (ext == "ttf" || ext == "otf") enqueueTrueTypeFont(stem(r), r);
        else if (ext == "mp3" || ext == "ogg" || ext == "wav") enqueueSound(stem(r), r);
        else engineLog(LogLevel::Warning, "asset failed: " + r + ": unknown kind of compiled-in resource");
    }
}

// Starts decoding before the items are queued. startAhead claims a picture by its source string,
// which must therefore be the same in both places; those left unclaimed are dropped when a load
// finishes.
void AssetManager::prefetch(const std::vector<std::string>& pictureSources) {
    if (!TextureUpload::decodesAside()) return;  // it would only decode at the load
    for (const std::string& source : pictureSources)
        prefetched_[source] = std::make_shared<PictureLoad>(source, resolution());
}

void AssetManager::load(std::function<void(double)> onProgress) {
    if (loading_) {
        engineLog(LogLevel::Error, "asset load already running: second load ignored");
        return;
    }
    loading_ = true;
    done_ = 0;
    // With an empty queue this is 0, and the first step ends the load with a report of 1.
    total_ = queue_.size();
    onProgress_ = std::move(onProgress);
    App* app = App::current();
    if (!app) {  // no frame loop (tools, tests): work the queue at once, still reporting per item
        while (loading_) step();
        return;
    }
    poller_ = app->addPoller([this] { step(); });
}

namespace {
// Pictures decoding at once. Written in place they cost nothing beyond their
// pages; else each holds a decoded copy until its upload, and without
// decoding threads nothing is gained by starting early.
constexpr std::size_t kPicturesAheadInPlace = 6, kPicturesAhead = 2;
constexpr double kSmallItemCost = 1e5;  // a sound, a document, a font: as many pixels
constexpr double kFrameBudgetMs = 11;   // on screen, of the frame thread's 16.7 ms: the loading screen still moves
}  // namespace

// Walks the queue from the front and gives the first few pictures a running load; other kinds are
// passed over without counting. Since step calls this before taking each item, a picture that
// reaches the front already has its load.
void AssetManager::startAhead() {
    const std::size_t ahead = !TextureUpload::decodesAside() ? 1
        : TextureUpload::writesInPlace()                     ? kPicturesAheadInPlace
                                                             : kPicturesAhead;
    std::size_t pictures = 0;
    for (Item& item : queue_) {
        if (!item.isPicture()) continue;
        if (!item.picture) {
            // One decoded for another screen size is of no use, nor one that
            // did not open then (the file may be there now).
            auto early = prefetched_.extract(item.source);
            // extract has taken the entry out whether it is used or not, so a second item with the
            // same source starts a load of its own.
            item.picture = early && early.mapped()->resolution() == resolution() && early.mapped()->pixels() > 0
                ? std::move(early.mapped())
                : std::make_shared<PictureLoad>(item.source, resolution());
        }
        if (++pictures == ahead) break;
    }
}

// One frame's share of the load. Headless, the share is measured in pixels, which do not depend on
// the machine's speed; on screen it is measured in real time. The limit is checked after an item,
// so one large picture may exceed it.
void AssetManager::step() {
    // On screen the frame goes on when the picture in need still decodes;
    // headless, and without an app, it waits, so the frames' shares repeat.
    const bool waits = !App::current() || App::current()->isHeadless();
    const double until = Clock::main().realMs() + kFrameBudgetMs;
    double cost = 0;
    while (loading_) {
        startAhead();
        if (!queue_.empty()) {
            if (!waits && queue_.front().picture && !queue_.front().picture->ready()) break;
            Item item = std::move(queue_.front());
            // The item leaves the queue before it is loaded, so a failing one is not tried again.
            queue_.erase(queue_.begin());
            // A 200 by 200 picture has 40000 pixels but counts as 100000, the least any item
            // costs; one of 1024 by 1024 counts as 1048576.
            cost += item.picture ? std::max(kSmallItemCost, double(item.picture->pixels())) : kSmallItemCost;
            std::string error;
            if (!loadItem(item, error)) engineLog(LogLevel::Warning, "asset failed: " + item.name + ": " + error);
            else if (verbose_) engineLog(LogLevel::Debug, "asset loaded: " + item.name);
            // Failed items count as done too, otherwise the load would never reach its total.
            ++done_;
        }
        const bool finished = done_ >= total_;
        if (finished) {
            // All loading state is reset before the last report, so that callback may queue items
            // and call load again without being refused.
            loading_ = false;
            prefetched_.clear();
            if (poller_ && App::current()) App::current()->removePoller(poller_);
            poller_ = 0;
        }
        // A copy, because the callback may start a new load, which replaces onProgress_ while the
        // old function is still running.
        auto report = onProgress_;
        if (report) report(finished ? 1.0 : double(done_) / double(total_));
        // finished is tested rather than loading_, which is true again if the report has just
        // started another load; that one is left to its own steps.
        if (finished || (waits ? cost >= kHeadlessFrameCost : Clock::main().realMs() >= until)) break;
    }
}

bool AssetManager::loadItem(const Item& item, std::string& error) {
    switch (item.kind) {
        case Item::Texture: {
            auto t = item.picture->finish(1, error);
            if (t) addTexture(item.name, t);
            return t != nullptr;
        }
        case Item::Atlas: {
            auto page = item.picture->finish(1, error);
            if (!page) return false;
            auto xml = AssetSource::read(item.second, &error);
            if (!xml) return false;
            if (!addTextureAtlas(item.name, page,
                                 std::string_view(reinterpret_cast<const char*>(xml->data()), xml->size()), &error,
                                 item.picture->resolution()))
                return false;
            // Set only after addTextureAtlas: when that replaces an atlas of the same name,
            // removeTextureAtlas erases the source entry. keepPagesFor needs it to find the
            // atlas's further pictures.
            atlasSources_[item.name] = item.source;
            return true;
        }
        case Item::BitmapFont: {
            // Read before the picture, so a missing document costs no decoding and takes no room
            // on the shared pages.
            auto xml = AssetSource::read(item.second, &error);
            if (!xml) return false;
            auto page = decodeShared(item.source, 1, error);
            if (!page) return false;
            auto font =
                BitmapFont::parse(item.name, page, {reinterpret_cast<const char*>(xml->data()), xml->size()}, &error);
            if (!font) return false;
            fonts_[item.name] = font;
            Fonts::registerBitmapFont(item.name, font);
            return true;
        }
        case Item::TrueType: {
            auto bytes = AssetSource::read(item.source, &error);
            if (!bytes) return false;
            // The font goes to Fonts alone; this manager keeps no entry for it, so purge does not
            // take it back.
            if (!Fonts::registerTrueType(item.name, *bytes)) {
                error = "not a font";
                return false;
            }
            return true;
        }
        case Item::Sound: {
            auto bytes = AssetSource::read(item.source, &error);
            if (!bytes) return false;
            if (!soundFactory()) {
                error = "no sound decoder installed";
                return false;
            }
            auto s = soundFactory()(item.name, *bytes);
            if (!s) {
                error = "sound does not decode";
                return false;
            }
            sounds_[item.name] = s;
            return true;
        }
        case Item::Xml: {
            auto bytes = AssetSource::read(item.source, &error);
            if (!bytes) return false;
            auto doc = std::make_shared<pugi::xml_document>();
            // load_buffer parses a copy of its own, so the document may outlive bytes.
            auto r = doc->load_buffer(bytes->data(), bytes->size());
            if (!r) {
                error = std::string("bad XML: ") + r.description();
                return false;
            }
            xml_[item.name] = doc;
            return true;
        }
    }
    return false;
}

// Starts from the single textures and lays the atlases over them in the order they were added. A
// name that a removed atlas had hidden so comes back: with "coin" in atlases A and B, removing B
// makes A's picture the one found.
void AssetManager::rebuildIndex() {
    index_ = textures_;
    for (auto& name : atlasOrder_)
        for (auto& [tname, tex] : atlases_.at(name)->textures()) index_[tname] = tex;
}

void AssetManager::addTexture(const std::string& name, Ref<Texture> t) {
    if (index_.count(name)) engineLog(LogLevel::Warning, "duplicate texture name \"" + name + "\": the later wins");
    textures_[name] = t;
    index_[name] = t;
}

bool AssetManager::addTextureAtlas(const std::string& name, const Ref<Texture>& page, std::string_view xml,
                                   std::string* error, double resolution) {
    // Parsed before the old atlas of this name is removed, so a document that fails to parse
    // leaves the old one in use. On success the old one is disposed, and its textures with it.
    auto atlas = TextureAtlas::parse(page, xml, scaleFactor_, error, resolution);
    if (!atlas) return false;
    if (atlases_.count(name)) removeTextureAtlas(name, true);
    atlases_[name] = atlas;
    // atlasOrder_ and atlases_ must hold the same names, since rebuildIndex looks each one up with
    // at(), which throws when it is missing.
    atlasOrder_.push_back(name);
    for (auto& [tname, tex] : atlas->textures()) {
        // Names starting "__" are the atlas tool's own (one white square per page).
        if (index_.count(tname) && !tname.starts_with("__"))
            engineLog(LogLevel::Warning, "duplicate texture name \"" + tname + "\": the later atlas wins");
        index_[tname] = tex;
    }
    return true;
}

Ref<Texture> AssetManager::getTexture(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second;
}

// Jumps to the first name not below the prefix and stops at the first that does not begin with it;
// an empty prefix visits the whole index. The order is by bytes, so "run10" comes before "run2",
// and clip frames need numbers of equal width to play in sequence.
template <class F>
void AssetManager::forPrefix(const std::string& prefix, F&& visit) const {
    // std::map orders std::string byte-wise: the names of a prefix stand together
    for (auto it = index_.lower_bound(prefix); it != index_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        visit(*it);
}

std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const {
    std::vector<std::string> out;
    forPrefix(prefix, [&](const auto& entry) { out.push_back(entry.first); });
    return out;
}

std::vector<Ref<Texture>> AssetManager::getTextures(const std::string& prefix) const {
    std::vector<Ref<Texture>> out;  // straight from the index: clips are made in play, no name copies
    forPrefix(prefix, [&](const auto& entry) { out.push_back(entry.second); });
    return out;
}

Ref<TextureAtlas> AssetManager::getTextureAtlas(const std::string& name) const {
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second;
}

Ref<BitmapFont> AssetManager::getBitmapFont(const std::string& name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second;
}

Ref<Sound> AssetManager::getSound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second;
}

std::shared_ptr<pugi::xml_document> AssetManager::getXml(const std::string& name) const {
    auto it = xml_.find(name);
    return it == xml_.end() ? nullptr : it->second;
}

namespace {
// A file beside source, with source's query ("atlas/g/4/a.png?version=1" and
// "a_1.png" give "atlas/g/4/a_1.png?version=1").
std::string besides(const std::string& source, const std::string& file) {
    const auto query = source.find('?');
    const std::string path = source.substr(0, query), rest = query == std::string::npos ? "" : source.substr(query);
    const auto slash = path.rfind('/');
    return (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + file + rest;
}

// Needs d.names sorted, as binary_search relies on it. An empty list of names matches no page, so
// keepPagesFor then unloads every demand page.
bool holdsAny(const TextureAtlas::DemandPage& d, const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return std::binary_search(d.names.begin(), d.names.end(), n); });
}
}  // namespace

// Leaves pixels only in the demand pages that hold one of the names. The first loop unloads the
// others and notes which needed pages are empty; the later ones load those. A page that fails
// makes the result false but does not stop the rest.
bool AssetManager::keepPagesFor(const std::vector<std::string>& names) {
    struct Wanted {
        const TextureAtlas::DemandPage* demand;
        double resolution;
        std::string source;
        std::unique_ptr<PictureLoad> load;
    };
    std::vector<Wanted> wanted;
    // The others go first, so the pages live at once are never more than those kept.
    for (auto& [atlasName, atlas] : atlases_) {
        const auto source = atlasSources_.find(atlasName);  // none for an atlas added directly
        for (const auto& d : atlas->demandPages()) {
            if (!holdsAny(d, names)) d.page->unload();
            else if (!d.page->holdsPixels())
                wanted.push_back({&d,
                                  atlas->resolution(),
                                  source == atlasSources_.end() ? d.imagePath : besides(source->second, d.imagePath),
                                  {}});
        }
    }
    for (Wanted& w : wanted) w.load = std::make_unique<PictureLoad>(w.source, w.resolution);  // side by side
    bool ok = true;
    for (Wanted& w : wanted) {
        requests_.push_back(w.source);
        std::string error;
        // The picture is only a carrier here: its pixels move into the page the atlas already has,
        // so textures cut from that page stay valid.
        auto loaded = w.load->finish(1, error);
        if (loaded && !w.demand->page->takePixels(*loaded->page()))
            error = "picture of another size than its atlas says";
        if (!error.empty()) {
            engineLog(LogLevel::Warning, "asset failed: " + w.source + ": " + error);
            ok = false;
        } else if (verbose_) {
            engineLog(LogLevel::Debug, "asset loaded: " + w.source);
        }
    }
    return ok;
}

// An unknown name is ignored. Without dispose only this manager's reference goes, and textures
// held elsewhere are left as they are.
void AssetManager::removeTextureAtlas(const std::string& name, bool dispose) {
    auto it = atlases_.find(name);
    if (it == atlases_.end()) return;
    if (dispose) it->second->dispose();
    atlases_.erase(it);
    atlasSources_.erase(name);
    std::erase(atlasOrder_, name);
    rebuildIndex();
}

void AssetManager::removeTexture(const std::string& name, bool dispose) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return;
    if (dispose) it->second->dispose();
    textures_.erase(it);
    rebuildIndex();
}

void AssetManager::removeSound(const std::string& name) { sounds_.erase(name); }
void AssetManager::removeXml(const std::string& name) { xml_.erase(name); }

// Disposes atlases and textures before dropping them, so references held elsewhere are left with
// disposed objects. Bitmap fonts are also taken out of Fonts by name. The queue and the list of
// requests stay as they are.
void AssetManager::purge() {
    prefetched_.clear();
    for (auto& [n, a] : atlases_) a->dispose();
    for (auto& [n, t] : textures_) t->dispose();
    for (auto& [n, f] : fonts_) Fonts::removeBitmapFont(n);
    atlases_.clear();
    atlasSources_.clear();
    atlasOrder_.clear();
    textures_.clear();
    index_.clear();
    fonts_.clear();
    sounds_.clear();
    xml_.clear();
}

}  // namespace eng
