#pragma once
// Review sheets: every texture of a group on a checkerboard, with its name.
#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

namespace art {

using NamedSurface = std::pair<std::string, cairo_surface_t*>;

bool writeContactSheet(const std::string& path, const std::string& title, std::vector<NamedSurface> items);

}  // namespace art
