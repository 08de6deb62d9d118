#pragma once
// The menus' calls into services built elsewhere (textures, the click
// sound, the sharing and prize-entry popups, the weekly prizes). One narrow
// place, so the menus read the same whichever of those are in the build.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/display/Container.h"
#include "engine/display/Texture.h"

namespace menulinks {

// A texture of the default asset set; null when not loaded.
eng::Ref<eng::Texture> texture(const std::string& name);

// "Snd_buttonConfirm".
void playClickSnd();

// A popup opened as a child of host. onClosed runs once when the popup says
// it is done (after which the popup is already destroyed); the returned
// handle's close() takes it away early (the host going away) without
// calling onClosed. Null when the popup is not part of the build.
class PopupHandle {
public:
    virtual ~PopupHandle() = default;
    virtual void close() = 0;
};
// The dialog shows the referrer picture the game's picture loader gives,
// unless the caller gives its own.
std::unique_ptr<PopupHandle> openSharingPopup(eng::Container& host, const std::string& screenKey,
                                              std::function<void()> onClosed,
                                              std::function<eng::Ref<eng::DisplayObject>()> referrerPicture = nullptr);
std::unique_ptr<PopupHandle> openPrizeHistory(eng::Container& host, std::function<void()> onClosed);

// The weekly prizes of a member who has just signed in (may leave for the prize screen).
void checkPrizes();

}  // namespace menulinks
