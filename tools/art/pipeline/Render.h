#pragma once
// Draws every registered picture onto its own surface, in parallel (each
// picture is independent, so the result does not depend on the thread count).
#include "../ArtRegistry.h"

#include <cairo.h>

#include <functional>
#include <memory>
#include <vector>

namespace art {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

SurfacePtr renderPicture(int width, int height, const DrawFn& draw);
std::vector<SurfacePtr> renderAll(const std::vector<Picture>& pictures);
// Runs jobs 0..count-1 on a few threads.
void parallelFor(size_t count, const std::function<void(size_t)>& job);

}  // namespace art
