// Each service is used through its own header once it is part of the build;
// until then the line below it is the minimal stand-in (marked PENDING).
// Remove a stand-in with its guard when the service lands.
#include "parts/menus/MenuLinks.h"

#include "engine/assets/AssetManager.h"
#include "logger/Log.h"

#if __has_include("am/Assets.h")
#include "am/Assets.h"
#define NBX_MENUS_HAVE_ASSETS 1
#endif
#if __has_include("helpers/SoundManager.h")
#include "helpers/SoundManager.h"
#define NBX_MENUS_HAVE_SOUND 1
#endif
#include "User.h"

namespace menulinks {

eng::Ref<eng::Texture> texture(const std::string& name) {
#ifdef NBX_MENUS_HAVE_ASSETS
    return Assets::getTexture(name);
#else
    return eng::AssetManager::get().getTexture(name);  // PENDING: asset registry
#endif
}

void playClickSnd() {
#ifdef NBX_MENUS_HAVE_SOUND
    SoundManager::playClickSnd();
#endif  // else PENDING: sound manager
}

std::unique_ptr<PopupHandle> openSharingPopup(eng::Container& host, const std::string& screenKey,
                                              std::function<void()> onClosed) {
    // PENDING: the sharing popup (SharingPopup, screen key "home") is not in the build yet.
    (void)host, (void)onClosed;
    logger::info("sharing popup not available: " + screenKey);
    return nullptr;
}

std::unique_ptr<PopupHandle> openPrizeHistory(eng::Container& host, std::function<void()> onClosed) {
    // PENDING: the prize-entry popup in history mode (PrizeEntry) is not in the build yet.
    (void)host, (void)onClosed;
    logger::info("prize entry popup not available");
    return nullptr;
}

void checkPrizes() { User::checkPrizes(); }

}  // namespace menulinks
