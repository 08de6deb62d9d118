/*
 * Draws each picture into a Cairo surface of its own, with renderAll spreading the work over
 * threads through parallelFor.
 */
#include "Render.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace art {

SurfacePtr renderPicture(int width, int height, const DrawFn& draw) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(s.get());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    if (draw) draw(cr, width, height);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

void parallelFor(size_t count, const std::function<void(size_t)>& job) {
    // hardware_concurrency may return 0, so the clamp guarantees one thread.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16);
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (size_t t = 0; t < std::min(threads, count); ++t)
        pool.emplace_back([&] {
            // The atomic counter hands out each index once, but jobs finish in no fixed order. A
            // job must not throw, since an exception leaving a thread ends the program.
            for (size_t i = next++; i < count; i = next++) job(i);
        });
    for (auto& th : pool) th.join();
}

std::vector<SurfacePtr> renderAll(const std::vector<Picture>& pictures) {
    // Sized up front so each job fills its own slot without a lock.
    std::vector<SurfacePtr> out(pictures.size());
    parallelFor(pictures.size(),
                [&](size_t i) { out[i] = renderPicture(pictures[i].width, pictures[i].height, pictures[i].draw); });
    return out;
}

}  // namespace art
