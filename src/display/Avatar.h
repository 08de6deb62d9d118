#pragma once
// The profile pictures of the portal account, loaded once per profile and
// kept by type, and the referrer's round portrait built from them. One
// container for the whole process: a host that shows it takes it out again
// without disposing it (it is persistent).
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/net/ImageLoader.h"

class Avatar : public eng::Container {
    // Only getInstance can make one.
    struct Token {
    private:
        Token() = default;
        friend class Avatar;
    };

public:
    static constexpr const char* LOADED = "onAvatarLoaded";
    static constexpr unsigned ME = 0;             // own full picture (800 x 1200)
    static constexpr unsigned ROUND_ME = 1;       // own square picture (338 x 338)
    static constexpr unsigned REFERER = 2;        // referrer's full picture
    static constexpr unsigned ROUND_REFERER = 3;  // referrer's square picture, shown round
    static constexpr unsigned TYPES = 4;

    static constexpr const char* FRAME_TEXTURE = "sharers/round";
    static constexpr std::uint32_t DISC_COLOR = 0x7100E1;

    explicit Avatar(Token);
    static Avatar& getInstance();

    // Shows the type's picture as the only child: at once when it is cached
    // (no event), else once loaded, with LOADED raised on this container. A
    // load of an uncached type abandons the one in progress.
    void load(unsigned type = ME);
    // A new portrait from the cached referrer's square picture, or null
    // while it is not cached. The caller owns it; shownAt as below.
    eng::Ref<eng::Container> getRoundAvatar(double shownAt = 1) const;
    // Lays a round portrait out in `into`: a glowing disc under the frame and
    // the picture cut to the frame's opaque pixels, drawn as one picture made
    // at the scale it is shown at (`into`'s, where the caller shrinks it);
    // without the frame's texture, the picture square (logged).
    static void roundPortrait(eng::Container& into, const eng::Ref<eng::DisplayObject>& picture, double shownAt = 1);
    // Forgets every picture (a new profile, a log-out), the one still
    // arriving included.
    void reset();
    void init(const eng::Value& profile);

    bool cached(unsigned type) const { return type < TYPES && slots_[type].image != nullptr; }
    bool loading() const { return load_.pending(); }
    // The type of the load in progress.
    std::optional<unsigned> loadingType() const { return loading() ? std::optional(loadingType_) : std::nullopt; }
    const eng::Ref<eng::Image>& cachedImage(unsigned type) const;
    const std::optional<eng::Value>& profile() const { return profile_; }

private:
    struct Slot {
        eng::Ref<eng::Image> image;
        // The app's own default stood in for a missing picture (shown as is).
        bool isDefault = false;
    };

    void show(const eng::Ref<eng::Image>& image);
    void onLoaded(unsigned type, bool isDefault, eng::Ref<eng::Texture> texture);
    static eng::Ref<eng::Container> maskedPortrait(const eng::Ref<eng::Texture>& picture, double shownAt);

    std::array<Slot, TYPES> slots_{};
    eng::ImageLoad load_;
    unsigned loadingType_ = ME;
    std::optional<eng::Value> profile_;
};
