#include "engine/assets/PictureLoad.h"

#include "engine/display/RenderDevice.h"

namespace eng {

PictureLoad::PictureLoad(const std::string& source) {
    reader_ = PictureReader::open(source, &error_);
    if (!reader_) return;
    const int w = reader_->width(), h = reader_->height(), most = RenderDevice::maxTextureSize();
    if (w <= 0 || h <= 0 || w > most || h > most) {
        error_ = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " px: the renderer takes at most " +
            std::to_string(most) + " a side";
        reader_.reset();
        return;
    }
    // Opaque art that the decoder can write at a lower depth is kept so.
    const PixelFormat wanted = reader_->supports(PixelFormat::Rgb565) ? PixelFormat::Rgb565 : PixelFormat::Rgba32;
    upload_ = std::make_unique<TextureUpload>(w, h, wanted, reader_->opaque());
    PictureReader* reader = reader_.get();
    upload_->start([reader](const PixelTarget& target, std::string* error) { return reader->decode(target, error); });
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
    return make<Texture>(page, Rect{0, 0, double(page->width()), double(page->height())}, scale);
}

}  // namespace eng
