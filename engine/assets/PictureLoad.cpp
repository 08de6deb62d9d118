#include "engine/assets/PictureLoad.h"

#include <memory>

#include "engine/assets/PictureShrink.h"
#include "engine/display/RenderDevice.h"

namespace eng {

namespace {
// Shrinks the rows into the page as they decode.
bool decodeShrunk(PictureReader& reader, double resolution, const PixelTarget& target, std::string* error) {
    PictureShrinker shrinker(reader.width(), reader.height(), resolution, target.pixels, target.pitch);
    if (!reader.decodeRows([&](const std::uint8_t* row) { shrinker.addRow(row); }, error)) return false;
    shrinker.finish();
    return true;
}
}  // namespace

PictureLoad::PictureLoad(const std::string& source, double resolution) : resolution_(keptResolution(resolution)) {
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
