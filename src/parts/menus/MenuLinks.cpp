// The services the menus reach; the popups not in the build yet log instead
// (marked PENDING).
#include "parts/menus/MenuLinks.h"

#include "User.h"
#include "am/Assets.h"
#include "helpers/SoundManager.h"
#include "logger/Log.h"

namespace menulinks {

eng::Ref<eng::Texture> texture(const std::string& name) { return Assets::getTexture(name); }

void playClickSnd() { SoundManager::playClickSnd(); }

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
