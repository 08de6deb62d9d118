#pragma once
// The pipeline every pixel filter shares: render the object's subtree into a
// target texture covering its bounds plus the effect's margin, read it back,
// process it on the CPU, un-premultiply, upload, then draw that texture each
// frame. The cache is rebuilt only when the subtree changes (textures, sizes,
// colours, text, children, transforms inside it), on invalidate(), or when the
// content scale changes; freeze() keeps it for good.
#include <cmath>
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Filter.h"
#include "engine/display/Texture.h"

namespace eng {

class CachedFilter : public Filter {
public:
    explicit CachedFilter(double resolution = 1) : resolution_(resolution > 0 ? resolution : 1) {}

    void render(DisplayObject& object, Painter& painter) override;
    void invalidate() override { dirty_ = true; }
    void dispose() override { cache_.reset(); }
    // Keeps the current cache whatever changes (built on the next draw if none).
    void freeze() { frozen_ = true; }
    void unfreeze() { frozen_ = false; }
    bool isFrozen() const { return frozen_; }
    double resolution() const { return resolution_; }
    void setResolution(double r) { resolution_ = r > 0 ? r : 1, dirty_ = true; }

    // The area the filtered object covers (its bounds plus the margin) in space.
    Rect drawnBounds(const DisplayObject& object, const DisplayObject* space) const;
    // Times the cache was built (tests).
    int rebuildCount() const { return rebuilds_; }

protected:
    // Pixels of margin on each side at the given pixels per stage unit.
    virtual int marginPixels(double pixelScale) const { return int(std::ceil(margin() * pixelScale)); }
    // A blurred result: drawn at a lower resolution where it is large, so that
    // its cache shares a page with the other run-time pictures.
    virtual bool softOutput() const { return false; }
    // In place, on premultiplied RGBA; the result stays premultiplied.
    virtual void process(Bitmap& premultiplied, double pixelScale) = 0;
    // Parameters changed: rebuild on the next draw.
    void changed() { dirty_ = true; }

private:
    bool rebuild(DisplayObject& object);
    void drawCache(Painter& painter);

    double resolution_;
    Ref<Texture> cache_;
    Point cacheOrigin_;  // local position of the cache's top-left corner
    Rect cachePaints_;   // where the cache has visible pixels, in fractions of it
    std::uint64_t signature_ = 0;
    double builtScale_ = 0;
    bool dirty_ = true, frozen_ = false, drawingContent_ = false;
    bool cacheClear_ = false;  // the result has no visible pixel
    int rebuilds_ = 0;
};

// The subtree as drawn, unchanged (Container::flatten).
class SnapshotFilter : public CachedFilter {
public:
    using CachedFilter::CachedFilter;

protected:
    void process(Bitmap&, double) override {}
};

// A fingerprint of everything drawn in a subtree, relative to its root.
std::uint64_t subtreeSignature(const DisplayObject& root);

// Straight alpha from premultiplied, in place.
void unpremultiply(Bitmap& bitmap);

}  // namespace eng
