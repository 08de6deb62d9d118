#pragma once
// Reads a PNG or JPEG picture straight into pixels the caller owns (a
// texture's own memory where the renderer allows it), streaming the file:
// neither the file's bytes nor a second decoded copy are ever held.
// open() reads the header only; decode() may then run on another thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

enum class PixelFormat { Rgba32, Rgb565 };
inline int bytesPerPixel(PixelFormat f) { return f == PixelFormat::Rgb565 ? 2 : 4; }

// Where decoded rows go: RGBA8 straight alpha, or RGB565 for opaque pictures.
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
    PixelFormat format = PixelFormat::Rgba32;
};

class PictureReader {
public:
    // source: a compiled-in resource name or an app file (see AssetSource).
    // Null with *error when missing, refused or not a picture.
    static std::unique_ptr<PictureReader> open(std::string_view source, std::string* error);
    virtual ~PictureReader() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    // No pixel can be transparent (a JPEG, a PNG without alpha).
    bool opaque() const { return opaque_; }
    // Whether decode() can write this format directly.
    virtual bool supports(PixelFormat f) const { return f == PixelFormat::Rgba32; }
    // Once. False with *error when the data is bad or cut short; rows already
    // written are then garbage.
    virtual bool decode(const PixelTarget& target, std::string* error) = 0;
    // Instead of decode(), once: the rows top to bottom as RGBA8, each valid
    // during its call only, for work on the pixels without a whole copy
    // (where the format allows it).
    using RowSink = std::function<void(const std::uint8_t* row)>;
    virtual bool decodeRows(const RowSink& sink, std::string* error);

protected:
    int width_ = 0, height_ = 0;
    bool opaque_ = false;
};

}  // namespace eng
