#include "engine/display/filters/CachedFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/Container.h"
#include "engine/display/DynamicAtlas.h"
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderDevice.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/filters/PixelMask.h"
#include "engine/text/TextField.h"

namespace eng {
namespace {
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    void bytes(const void* p, std::size_t n) {
        auto* c = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void add(const std::string& s) { bytes(s.data(), s.size()), add(s.size()); }
};

void hashObject(Hasher& h, const DisplayObject& o, bool isRoot) {
    h.add(&o);
    h.add(o.visible());
    // Nothing below a hidden object is drawn, so changes there leave the fingerprint alone.
    if (!o.visible()) return;
    if (!isRoot) {  // the root's own transform and alpha apply when the cache is drawn
        Matrix m = o.transformationMatrix();
        h.add(m.a), h.add(m.b), h.add(m.c), h.add(m.d), h.add(m.tx), h.add(m.ty);
        h.add(o.alpha());
        h.add(int(o.blendMode()));
        h.add(o.filter().get());
    }
    if (auto* c = dynamic_cast<const Container*>(&o)) {
        h.add(c->numChildren());
        if (auto& clip = c->clipRect()) h.add(clip->x), h.add(clip->y), h.add(clip->width), h.add(clip->height);
        for (auto& child : c->children()) hashObject(h, *child, false);
        return;
    }
    Rect b = o.getBounds(&o);
    h.add(b.x), h.add(b.y), h.add(b.width), h.add(b.height);
    if (auto* img = dynamic_cast<const Image*>(&o)) {
        h.add(img->texture().get()), h.add(img->color());
        if (img->texture()) h.add(img->texture()->isDisposed());
    } else if (auto* q = dynamic_cast<const Quad*>(&o)) {
        for (int i = 0; i < 4; ++i) h.add(q->vertexColor(i));
    } else if (auto* t = dynamic_cast<const TextField*>(&o)) {
        h.add(t->text()), h.add(t->font()), h.add(t->fontSize()), h.add(t->color()), h.add(t->bold());
        h.add(int(t->hAlign())), h.add(int(t->vAlign()));
    }
}
}  // namespace

std::uint64_t subtreeSignature(const DisplayObject& root) {
    Hasher h;
    hashObject(h, root, true);
    return h.h;
}

void unpremultiply(Bitmap& bitmap) {
    std::uint8_t* p = bitmap.pixels();
    for (std::size_t i = 0, n = std::size_t(bitmap.width()) * bitmap.height(); i < n; ++i, p += 4) {
        int a = p[3];
        if (a == 0 || a == 255) continue;
        // Rounds to nearest, so 64 at alpha 128 becomes 128; the cap catches a colour larger than
        // its alpha.
        for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(std::min(255, (p[c] * 255 + a / 2) / a));
    }
}

namespace {
// The part of the picture with anything in it, one clear pixel around (a
// sampler reading past an edge still finds nothing there): a glow around a
// small label inside a large field paints only around the label, so the
// neighbours' pictures that cross its empty corners still batch past it.
SDL_Rect visiblePart(const Bitmap& b) {
    int l = b.width(), t = b.height(), r = -1, btm = -1;
    const std::uint8_t* p = b.pixels();
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x, p += 4)
            if (p[3]) l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), btm = std::max(btm, y);
    if (r < 0) return {0, 0, 0, 0};
    l = std::max(0, l - 1), t = std::max(0, t - 1);
    r = std::min(b.width() - 1, r + 1), btm = std::min(b.height() - 1, btm + 1);
    return {l, t, r - l + 1, btm - t + 1};
}

// The subtree's picture now shows what the caches inside it drew: they are
// drawn again only when it is rebuilt, so their spots go back to the page
// (a round portrait's glow and cut picture under its one picture).
void releaseInnerCaches(const DisplayObject& root) {
    auto* c = dynamic_cast<const Container*>(&root);
    if (!c) return;
    for (const Ref<DisplayObject>& child : c->children()) {
        if (auto* f = dynamic_cast<CachedFilter*>(child->filter().get()); f && !f->isFrozen()) f->dispose();
        if (child->mask()) releasePixelMask(*child);
        releaseInnerCaches(*child);
    }
}
}  // namespace

void CachedFilter::render(DisplayObject& object, Painter& painter) {
    if (drawingContent_) return painter.renderContent(object);  // our own pass into the target
    double scale = contentScale() * resolution_;
    bool stale = !cache_ || cache_->isDisposed() ||
        (!frozen_ && (dirty_ || scale != builtScale_ || subtreeSignature(object) != signature_));
    if (stale) {
        painter.flush();
        if (rebuild(object)) ++painter.stats().filterRebuilds;
    }
    if (cache_ && !cache_->isDisposed()) drawCache(painter);
    else painter.renderContent(object);  // no renderer: draw unfiltered
}

bool CachedFilter::rebuild(DisplayObject& object) {
    dirty_ = false;
    signature_ = subtreeSignature(object);
    cache_.reset();
    Rect b = object.getBounds(&object);
    double scale = contentScale() * resolution_;
    builtScale_ = scale;
    // lowered to fit the renderer's largest texture, or a shared page where
    // the result is soft enough to lose nothing by it
    int maxSide = softOutput() ? DynamicAtlas::shared().pageSide() / 2 - 2 * DynamicAtlas::kPadding
                               : RenderDevice::maxTextureSize();
    for (int i = 0; i < 8; ++i) {
        double side = std::max(b.width, b.height) * scale + 2 * marginPixels(scale);
        if (side <= maxSide) break;
        scale *= maxSide / side * 0.99;
    }
    int m = marginPixels(scale);
    double mu = m / scale;
    Rect area{b.x - mu, b.y - mu, b.width + 2 * mu, b.height + 2 * mu};
    if (area.width <= 0 || area.height <= 0) return false;
    RenderTexture target(area.width, area.height, scale);
    if (!target.valid()) return false;
    // draw the content at the target's origin, without the object's own alpha
    Matrix place = Matrix::translation(-area.x, -area.y);
    drawingContent_ = true;
    target.draw(object, &place, object.alpha() > 0 ? 1 / object.alpha() : 1);
    drawingContent_ = false;
    Bitmap pixels = target.toBitmap();
    if (pixels.isEmpty()) return false;
    releaseInnerCaches(object);
    process(pixels, scale);
    unpremultiply(pixels);
    const SDL_Rect part = visiblePart(pixels);
    cacheClear_ = part.w == 0;
    const double w = pixels.width(), h = pixels.height();
    cachePaints_ = {part.x / w, part.y / h, part.w / w, part.h / h};
    cache_ = DynamicAtlas::shared().add(pixels, scale);
    cacheOrigin_ = {area.x, area.y};
    ++rebuilds_;
    return true;
}

void CachedFilter::drawCache(Painter& painter) {
    if (cacheClear_ && painter.blendMode() != BlendMode::None) return;  // nothing to show
    double l = cacheOrigin_.x, t = cacheOrigin_.y, r = l + cache_->width(), btm = t + cache_->height();
    Corner c[4] = {{{l, t}, {0, 0}}, {{r, t}, {1, 0}}, {{l, btm}, {0, 1}}, {{r, btm}, {1, 1}}};
    painter.drawQuad(cache_.get(), c, &cachePaints_);
}

Rect CachedFilter::drawnBounds(const DisplayObject& object, const DisplayObject* space) const {
    double scale = contentScale() * resolution_;
    double mu = marginPixels(scale) / scale;
    Rect b = object.getBounds(&object);
    Rect area{b.x - mu, b.y - mu, b.width + 2 * mu, b.height + 2 * mu};
    return object.getTransformationMatrix(space).transformRect(area);
}

}  // namespace eng
