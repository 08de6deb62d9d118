#include "engine/assets/PictureLoad.h"

#include <algorithm>
#include <memory>
#include <new>

#include "engine/assets/PictureShrink.h"
#include "engine/display/RenderDevice.h"

namespace eng {

namespace {
// Decodes the whole picture aside, then shrinks it into the page.
bool decodeShrunk(PictureReader& reader, double resolution, const PixelTarget& target, std::string* error) {
    const int w = reader.width(), h = reader.height();
    PixelTarget whole{nullptr, w * 4, PixelFormat::Rgba32};
    std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[std::size_t(whole.pitch) * h]);
    if (!pixels) {
        if (error) *error = "no memory to decode the picture";
        return false;
    }
    whole.pixels = pixels.get();
    if (!reader.decode(whole, error)) return false;
    shrinkPicture(whole.pixels, w, h, whole.pitch, resolution, target.pixels, target.pitch);
    return true;
}
}  // namespace

PictureLoad::PictureLoad(const std::string& source, double resolution) {
    reader_ = PictureReader::open(source, &error_);
    if (!reader_) return;
    const int w = reader_->width(), h = reader_->height(), most = RenderDevice::maxTextureSize();
    width_ = w, height_ = h;
    if (w <= 0 || h <= 0 || w > most || h > most) {
        error_ = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " px: the renderer takes at most " +
            std::to_string(most) + " a side";
        reader_.reset();
        return;
    }
    resolution_ = std::clamp(resolution, 1e-3, 1.0);
    const bool shrinks = resolution_ < 1;
    // Opaque art that the decoder can write at a lower depth is kept so
    // (shrinking works on 32-bit pixels).
    const PixelFormat wanted =
        !shrinks && reader_->supports(PixelFormat::Rgb565) ? PixelFormat::Rgb565 : PixelFormat::Rgba32;
    upload_ = std::make_unique<TextureUpload>(shrunkSize(w, resolution_), shrunkSize(h, resolution_), wanted,
                                              reader_->opaque());
    PictureReader* reader = reader_.get();
    const double r = resolution_;
    upload_->start([reader, r, shrinks](const PixelTarget& target, std::string* error) {
        return shrinks ? decodeShrunk(*reader, r, target, error) : reader->decode(target, error);
    });
}

PictureLoad::~PictureLoad() = default;

std::size_t PictureLoad::pixels() const { return upload_ ? std::size_t(upload_->width()) * upload_->height() : 0; }

Ref<Texture> PictureLoad::finish(double scale, std::string& error) {
    if (!upload_) {
        error = error_;
        return nullptr;
    }
    auto page = upload_->finish(&error);
    upload_.reset();
    reader_.reset();  // closes the file
    if (!page) return nullptr;
    // A shrunk page's last row and column hold what is left of the picture.
    return make<Texture>(page, Rect{0, 0, width_ * resolution_, height_ * resolution_}, scale * resolution_);
}

}  // namespace eng
