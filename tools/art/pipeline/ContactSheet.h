#pragma once
// Review sheets: every texture of a group on a checkerboard, with its name.
#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

namespace art {

using NamedSurface = std::pair<std::string, cairo_surface_t*>;

// cell = thumbnail box size (pictures larger than it are scaled down).
bool writeContactSheet(const std::string& path, const std::string& title, std::vector<NamedSurface> items,
                       int cell = 256);

}  // namespace art
