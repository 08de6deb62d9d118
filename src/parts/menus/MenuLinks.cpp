// The services the menus reach: textures, sounds, the sharing dialog, the
// prize history and the prize check.
#include "parts/menus/MenuLinks.h"

#include "User.h"
#include "am/Assets.h"
#include "display/PrizeEntry.h"
#include "display/SharingPopup.h"
#include "helpers/SoundManager.h"
#include "logger/Log.h"
#include "states/PrizeLinks.h"

namespace menulinks {

eng::Ref<eng::Texture> texture(const std::string& name) { return Assets::getTexture(name); }

void playClickSnd() { SoundManager::playClickSnd(); }

namespace {

// The sharing dialog as a child of its host, destroyed when it says it is done.
class SharingHandle : public PopupHandle {
public:
    SharingHandle(eng::Container& host, const std::string& screenKey, std::function<void()> onClosed,
                  SharingPopup::ReferrerPicture picture)
        : popup_(eng::make<SharingPopup>(screenKey, std::move(picture))), onClosed_(std::move(onClosed)) {
        host.addChild(popup_);
        closeSub_ = popup_->on(SharingPopup::CLOSE, [this] { onPopupClosed(); });
    }
    ~SharingHandle() override { close(); }

    void close() override {
        closeSub_.reset();
        if (auto popup = std::move(popup_)) popup->destroy();
    }

private:
    void onPopupClosed() {
        auto done = std::move(onClosed_);
        close();
        if (done) done();  // may delete this handle: nothing of it is used afterwards
    }

    eng::Ref<SharingPopup> popup_;
    std::function<void()> onClosed_;
    eng::Subscription closeSub_;
};

}  // namespace

std::unique_ptr<PopupHandle> openSharingPopup(eng::Container& host, const std::string& screenKey,
                                              std::function<void()> onClosed,
                                              std::function<eng::Ref<eng::DisplayObject>()> referrerPicture) {
    if (!referrerPicture) referrerPicture = &PrizeLinks::referrerPicture;
    return std::make_unique<SharingHandle>(host, screenKey, std::move(onClosed), std::move(referrerPicture));
}

std::unique_ptr<PopupHandle> openPrizeHistory(eng::Container& host, std::function<void()> onClosed) {
    return PrizeEntry::open(host, true, std::move(onClosed));
}

void checkPrizes() { User::checkPrizes(); }

}  // namespace menulinks
