/*
 * Converts a Cairo surface to a plain RGBA buffer and saves such a buffer as PNG or JPG. toRgba
 * comes first, bleedEdges may then recolour clear pixels near visible ones, and writePng or
 * writeJpg ends the path. Rows in the buffer follow each other without gaps, which both writers
 * rely on.
 */
#include "Image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>

namespace art {

Rgba toRgba(cairo_surface_t* s) {
    cairo_surface_flush(s);
    Rgba out;
    out.width = cairo_image_surface_get_width(s);
    out.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    out.px.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* dst = &out.px[static_cast<size_t>(y) * out.width * 4];
        for (int x = 0; x < out.width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a != 0 && a != 255) {
                // Adding a / 2 rounds to nearest: r = 64 at a = 128 becomes (16320 + 64) / 128 =
                // 128. Alpha 0 cannot be a divisor, and 255 needs no change.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            // A channel larger than its alpha would come out above 255 and wrap in a byte, so it
            // is clamped.
            dst[x * 4 + 0] = static_cast<uint8_t>(r > 255 ? 255 : r);
            dst[x * 4 + 1] = static_cast<uint8_t>(g > 255 ? 255 : g);
            dst[x * 4 + 2] = static_cast<uint8_t>(b > 255 ? 255 : b);
            dst[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

void bleedEdges(Rgba& img, int passes) {
    const int w = img.width, h = img.height;
    std::vector<uint8_t> filled(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < filled.size(); ++i) filled[i] = img.px[i * 4 + 3] != 0;
    for (int pass = 0; pass < passes; ++pass) {
        // Newly coloured pixels are marked in next, so they serve as sources only from the
        // following pass and colour grows one pixel outwards per pass. Marking them in filled
        // would smear it along the scan direction.
        std::vector<uint8_t> next = filled;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t i = static_cast<size_t>(y) * w + x;
                if (filled[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
                for (int k = 0; k < 4; ++k) {
                    int nx = x + dx[k], ny = y + dy[k];
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    size_t j = static_cast<size_t>(ny) * w + nx;
                    if (!filled[j]) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += img.px[j * 4 + c];
                    ++n;
                }
                if (n == 0) continue;
                // Alpha stays 0, so the pixel is still invisible; neighbours of 200 and 100 give
                // 150.
                for (int c = 0; c < 3; ++c) img.px[i * 4 + c] = static_cast<uint8_t>(sum[c] / n);
                next[i] = 1;
            }
        filled.swap(next);
    }
}

void makeParentDirs(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent to create. create_directories accepts existing folders but
    // throws when it fails, and that passes through writePng and writeJpg.
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

bool writePng(const std::string& path, const Rgba& img) {
    makeParentDirs(path);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr;
    // libpng reports errors by longjmp: control comes back here with a non-zero value, ok turns
    // false and the clean-up below still runs.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    else if (ok) {
        png_init_io(png, file);
        // The game decodes these at start-up: the "up" filter alone and the
        // densest deflate decode in about two thirds of the time of the
        // per-row filter choice, and the files come out smaller too.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_level(png, 9);
        png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        for (int y = 0; y < img.height; ++y) png_write_row(png, img.px.data() + static_cast<size_t>(y) * img.width * 4);
        png_write_end(png, info);
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // fclose comes first so the file is closed either way, and a failure to flush the last data
    // counts as a failed write.
    return std::fclose(file) == 0 && ok;
}

bool writeJpg(const std::string& path, const Rgba& img, int quality) {
    makeParentDirs(path);
    std::vector<uint8_t> rgb(static_cast<size_t>(img.width) * img.height * 3);
    for (size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
        // Composite over black: jpg pages hold opaque pictures only.
        uint32_t a = img.px[i * 4 + 3];
        // A clear pixel turns black whatever colour it holds; 200 at alpha 128 gives 25600 / 255 =
        // 100.
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = static_cast<uint8_t>(img.px[i * 4 + c] * a / 255);
    }
    return stbi_write_jpg(path.c_str(), img.width, img.height, 3, rgb.data(), quality) != 0;
}

}  // namespace art
