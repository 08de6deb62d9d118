/*
 * Keeps one slot per picture type and shows one picture at a time as the container's child. A load
 * is answered from the slot, or goes through the address check and the image loader to onLoaded,
 * which fills the slot, shows the picture and raises LOADED. The round portraits are separate
 * containers built over a slot's texture, so they do not disturb what is shown here. A single load
 * handle serves all types, so only the latest request for an uncached type can arrive.
 */
#include "display/Avatar.h"

#include <algorithm>

#include "User.h"
#include "am/Assets.h"
#include "engine/display/Shape.h"
#include "engine/display/filters/CachedFilter.h"
#include "engine/display/filters/GlowFilter.h"
#include "logger/Log.h"
#include "server/PortalSettings.h"

namespace {

constexpr const char* LOAD_FAILED = "AVATAR :: error while loading";
constexpr double GLOW_BLUR = 8;

// The portal's addresses are only ever pictures on the web; the app's own
// defaults are relative app files.
bool acceptable(const std::string& url, bool isDefault) { return isDefault || PortalSettings::acceptableAddress(url); }

}  // namespace

Avatar::Avatar(Token) { setPersistent(true); }

Avatar& Avatar::getInstance() {
    static const eng::Ref<Avatar> instance = eng::make<Avatar>(Token{});
    return *instance;
}

const eng::Ref<eng::Image>& Avatar::cachedImage(unsigned type) const {
    // An empty reference that outlives the call, returned for a type out of range.
    static const eng::Ref<eng::Image> none;
    return type < TYPES ? slots_[type].image : none;
}

void Avatar::load(unsigned type) {
    // The old picture goes first, so a bad type or a failed load leaves the container empty
    // instead of showing another type's picture.
    removeChildren();
    if (type >= TYPES) {
        logger::error("AVATAR :: no picture type " + std::to_string(type), this);
        return;
    }
    // A cached type returns before the cancel below, so a load in progress for another type goes
    // on and still fills its slot.
    if (cached(type)) {
        show(slots_[type].image);
        return;
    }
    load_.cancel();
    const std::string url = User::getAvatar(static_cast<int>(type));
    // Captured by the callback, so the slot keeps the flag as it stood at the request, even if
    // User changes before the picture arrives.
    const bool isDefault = User::defaultAvatar;
    if (!acceptable(url, isDefault)) {
        logger::error(LOAD_FAILED, this);
        return;
    }
    loadingType_ = type;
    // The callbacks hold no strong reference: if the container is gone when one runs, lock() gives
    // null and nothing happens.
    const eng::Weak<eng::DisplayObject> self = weakRef();
    load_ = eng::ImageLoader::load(
        url,
        [self, type, isDefault](eng::Ref<eng::Texture> texture) {
            if (auto me = std::static_pointer_cast<Avatar>(self.lock()))
                me->onLoaded(type, isDefault, std::move(texture));
        },
        [self](const std::string&) {
            // No event and nothing cached: the portrait simply does not appear.
            if (auto me = self.lock()) logger::error(LOAD_FAILED, me.get());
        });
}

void Avatar::onLoaded(unsigned type, bool isDefault, eng::Ref<eng::Texture> texture) {
    auto image = eng::make<eng::Image>(std::move(texture));
    image->setTouchable(false);
    // Filled before the event goes out, so a LOADED listener already finds cached(type) true.
    slots_[type] = {image, isDefault};
    show(image);
    dispatchEventWith(LOADED);
}

void Avatar::show(const eng::Ref<eng::Image>& image) {
    removeChildren();
    addChild(image);
}

eng::Ref<eng::Container> Avatar::getRoundAvatar(double shownAt) const {
    const Slot& slot = slots_[ROUND_REFERER];
    if (!slot.image) return nullptr;
    if (slot.isDefault) {
        auto portrait = eng::make<eng::Container>();
        // A new image over the same texture: a display object has one parent, and the slot's image
        // may be on show in this container.
        auto picture = eng::make<eng::Image>(slot.image->texture());
        picture->setTouchable(false);
        portrait->addChild(picture);
        return portrait;
    }
    return maskedPortrait(slot.image->texture(), shownAt);
}

eng::Ref<eng::Container> Avatar::maskedPortrait(const eng::Ref<eng::Texture>& pictureTexture, double shownAt) {
    auto portrait = eng::make<eng::Container>();
    portrait->setTouchable(false);
    auto picture = eng::make<eng::Image>(pictureTexture);
    roundPortrait(*portrait, picture, shownAt);
    return portrait;
}

void Avatar::roundPortrait(eng::Container& into, const eng::Ref<eng::DisplayObject>& picture, double shownAt) {
    const eng::Ref<eng::Texture> frameTexture = Assets::getTexture(FRAME_TEXTURE);
    if (!frameTexture) {
        // Without the frame the picture still shows, square.
        logger::error(std::string("AVATAR :: no texture \"") + FRAME_TEXTURE + "\"");
        into.addChild(picture);
        return;
    }
    const double fw = frameTexture->width(), fh = frameTexture->height();
    // The radius is held at zero for frames under 20 wide. A 200 x 200 frame gives radius 90 and
    // position (95, 110), slightly left of and below the frame's middle.
    auto disc = eng::Shape::disc(std::max(0.0, fw / 2 - 10), DISC_COLOR);
    disc->setPosition(fw / 2 - 5, fh / 2 + 10);
    disc->setFilter(eng::make<eng::GlowFilter>(0xFFFFFF, 1, GLOW_BLUR));
    into.addChild(disc);
    into.addChild(eng::make<eng::Image>(frameTexture));
    // The mask is an image of its own, since the one added above is drawn as a child.
    picture->setMask(eng::make<eng::Image>(frameTexture));
    into.addChild(picture);
    // One picture on the shared page: the disc's glow, the frame and the cut
    // picture would otherwise split the labels' batch around them.
    into.setFilter(eng::make<eng::SnapshotFilter>(shownAt));
}

void Avatar::reset() {
    // A picture of the previous profile must not land in the new one's cache.
    load_.cancel();
    for (Slot& slot : slots_) {
        // The slot's image may be the one on show, so it leaves its parent before the slot is
        // emptied. profile_ is untouched here.
        if (slot.image) slot.image->removeFromParent(true);
        slot = {};
    }
}

// Replaces the profile only; cached pictures stay until reset().
void Avatar::init(const eng::Value& profile) { profile_ = profile; }
