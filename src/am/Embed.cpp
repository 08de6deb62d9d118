/*
 * Builds compiled-in resources on demand behind two process-wide caches, one of decoded bitmaps
 * and one of textures, both keyed by resource name. A texture request goes to the bitmap cache on
 * a miss, so remaking a disposed texture needs no second decode.
 */
#include "am/Embed.h"

#include <map>

#include "engine/assets/Resources.h"
#include "engine/display/DynamicAtlas.h"
#include "engine/text/Fonts.h"
#include "logger/Log.h"

namespace {

// Decoded pictures live for the process: compiled-in resources never change.
std::map<std::string, eng::Bitmap, std::less<>>& bitmaps() {
    // A function-local static is built on the first call, so use during start-up does not depend
    // on initialization order.
    static std::map<std::string, eng::Bitmap, std::less<>> cache;
    return cache;
}

std::map<std::string, eng::Ref<eng::Texture>, std::less<>>& textures() {
    static std::map<std::string, eng::Ref<eng::Texture>, std::less<>> cache;
    return cache;
}

}  // namespace

void Embed::init() {
    // The check comes first, so a repeated call neither registers the font again nor logs.
    if (!eng::Fonts::hasTrueType(MainFrameFont) &&
        !eng::Fonts::registerTrueType(MainFrameFont, eng::Resources::get(MainFrameFont)))
        logger::error("the text font \"MainFrame\" cannot be registered");
}

std::string Embed::text(const char* name) {
    if (!eng::Resources::has(name)) logger::error(std::string("missing compiled-in resource ") + name);
    return eng::Resources::text(name);
}

const eng::Bitmap& Embed::bitmap(const char* name) {
    auto it = bitmaps().find(name);
    if (it == bitmaps().end()) {
        auto bytes = eng::Resources::get(name);
        std::optional<eng::Bitmap> decoded = eng::Bitmap::decode(bytes);
        if (!decoded) logger::error(std::string("compiled-in picture cannot be decoded: ") + name);
        // A failed decode is stored as an empty bitmap, so its error is logged once. Map nodes do
        // not move, so references handed out stay valid as other names are added.
        it = bitmaps().emplace(name, decoded ? std::move(*decoded) : eng::Bitmap{}).first;
    }
    return it->second;
}

eng::Ref<eng::Texture> Embed::texture(const char* name) {
    auto it = textures().find(name);
    // A texture disposed by a device reset is made again.
    if (it != textures().end() && !it->second->isDisposed()) return it->second;
    const eng::Bitmap& bmp = bitmap(name);
    if (bmp.width() <= 0 || bmp.height() <= 0) return nullptr;
    eng::Ref<eng::Texture> tex = eng::DynamicAtlas::shared().add(bmp, 1);
    textures()[name] = tex;
    return tex;
}
