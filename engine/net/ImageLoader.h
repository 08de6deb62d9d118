#pragma once
// Loading a picture from an http(s) URL or a relative app file. A load ends
// in one callback, or in none once its handle is cancelled or dropped.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/net/HttpTypes.h"

namespace eng {

class Texture;

class ImageLoad {
public:
    ImageLoad() = default;
    ~ImageLoad() { cancel(); }
    ImageLoad(ImageLoad&& other) noexcept;
    ImageLoad& operator=(ImageLoad&& other) noexcept;
    ImageLoad(const ImageLoad&) = delete;
    ImageLoad& operator=(const ImageLoad&) = delete;

    // Abandons the load silently.
    void cancel();
    bool pending() const { return done_ && !*done_; }

private:
    friend class ImageLoader;
    RequestId id_ = 0;
    std::shared_ptr<bool> done_;
};

class ImageLoader {
public:
    using OnBytes = std::function<void(std::string bytes)>;
    using OnLoaded = std::function<void(Ref<Texture> texture)>;
    using OnFailed = std::function<void(const std::string& why)>;

    // A bigger picture is a failed load: no picture we show comes near it.
    static constexpr std::size_t MAX_PICTURE_BYTES = std::size_t(8) << 20;

    // A PNG or JPEG into its own texture (scale 1, outside the atlases), which
    // several images may share.
    static ImageLoad load(const std::string& url, OnLoaded onLoaded, OnFailed onFailed);

    // The picture's bytes, undecoded (a reply other than 2xx is a failure).
    static ImageLoad loadBytes(const std::string& url, OnBytes onLoaded, OnFailed onFailed);
};

}  // namespace eng
