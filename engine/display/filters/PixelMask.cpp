/*
 * Draws a masked object from a cached picture held in a table keyed by object. renderPixelMask()
 * compares a signature of the object, the mask and its placement with the stored one, and
 * rebuild() makes the picture again when they differ. While the content is captured, a marker lets
 * that object draw itself unmasked. The table, the marker and the counter are unlocked statics, so
 * all calls belong on one thread.
 */
#include "engine/display/filters/PixelMask.h"

#include <unordered_map>

#include "engine/display/DisplayObject.h"
#include "engine/display/DynamicAtlas.h"
#include "engine/display/Painter.h"
#include "engine/display/RenderDevice.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/filters/CachedFilter.h"

namespace eng {
namespace {
struct MaskCache {
    // Weak, so the table does not keep the object alive, and a new object at a reused address can
    // be told from the old one.
    Weak<DisplayObject> owner;
    Ref<Texture> texture;
    Point origin;
    std::uint64_t signature = 0;
};

// Keyed by object; an entry whose owner has gone is dropped when the table grows.
std::unordered_map<const DisplayObject*, MaskCache>& caches() {
    static std::unordered_map<const DisplayObject*, MaskCache> table;
    return table;
}
int& rebuilds() {
    static int n = 0;
    return n;
}
const DisplayObject*& drawingContentOf() {
    static const DisplayObject* obj = nullptr;
    return obj;
}

void prune() {
    // Entries of living objects stay, so the table can grow past the size that triggers this.
    auto& table = caches();
    for (auto it = table.begin(); it != table.end();) it = it->second.owner.expired() ? table.erase(it) : std::next(it);
}

std::uint64_t signatureOf(DisplayObject& object, DisplayObject& mask) {
    Matrix m = mask.transformationMatrix();
    // subtreeSignature() leaves out the root's transform and alpha. The mask's are mixed in below
    // because they shape the result; the object's are not, so moving or fading it reuses the
    // cache.
    std::uint64_t h = subtreeSignature(object) * 31 + subtreeSignature(mask);
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty, mask.alpha(), contentScale()})
        h = h * 1099511628211ull ^ std::hash<double>{}(v);
    return h;
}

Bitmap drawInto(DisplayObject& obj, const Rect& area, double scale, const Matrix& place, double alpha) {
    RenderTexture target(area.width, area.height, scale);
    if (!target.valid()) return {};
    target.draw(obj, &place, alpha);
    return target.toBitmap();
}

bool rebuild(DisplayObject& object, DisplayObject& mask, MaskCache& cache) {
    cache.texture.reset();
    Matrix maskPlace = mask.transformationMatrix();
    // The mask's matrix places it in the object's own coordinates. An object spanning 0 to 100
    // with a 50 wide mask at x = 80 leaves an area from 80 to 100.
    Rect area = object.getBounds(&object).intersected(maskPlace.transformRect(mask.getBounds(&mask)));
    if (area.width <= 0 || area.height <= 0) return false;
    double scale = contentScale();
    int maxSide = RenderDevice::maxTextureSize();
    // With a limit of 4096, an area 3000 units wide at scale 2 would need 6000 pixels, so the
    // scale drops to about 1.365.
    if (std::max(area.width, area.height) * scale > maxSide) scale = maxSide / std::max(area.width, area.height);
    Matrix toArea = Matrix::translation(-area.x, -area.y);
    // Without this marker, drawing the object would come back to renderPixelMask() and start
    // another rebuild.
    drawingContentOf() = &object;
    // The inverse cancels the object's own alpha (0.5 passes 2), which would otherwise be baked
    // into the cache.
    Bitmap content = drawInto(object, area, scale, toArea, object.alpha() > 0 ? 1 / object.alpha() : 1);
    drawingContentOf() = nullptr;
    Bitmap coverage = drawInto(mask, area, scale, toArea * maskPlace, 1);
    // The loop below walks both buffers with one count, so their sizes must match.
    if (content.isEmpty() || coverage.width() != content.width() || coverage.height() != content.height()) return false;
    std::uint8_t* p = content.pixels();
    const std::uint8_t* m = coverage.pixels();
    for (std::size_t i = 0, n = std::size_t(content.width()) * content.height(); i < n; ++i, p += 4, m += 4)
        for (int c = 0; c < 4; ++c) p[c] = std::uint8_t((p[c] * m[3] + 127) / 255);  // premultiplied × coverage
    unpremultiply(content);
    cache.texture = DynamicAtlas::shared().add(content, scale);  // batches with the text beside it
    cache.origin = {area.x, area.y};
    ++rebuilds();
    return true;
}
}  // namespace

void releasePixelMask(const DisplayObject& object) { caches().erase(&object); }

void renderPixelMask(DisplayObject& object, Painter& painter) {
    Ref<DisplayObject> mask = object.mask();
    if (!mask || drawingContentOf() == &object) return object.render(painter);
    auto& table = caches();
    if (!table.count(&object) && table.size() > 32) prune();
    MaskCache& cache = table[&object];
    // True for a fresh entry and for one left by a dead object at the same address; both start
    // empty.
    if (cache.owner.lock().get() != &object) {
        cache = MaskCache{};
        cache.owner = object.weakRef();
    }
    std::uint64_t sig = signatureOf(object, *mask);
    if (!cache.texture || cache.texture->isDisposed() || sig != cache.signature) {
        // A failed rebuild leaves the texture null, so the next draw tries again even though the
        // signature matches.
        cache.signature = sig;
        painter.flush();
        rebuild(object, *mask, cache);
    }
    if (!cache.texture || cache.texture->isDisposed()) {
        // nothing to show (no renderer, or the mask misses the object); without a renderer draw unmasked
        if (!RenderDevice::renderer()) object.render(painter);
        return;
    }
    double l = cache.origin.x, t = cache.origin.y, r = l + cache.texture->width(), b = t + cache.texture->height();
    Corner c[4] = {{{l, t}, {0, 0}}, {{r, t}, {1, 0}}, {{l, b}, {0, 1}}, {{r, b}, {1, 1}}};
    painter.drawQuad(cache.texture.get(), c);
}

int pixelMaskRebuilds() { return rebuilds(); }

}  // namespace eng
