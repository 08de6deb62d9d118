/*
 * Fetches picture bytes through Http and, for load, decodes them and puts the bitmap in the shared
 * atlas. The ImageLoad handle owns a done flag that the completion callback holds only weakly; the
 * flag tells a finished request from one that can still be cancelled. load is built on loadBytes,
 * so both share its size limit and failure texts.
 */
#include "engine/net/ImageLoader.h"

#include "engine/display/Bitmap.h"
#include "engine/display/DynamicAtlas.h"
#include "engine/display/Texture.h"
#include "engine/net/Http.h"

namespace eng {

ImageLoad::ImageLoad(ImageLoad&& other) noexcept : id_(other.id_), done_(std::move(other.done_)) { other.id_ = 0; }

ImageLoad& ImageLoad::operator=(ImageLoad&& other) noexcept {
    if (this != &other) {
        // Abandon the current load first, or its callback would still run with no handle left to
        // cancel it.
        cancel();
        id_ = other.id_;
        done_ = std::move(other.done_);
        other.id_ = 0;
    }
    return *this;
}

void ImageLoad::cancel() {
    // Once the callback has begun the flag is true, so a finished request's id is not passed to
    // Http.
    if (pending()) Http::cancel(id_);
    done_.reset();
    id_ = 0;
}

ImageLoad ImageLoader::loadBytes(const std::string& url, OnBytes onLoaded, OnFailed onFailed) {
    ImageLoad load;
    load.done_ = std::make_shared<bool>(false);
    std::weak_ptr<bool> done = load.done_;
    HttpRequest request = HttpRequest::get(url);
    request.maxReplyBytes = MAX_PICTURE_BYTES;
    load.id_ = Http::send(request,
                          [done, onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)](const HttpResult& r) {
                              // Set before the callbacks, so a handle dropped or reused inside one
                              // no longer counts as pending.
                              if (auto flag = done.lock()) *flag = true;
                              if (r.ok()) {
                                  if (onLoaded) onLoaded(r.body);
                              } else if (onFailed) {
                                  onFailed(r.isReply() ? "status " + std::to_string(r.status)
                                                       : std::string(r.kindName()) + ": " + r.error);
                              }
                          });
    return load;
}

ImageLoad ImageLoader::load(const std::string& url, OnLoaded onLoaded, OnFailed onFailed) {
    return loadBytes(
        url,
        [onLoaded = std::move(onLoaded), onFailed](std::string bytes) {
            auto bitmap = Bitmap::decode({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
            if (!bitmap) {
                if (onFailed) onFailed("not a picture");
                return;
            }
            if (onLoaded) onLoaded(DynamicAtlas::shared().add(*bitmap, 1));  // batches with the text beside it
        },
        onFailed);
}

}  // namespace eng
