#pragma once
// Pixel buffers and file output. Cairo draws premultiplied ARGB; the engine
// blends straight alpha with linear filtering, so written images are
// un-premultiplied and their fully transparent pixels take the colour of their
// neighbours (no dark fringes where a sprite edge is sampled).
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgba {
    int width = 0, height = 0;
    std::vector<uint8_t> px;  // straight-alpha RGBA, row-major
};

Rgba toRgba(cairo_surface_t* s);
void bleedEdges(Rgba& img, int passes = 2);
bool writePng(const std::string& path, const Rgba& img);
bool writeJpg(const std::string& path, const Rgba& img, int quality = 92);
// Creates the parent folders of a file path.
void makeParentDirs(const std::string& path);

}  // namespace art
