#include "am/AssetsLoader.h"

#include <cmath>

#include "am/Assets.h"
#include "am/EmbeddedAssets.h"
#include "display/KelmoraLoader.h"
#include "engine/app/App.h"
#include "engine/events/Event.h"
#include "helpers/AssetsHolder.h"

std::string AssetsLoader::folder(const std::string& group) {
    // The scale folder is a whole number ("atlas/menu/4").
    return "atlas/" + group + "/" + std::to_string(std::lround(scale_));
}

// The background atlases of the groups have no alpha.
std::string AssetsLoader::extension(const std::string& atlas) {
    return atlas == "menu_background" || atlas.rfind("game_background", 0) == 0 ? "jpg" : "png";
}

void AssetsLoader::prefetchMenu(double scaleFactor) {
    // Headless, pictures decode straight into the software renderer's
    // textures, which do not exist yet: early copies would only add a copy.
    if (eng::App* app = eng::App::current(); app && app->isHeadless()) return;
    scale_ = scaleFactor;
    Assets& set = Assets::getInstance();
    for (const char* name : COMMON) set.prefetch(name, folder("common"));
    for (const char* name : MENU) set.prefetch(name, folder("menu"), extension(name));
}

void AssetsLoader::init(double scaleFactor) {
    scale_ = scaleFactor;
    Assets& set = Assets::getInstance();
    for (const char* name : COMMON) set.enqueue(name, folder("common"));
    set.enqueueEmbedded<EmbeddedAssets>();
}

template <std::size_t N>
void AssetsLoader::load(const char* group, const std::array<const char*, N>& names, Callback callback) {
    callback_ = std::move(callback);
    Assets& set = Assets::getInstance();
    for (const char* name : names) set.enqueue(name, folder(group), extension(name));
    ready_ = set.on(Assets::READY, [] { onReady(); });
    progress_ =
        set.on(Assets::PROGRESS, [](eng::Event& e) { onProgress(e.data.is_number() ? e.data.get<double>() : 0); });
    set.load();
}

void AssetsLoader::loadMenu(Callback callback) { load("menu", MENU, std::move(callback)); }
void AssetsLoader::loadGame(Callback callback) { load("game", GAME, std::move(callback)); }

void AssetsLoader::onProgress(double ratio) { KelmoraLoader::getInstance().update(ratio); }

void AssetsLoader::onReady() {
    // Dropped before the callback, because a load started there stores its own listeners in these
    // slots.
    ready_.reset();
    progress_.reset();
    // Out of the slot first: the callback may start the next load.
    Callback cb = std::move(callback_);
    callback_ = nullptr;
    if (cb) cb();
}

void AssetsLoader::killMenu() {
    for (const char* name : MENU) Assets::getInstance().removeTextureAtlas(name);
}

void AssetsLoader::killGame() {
    // The holder is cleared before the atlases are removed and their textures disposed.
    AssetsHolder::clear();
    for (const char* name : GAME) Assets::getInstance().removeTextureAtlas(name);
}
