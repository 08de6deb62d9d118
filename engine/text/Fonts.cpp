/*
 * Keeps one process-wide registry of TrueType bytes, opened TTF_Font objects and bitmap fonts.
 * Registration checks and copies the bytes; the sized fonts are opened on first request and
 * cached. An open font goes on reading from the stored bytes, so it has to be closed before they
 * are replaced or freed.
 */
#include "engine/text/Fonts.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
struct Registry {
    std::map<std::string, std::vector<unsigned char>> ttfBytes;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> open;
    std::map<std::string, Ref<BitmapFont>> bitmap;
    std::string fallback;
    std::set<std::string> warned;
    // This body runs before the members are destroyed, so the fonts close while ttfBytes still
    // exists.
    ~Registry() {
        for (auto& [k, f] : open) TTF_CloseFont(f);
    }
};
Registry& reg() {
    static Registry r;
    return r;
}
bool ensureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        engineLog(LogLevel::Error, std::string("font system failed: ") + TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

bool Fonts::registerTrueType(const std::string& name, std::span<const unsigned char> bytes) {
    if (!ensureTtf()) return false;
    // probe once so a bad file is reported at registration
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 hands rw over to SDL_ttf, which closes it even when opening fails.
    TTF_Font* probe = bytes.empty() || !rw ? nullptr : TTF_OpenFontRW(rw, 1, 12);
    if (!probe) {
        engineLog(LogLevel::Warning,
                  "font \"" + name + "\" does not load: " + (bytes.empty() ? "no bytes" : TTF_GetError()));
        return false;
    }
    TTF_CloseFont(probe);
    auto& r = reg();
    for (auto it = r.open.begin(); it != r.open.end();) {  // re-registration replaces
        if (std::get<0>(it->first) == name) {
            TTF_CloseFont(it->second);
            it = r.open.erase(it);
        } else {
            ++it;
        }
    }
    // The copy frees the font from the caller's span. It may release the old buffer, hence the
    // closing loop above; pointers trueType returned earlier for this name are invalid from then
    // on.
    r.ttfBytes[name].assign(bytes.begin(), bytes.end());
    if (r.fallback.empty()) r.fallback = name;
    return true;
}

bool Fonts::hasTrueType(const std::string& name) { return reg().ttfBytes.count(name) > 0; }

void Fonts::registerBitmapFont(const std::string& name, Ref<BitmapFont> font) { reg().bitmap[name] = std::move(font); }

Ref<BitmapFont> Fonts::bitmapFont(const std::string& name) {
    auto it = reg().bitmap.find(name);
    return it == reg().bitmap.end() ? nullptr : it->second;
}

void Fonts::removeBitmapFont(const std::string& name) { reg().bitmap.erase(name); }

void Fonts::setFallback(const std::string& name) { reg().fallback = name; }

TTF_Font* Fonts::trueType(const std::string& requested, int pixelSize, bool bold) {
    auto& r = reg();
    if (r.ttfBytes.empty() && Resources::has("MainFrame")) registerTrueType("MainFrame", Resources::get("MainFrame"));
    std::string name = requested;
    if (!r.ttfBytes.count(name)) {
        // "_sans" is the usual way to ask for the fallback, so it draws no warning.
        if (name != "_sans" && r.warned.insert(name).second)
            engineLog(LogLevel::Warning, "unknown font \"" + name + "\": using _sans");
        name = r.fallback;
        // setFallback stores its name unchecked, so the fallback is looked up as well.
        if (!r.ttfBytes.count(name)) return nullptr;
    }
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_tuple(name, pixelSize, bold);
    if (auto it = r.open.find(key); it != r.open.end()) return it->second;
    auto& bytes = r.ttfBytes[name];
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, pixelSize);
    if (!f) return nullptr;
    // The style belongs to the TTF_Font itself, so boldness is part of the key; a shared font
    // would turn regular text bold.
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    r.open[key] = f;
    return f;
}

}  // namespace eng
