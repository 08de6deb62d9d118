#pragma once
// Pixels on the CPU: RGBA8, straight alpha, rows top to bottom.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

class Bitmap {
public:
    Bitmap() = default;
    // Filled with 0xAARRGGBB.
    Bitmap(int width, int height, std::uint32_t argb = 0);
    // As a new bitmap of that size would be, keeping the pixel buffer: a
    // picture made again and again takes no heap once the buffer is large enough.
    void reset(int width, int height, std::uint32_t argb = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    std::uint8_t* pixels() { return pixels_.data(); }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    // 0xAARRGGBB; 0 outside.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);

    // PNG or JPEG bytes; nothing (and a log line) when they do not decode.
    static std::optional<Bitmap> decode(std::span<const unsigned char> bytes);
    std::vector<unsigned char> encodePng() const;
    bool savePng(const std::string& path) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace eng
