#include "engine/display/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Texture.h"

namespace eng {
namespace {
SDL_BlendMode toSdl(BlendMode m) {
    switch (m) {
        case BlendMode::Add: return SDL_BLENDMODE_ADD;
        case BlendMode::None: return SDL_BLENDMODE_NONE;
        default: return SDL_BLENDMODE_BLEND;
    }
}
std::uint8_t channel(double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
std::vector<BatchNote>* trace = nullptr;

void note(const Batcher::Out& batch) {
    if (!trace || batch.vertexCount <= 0) return;
    BatchNote n{batch.key.page, batch.key.blend, batch.indexCount / 3, {}};
    const SDL_FPoint& p0 = batch.vertices[0].position;
    n.box = {p0.x, p0.y, p0.x, p0.y};
    for (int i = 1; i < batch.vertexCount; ++i) {
        const SDL_FPoint& p = batch.vertices[i].position;
        n.box.join({p.x, p.y, p.x, p.y});
    }
    trace->push_back(n);
}
}  // namespace

void Painter::traceBatches(std::vector<BatchNote>* into) { trace = into; }

// With a null renderer software_ stays false, so quads are not cut into pieces when batches are
// only counted.
Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Painter::renderRoot(DisplayObject& root, const Matrix& base, double alpha) {
    stats_ = {};
    clipStack_.clear();
    batcher_.clear();
    key_ = {};
    lastOutPage_ = nullptr, outAny_ = false;
    if (recording_) {
        frame_.clear();
        cover_ = {};
        submitted_ = 0;
    }
    state_ = {base, alpha, BlendMode::Normal};
    renderObject(root);
    flush();
}

void Painter::renderObject(DisplayObject& obj) {
    if (!obj.visible() || obj.alpha() <= 0 || obj.isDisposed()) return;
    State saved = state_;
    state_.matrix = obj.drawnMatrix(state_.matrix);
    state_.alpha *= obj.alpha();
    if (obj.blendMode() != BlendMode::Auto) state_.blend = obj.blendMode();
    ++stats_.displayObjects;
    if (obj.filter()) obj.filter()->render(obj, *this);
    else if (obj.mask() && DisplayObject::maskRenderer()) DisplayObject::maskRenderer()(obj, *this);
    else obj.render(*this);
    state_ = saved;
}

// Visibility is not checked and displayObjects is not raised here, unlike in renderObject().
void Painter::renderContent(DisplayObject& obj) { obj.render(*this); }

void Painter::drawQuad(const Texture* texture, const Corner (&corners)[4], const Rect* paints) {
    if (capture_) {
        if (texture && texture->isDisposed()) return;
        Corner kept[4];
        for (int i = 0; i < 4; ++i)
            kept[i] = {state_.matrix.apply(corners[i].pos), corners[i].uv, corners[i].color,
                       corners[i].alpha * state_.alpha};
        return capture_->keep(texture, kept, paints, state_.blend);
    }
    const TexturePage* page = nullptr;
    std::optional<Point> solidUv;
    if (texture) {
        if (texture->drawsNothing()) return;  // a removed atlas, a page not loaded
        page = texture->page().get();
    } else {
        if (isClear(corners)) return;
        page = solidPage();
        if (page) solidUv = page->whitePoint();
    }
    key_ = {page, page ? page->sdl() : nullptr, state_.blend};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Corner& c = corners[i];
        Point p = state_.matrix.apply(c.pos);
        Point uv = texture ? texture->uv(c.uv.x, c.uv.y) : solidUv.value_or(c.uv);
        v[i].position = {float(p.x), float(p.y)};
        v[i].color = {std::uint8_t((c.color >> 16) & 0xFF), std::uint8_t((c.color >> 8) & 0xFF),
                      std::uint8_t(c.color & 0xFF), channel(c.alpha * state_.alpha)};
        v[i].tex_coord = {float(uv.x), float(uv.y)};
    }
    if (software_) snapForCopy(v);
    // a solid quad is as opaque as its corners
    keyCovers_ = targetWidth_ > 0 && targetHeight_ > 0 && covers(v, !texture || texture->isOpaque());
    if (keyCovers_) hideAllBefore();
    keyPaints_.reset();
    if (paints && state_.blend != BlendMode::None) {  // a replacing blend changes every pixel it covers
        const SDL_Vertex p[4] = {blend(v, paints->x, paints->y), blend(v, paints->right(), paints->y),
                                 blend(v, paints->x, paints->bottom()), blend(v, paints->right(), paints->bottom())};
        Batcher::Box box{p[0].position.x, p[0].position.y, p[0].position.x, p[0].position.y};
        for (const SDL_Vertex& c : p) box.join({c.position.x, c.position.y, c.position.x, c.position.y});
        keyPaints_ = box;
    }
    int pieces = page && software_ ? softwarePieces(v, std::max(page->width(), page->height())) : 1;
    keyHides_ = hiderBox(texture, v);
    if (keyHides_ && !clipStack_.empty()) clipHides(clipStack_.back());
    if (pieces == 1) {
        if (recording_ && keyHides_) noteHider(v, *keyHides_);
        emit(v);
    } else {
        // Pieces are cut at the target's edges: SDL's software renderer
        // loses the last row or column of a clipped one that reaches past
        // an edge. A copied picture is cut on whole pixels, its pieces
        // copied too.
        const Rect on = partOnTarget(v);
        const bool copied = copiesAsRectangle(v);
        const float x0 = v[0].position.x, x1 = v[3].position.x, y0 = v[0].position.y, y1 = v[3].position.y;
        const auto cut = [&](double t, float from, float to) {
            return copied && to != from ? (std::round(from + t * (to - from)) - from) / (to - from) : t;
        };
        for (int j = 0; j < pieces; ++j)
            for (int i = 0; i < pieces; ++i) {
                double a0 = cut(std::max(on.x, double(i) / pieces), x0, x1);
                double a1 = cut(std::min(on.right(), double(i + 1) / pieces), x0, x1);
                double b0 = cut(std::max(on.y, double(j) / pieces), y0, y1);
                double b1 = cut(std::min(on.bottom(), double(j + 1) / pieces), y0, y1);
                if (a1 <= a0 || b1 <= b0) continue;
                SDL_Vertex part[4] = {blend(v, a0, b0), blend(v, a1, b0), blend(v, a0, b1), blend(v, a1, b1)};
                if (copied) snapForCopy(part);
                emit(part);
            }
    }
    ++stats_.quads;
}

// A solid quad joins the pending batch when its page has a white square:
// white modulated by the corner colours fills exactly as no texture does.
const TexturePage* Painter::solidPage() const {
    const TexturePage* page = key_.page;
    if (batcher_.empty() || !page || page->isDisposed() || !page->whitePoint()) return nullptr;
    return page;
}

// Fully transparent everywhere; only a blend that replaces pixels still shows it.
bool Painter::isClear(const Corner (&corners)[4]) const {
    if (state_.blend == BlendMode::None) return false;
    // Compares the rounded byte that would be drawn, so an alpha of 0.001 (0.255 of 255) already
    // counts as clear.
    return std::all_of(std::begin(corners), std::end(corners),
                       [&](const Corner& c) { return channel(c.alpha * state_.alpha) == 0; });
}

void Painter::emit(const SDL_Vertex (&v)[4]) {
    if (!clipStack_.empty() && !inside(v, clipStack_.back())) return emitClipped(v, clipStack_.back());
    static constexpr int kQuad[] = {0, 1, 2, 1, 3, 2};
    // Split along tl-br, SDL's software renderer knows the two triangles for
    // a rectangle and copies it, about four times faster than it fills them.
    static constexpr int kRectangle[] = {0, 1, 3, 0, 3, 2};
    batcher_.add(key_, v, 4, software_ && copiesAsRectangle(v) ? kRectangle : kQuad, 6, keyCovers_,
                 keyPaints_ ? &*keyPaints_ : nullptr, keyHides_ ? &*keyHides_ : nullptr);
    keyCovers_ = false;  // a cut-up quad covers and hides from its first piece on
    keyHides_.reset();
}

namespace {
SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mix8 = [t](std::uint8_t x, std::uint8_t y) { return std::uint8_t(std::lround(x + (y - x) * double(t))); };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            {mix8(a.color.r, b.color.r), mix8(a.color.g, b.color.g), mix8(a.color.b, b.color.b),
             mix8(a.color.a, b.color.a)},
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// A quad cut by four edges has at most eight corners: no heap per clipped quad.
struct Polygon {
    SDL_Vertex v[8];
    int n = 0;
    void push(const SDL_Vertex& p) {
        if (n < 8) v[n++] = p;
    }
};

// The part of a convex polygon on the inner side of one clip edge
// (Sutherland-Hodgman); side(v) > 0 inside.
template <class Side>
Polygon clipEdge(const Polygon& in, Side side) {
    Polygon out;
    for (int i = 0; i < in.n; ++i) {
        const SDL_Vertex &a = in.v[i], &b = in.v[(i + 1) % in.n];
        float sa = side(a), sb = side(b);
        if (sa >= 0) out.push(a);
        if ((sa >= 0) != (sb >= 0)) out.push(lerp(a, b, sa / (sa - sb)));
    }
    return out;
}
}  // namespace

// Screen-space cutting is exact: the renderer interpolates linearly there too.
bool Painter::inside(const SDL_Vertex (&v)[4], const SDL_Rect& clip) {
    return std::all_of(std::begin(v), std::end(v), [&](const SDL_Vertex& p) {
        return p.position.x >= float(clip.x) && p.position.x <= float(clip.x + clip.w) &&
            p.position.y >= float(clip.y) && p.position.y <= float(clip.y + clip.h);
    });
}

// A quad wholly outside comes out with fewer than three corners: nothing.
void Painter::emitClipped(const SDL_Vertex (&v)[4], const SDL_Rect& clip) {
    const float l = float(clip.x), t = float(clip.y), r = float(clip.x + clip.w), b = float(clip.y + clip.h);
    if (clip.w <= 0 || clip.h <= 0) return;
    Polygon poly;
    for (int i : {0, 1, 3, 2}) poly.push(v[i]);  // around the quad
    poly = clipEdge(poly, [l](const SDL_Vertex& p) { return p.position.x - l; });
    poly = clipEdge(poly, [r](const SDL_Vertex& p) { return r - p.position.x; });
    poly = clipEdge(poly, [t](const SDL_Vertex& p) { return p.position.y - t; });
    poly = clipEdge(poly, [b](const SDL_Vertex& p) { return b - p.position.y; });
    if (poly.n < 3) return;
    int fan[3 * 6];
    int n = 0;
    for (int i = 1; i + 1 < poly.n; ++i)
        for (int k : {0, i, i + 1}) fan[n++] = k;
    batcher_.add(key_, poly.v, poly.n, fan, n, false, keyPaints_ ? &*keyPaints_ : nullptr,
                 keyHides_ ? &*keyHides_ : nullptr);
    keyHides_.reset();
}

// A clipped quad hides only inside its clip: of a quad cut into pieces, the
// first that goes out unclipped must not leave out what the clip kept bare.
void Painter::clipHides(const SDL_Rect& clip) {
    Batcher::Box& h = *keyHides_;
    h.l = std::max(h.l, float(clip.x)), h.t = std::max(h.t, float(clip.y));
    h.r = std::min(h.r, float(clip.x + clip.w)), h.b = std::min(h.b, float(clip.y + clip.h));
    if (h.r <= h.l || h.b <= h.t) keyHides_.reset();
}

// SDL's software triangle filler overflows its fixed-point texture maths once
// a triangle's area times the texture size passes about 2^29 and then reads
// outside the texture; big quads are cut into pieces that stay well below.
int Painter::softwarePieces(const SDL_Vertex (&v)[4], int textureSize) {
    double ax = v[1].position.x - v[0].position.x, ay = v[1].position.y - v[0].position.y;
    double bx = v[2].position.x - v[0].position.x, by = v[2].position.y - v[0].position.y;
    // The cross product of the two edges from the top-left corner is the quad's area, twice that
    // of one triangle.
    double load = std::fabs(ax * by - ay * bx) * textureSize;
    constexpr double kLimit = double(1 << 27);
    if (load <= kLimit) return 1;
    // The load falls with the square of the pieces per side, hence the root. A 1024 x 1024 quad on
    // a 2048 page has load 2^31, 16 times the limit, so it is cut 4 by 4. The cap of 64 bounds the
    // vertex count.
    return std::min(64, int(std::ceil(std::sqrt(load / kLimit))));
}

// Upright on whole pixels from whole texels: SDL copies such a quad into a
// rectangle of whole pixels from a rectangle of whole texels, which off
// either grid would lose or add a row.
bool Painter::copiesAsRectangle(const SDL_Vertex (&v)[4]) const {
    if (!copyable(v)) return false;
    const TexturePage& page = *key_.page;
    // Texels as SDL counts them, from the texture coordinates times the size.
    const float x0 = v[0].tex_coord.x * float(page.width()), x1 = v[3].tex_coord.x * float(page.width());
    const float y0 = v[0].tex_coord.y * float(page.height()), y1 = v[3].tex_coord.y * float(page.height());
    const auto whole = [](float x) { return x == std::floor(x); };
    const SDL_FPoint &at = v[0].position, &to = v[3].position;
    return whole(at.x) && whole(at.y) && whole(to.x) && whole(to.y) && whole(x0) && whole(y0) && whole(x1) &&
        whole(y1) && to.x > at.x && to.y > at.y;
}

// What SDL would copy on the grids: a picture on the target's rows and
// columns, upright, of one colour, not added. (Colours per corner shade
// across the diagonal; a texture running across is turned a quarter; SDL's
// mirrored copies are a pixel off, and it adds a copy's pixels unlike a fill's.)
bool Painter::copyable(const SDL_Vertex (&v)[4]) const {
    if (!key_.page || toSdl(key_.blend) == SDL_BLENDMODE_ADD || !axisAligned(v)) return false;
    const auto sameColour = [&](const SDL_Vertex& c) {
        return std::memcmp(&c.color, &v[0].color, sizeof c.color) == 0;
    };
    const SDL_FPoint &tl = v[0].tex_coord, &br = v[3].tex_coord;
    return std::all_of(v + 1, v + 4, sameColour) && tl.x == v[2].tex_coord.x && br.x == v[1].tex_coord.x &&
        tl.y == v[1].tex_coord.y && br.y == v[2].tex_coord.y && br.x > tl.x && br.y > tl.y &&
        v[3].position.x > v[0].position.x && v[3].position.y > v[0].position.y;
}

// A picture SDL would copy goes to the nearest whole pixels and texels: SDL's
// software renderer then copies it instead of filling two triangles, which
// themselves take the pixels whose centres they cover, each from its nearest
// texel.
void Painter::snapForCopy(SDL_Vertex (&v)[4]) const {
    if (!copyable(v)) return;
    const TexturePage* page = key_.page;
    const auto snap = [](float& a, float& b, float& ta, float& tb, float size) {
        const float perPixel = b != a ? (tb - ta) / (b - a) : 0.0f;
        const float a2 = std::floor(a + 0.5f), b2 = std::floor(b + 0.5f);
        const float ta2 = ta + (a2 - a) * perPixel, tb2 = ta + (b2 - a) * perPixel;
        a = a2, b = b2;
        ta = std::floor(ta2 * size + 0.5f) / size, tb = std::floor(tb2 * size + 0.5f) / size;
    };
    float x0 = v[0].position.x, x1 = v[3].position.x, y0 = v[0].position.y, y1 = v[3].position.y;
    float u0 = v[0].tex_coord.x, u1 = v[3].tex_coord.x, w0 = v[0].tex_coord.y, w1 = v[3].tex_coord.y;
    snap(x0, x1, u0, u1, float(page->width()));
    snap(y0, y1, w0, w1, float(page->height()));
    // SDL refuses a whole call with a texture coordinate off the page: a
    // picture at the page's edge that would reach past it stays as it is.
    const auto onPage = [](float t) { return t >= 0 && t <= 1; };
    if (!onPage(u0) || !onPage(u1) || !onPage(w0) || !onPage(w1)) return;
    const float xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1}, us[4] = {u0, u1, u0, u1}, ws[4] = {w0, w0, w1, w1};
    for (int i = 0; i < 4; ++i) v[i].position = {xs[i], ys[i]}, v[i].tex_coord = {us[i], ws[i]};
}

// Corners tl, tr, bl, br on the target's rows and columns (no turn, no shear).
bool Painter::axisAligned(const SDL_Vertex (&v)[4]) {
    return v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
        v[0].position.x == v[2].position.x && v[1].position.x == v[3].position.x;
}

// The fractions of an axis-aligned quad (from its top-left corner) that lie
// on the target; all of any other quad.
Rect Painter::partOnTarget(const SDL_Vertex (&v)[4]) const {
    if (!axisAligned(v) || targetWidth_ <= 0 || targetHeight_ <= 0) return {0, 0, 1, 1};
    const auto span = [](double from, double to, double size) {
        if (from == to) return std::pair{0.0, 1.0};
        const double p = (0 - from) / (to - from), q = (size - from) / (to - from);
        return std::pair{std::max(0.0, std::min(p, q)), std::min(1.0, std::max(p, q))};
    };
    const auto [a0, a1] = span(v[0].position.x, v[1].position.x, targetWidth_);
    const auto [b0, b1] = span(v[0].position.y, v[2].position.y, targetHeight_);
    return {a0, b0, a1 - a0, b1 - b0};
}

// The point at (a, b) of the quad, corners tl, tr, bl, br; colours too.
SDL_Vertex Painter::blend(const SDL_Vertex (&v)[4], double a, double b) {
    auto mix = [&](float tl, float tr, float bl, float br) {
        const double top = (1 - a) * tl + a * tr, bottom = (1 - a) * bl + a * br;
        return float(top == bottom ? top : (1 - b) * top + b * bottom);  // exact along a row or column
    };
    auto mix8 = [&](std::uint8_t tl, std::uint8_t tr, std::uint8_t bl, std::uint8_t br) {
        return std::uint8_t(std::lround(mix(tl, tr, bl, br)));
    };
    SDL_Vertex r;
    r.position = {mix(v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x),
                  mix(v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y)};
    r.tex_coord = {mix(v[0].tex_coord.x, v[1].tex_coord.x, v[2].tex_coord.x, v[3].tex_coord.x),
                   mix(v[0].tex_coord.y, v[1].tex_coord.y, v[2].tex_coord.y, v[3].tex_coord.y)};
    r.color = {mix8(v[0].color.r, v[1].color.r, v[2].color.r, v[3].color.r),
               mix8(v[0].color.g, v[1].color.g, v[2].color.g, v[3].color.g),
               mix8(v[0].color.b, v[1].color.b, v[2].color.b, v[3].color.b),
               mix8(v[0].color.a, v[1].color.a, v[2].color.a, v[3].color.a)};
    return r;
}

void Painter::drawImage(const Texture& texture, double width, double height, std::uint32_t tint) {
    // width/height are the frame size the object shows; the region is scaled with it.
    Rect d = texture.drawRect();
    double sx = texture.width() > 0 ? width / texture.width() : 1;
    double sy = texture.height() > 0 ? height / texture.height() : 1;
    double l = d.x * sx, t = d.y * sy, r = (d.x + d.width) * sx, b = (d.y + d.height) * sy;
    Corner c[4] = {
        {{l, t}, {0, 0}, tint, 1}, {{r, t}, {1, 0}, tint, 1}, {{l, b}, {0, 1}, tint, 1}, {{r, b}, {1, 1}, tint, 1}};
    drawQuad(&texture, c);
}

void Painter::drawRect(const Rect& r, std::uint32_t color, double alpha) {
    Corner c[4] = {{{r.x, r.y}, {0, 0}, color, alpha},
                   {{r.right(), r.y}, {1, 0}, color, alpha},
                   {{r.x, r.bottom()}, {0, 1}, color, alpha},
                   {{r.right(), r.bottom()}, {1, 1}, color, alpha}};
    drawQuad(nullptr, c);
}

void Painter::capture(QuadSink& into, const std::function<void()>& draw) {
    QuadSink* outer = capture_;
    const State saved = state_;
    capture_ = &into;
    state_ = {};
    draw();
    capture_ = outer;
    state_ = saved;
}

void Painter::pushClip(const Rect& local) {
    if (capture_) capture_->clipped();
    static bool warned = false;
    if (state_.matrix.hasRotation() && !warned) {
        warned = true;
        engineLog(LogLevel::Warning, "clip rect under a rotation: using its screen-aligned box");
    }
    Rect s = state_.matrix.transformRect(local);
    int l = int(std::floor(s.x)), t = int(std::floor(s.y));
    int r = int(std::ceil(s.right())), b = int(std::ceil(s.bottom()));
    SDL_Rect rect{l, t, std::max(0, r - l), std::max(0, b - t)};
    if (!clipStack_.empty()) {
        SDL_Rect outer = clipStack_.back(), out{};
        if (!SDL_IntersectRect(&outer, &rect, &out)) out = {outer.x, outer.y, 0, 0};
        rect = out;
    }
    clipStack_.push_back(rect);
}

void Painter::popClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

// An opaque quad over the whole target is about to be drawn: nothing before
// it can show, so none of it goes out (what was drawn already stays drawn).
void Painter::hideAllBefore() {
    batcher_.clear();
    if (!recording_) return;
    frame_.clear();
    cover_ = {};
    stats_.drawCalls = stats_.textureSwitches = 0;
    outAny_ = false;
    if (trace) trace->clear();
}

void Painter::flush() {
    batcher_.drain([this](const Batcher::Out& batch) { out(batch); });
}

void Painter::out(const Batcher::Out& batch) {
    ++stats_.drawCalls;
    note(batch);
    if (outAny_ && batch.key.page != lastOutPage_) ++stats_.textureSwitches;
    outAny_ = true, lastOutPage_ = batch.key.page;
    if (!recording_)
        return draw(batch.key.page, batch.key.texture, batch.key.blend, batch.vertices, batch.vertexCount,
                    batch.indices, batch.indexCount);
    const int nv = int(frame_.vertices.size()), ni = int(frame_.indices.size());
    if (batch.cover >= 0) cover_ = {int(frame_.commands.size()), batch.cover};
    frame_.commands.push_back(
        {batch.key.page, batch.key.texture, batch.key.blend, nv, batch.vertexCount, ni, batch.indexCount});
    frame_.vertices.insert(frame_.vertices.end(), batch.vertices, batch.vertices + batch.vertexCount);
    frame_.indices.insert(frame_.indices.end(), batch.indices, batch.indices + batch.indexCount);
}

void Painter::draw(const TexturePage* page, SDL_Texture* texture, BlendMode blend, const SDL_Vertex* v, int nv,
                   const int* idx, int ni) const {
    if (!renderer_) return;
    if (!software_ || !texture || !page) return geometry(texture, blend, v, nv, idx, ni);
    if (replaces(blend, page, v, nv)) return geometry(texture, BlendMode::None, v, nv, idx, ni);
    // SDL's software renderer stretches the white square of a solid quad
    // through a scratch surface; filled without a texture it costs a blend
    // (a plain one: SDL fills other blends as plain ones).
    const std::optional<Point>& white = page->whitePoint();
    const auto solid = [&](int k) {
        return white && toSdl(blend) == SDL_BLENDMODE_BLEND && std::all_of(idx + k, idx + k + 3, [&](int i) {
                   return v[i].tex_coord.x == float(white->x) && v[i].tex_coord.y == float(white->y);
               });
    };
    for (int from = 0; from + 2 < ni;) {
        const bool fill = solid(from);
        int to = from + 3;
        while (to + 2 < ni && solid(to) == fill) to += 3;
        geometry(fill ? nullptr : texture, blend, v, nv, idx + from, to - from);
        from = to;
    }
}

void Painter::geometry(SDL_Texture* texture, BlendMode blend, const SDL_Vertex* v, int nv, const int* idx,
                       int ni) const {
    if (texture) SDL_SetTextureBlendMode(texture, toSdl(blend));
    else SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
    SDL_RenderGeometry(renderer_, texture, v, nv, idx, ni);
}

// An opaque page drawn at full alpha gives its own pixels: SDL's software
// renderer then stretches straight into the target instead of through a
// scratch surface per quad.
bool Painter::replaces(BlendMode blend, const TexturePage* page, const SDL_Vertex* v, int nv) const {
    if (!page->isOpaque() || toSdl(blend) != SDL_BLENDMODE_BLEND) return false;
    return std::all_of(v, v + nv, [](const SDL_Vertex& x) { return x.color.a == 255; });
}

void Painter::setRecording(bool on) {
    recording_ = on;
    frame_.clear();
    batcher_.clear();
    last_.clear();
    // A recording painter presents every frame: room for a busy one up
    // front, so play never grows its buffers.
    if (on) {
        frame_.reserve(kQuadsAhead);
        last_.reserve(kQuadsAhead);
        batcher_.reserve(kQuadsAhead);
        picked_.reserve(std::size_t(kQuadsAhead) * 6);
    }
}

// An unclipped, axis-aligned quad of an opaque picture (or none), opaque at
// every corner, over the whole target hides everything drawn before it.
bool Painter::covers(const SDL_Vertex (&v)[4], bool opaque) const {
    const std::optional<Batcher::Box> box = opaqueBox(v, opaque);
    return box && box->l <= 0 && box->t <= 0 && box->r >= float(targetWidth_) && box->b >= float(targetHeight_);
}

// The box of an unclipped, axis-aligned quad of an opaque picture (or
// none), opaque at every corner: nothing drawn before it shows inside.
std::optional<Batcher::Box> Painter::opaqueBox(const SDL_Vertex (&v)[4], bool opaque) const {
    if (!opaque || !clipStack_.empty() || state_.blend == BlendMode::Add) return std::nullopt;
    for (const SDL_Vertex& c : v)
        if (c.color.a != 255) return std::nullopt;
    if (!axisAligned(v)) return std::nullopt;
    return Batcher::Box{std::min(v[0].position.x, v[1].position.x), std::min(v[0].position.y, v[2].position.y),
                        std::max(v[0].position.x, v[1].position.x), std::max(v[0].position.y, v[2].position.y)};
}

// Where an opaque quad hides what lies under it: its box less the rim that
// linear filtering mixes with what lies beside its region.
std::optional<Batcher::Box> Painter::hiderBox(const Texture* texture, const SDL_Vertex (&v)[4]) const {
    const std::optional<Batcher::Box> box = opaqueBox(v, !texture || texture->isOpaque());
    if (!box) return std::nullopt;
    const float l = box->l, t = box->t, r = box->r, b = box->b;
    float texel = 0;
    if (texture && texture->region().width > 0 && texture->region().height > 0)
        texel = std::max((r - l) / float(texture->region().width), (b - t) / float(texture->region().height));
    const float rim = std::ceil(texel) + 1;
    if (r - l <= 2 * rim || b - t <= 2 * rim) return std::nullopt;
    Batcher::Box hides{l + rim, t + rim, r - rim, b - rim};
    // Along an edge of the target nothing lies beyond to mix in, and what
    // reaches past it shows only inside.
    if (targetWidth_ > 0 && targetHeight_ > 0) {
        constexpr float kFar = 1e9f;
        if (l <= 0) hides.l = -kFar;
        if (t <= 0) hides.t = -kFar;
        if (r >= float(targetWidth_)) hides.r = kFar;
        if (b >= float(targetHeight_)) hides.b = kFar;
    }
    return hides;
}

void Painter::noteHider(const SDL_Vertex (&v)[4], const Batcher::Box& box) {
    frame_.hiders.push_back({key_.texture, {v[0], v[1], v[2]}, box.l, box.t, box.r, box.b});
}

Painter::Cover Painter::startWithin(const SDL_Rect& within) const {
    const auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (auto h = frame_.hiders.rbegin(); h != frame_.hiders.rend(); ++h) {
        if (h->l > float(within.x) || h->t > float(within.y) || h->r < float(within.x + within.w) ||
            h->b < float(within.y + within.h))
            continue;
        for (int i = int(frame_.commands.size()) - 1; i >= 0; --i) {
            const Command& c = frame_.commands[std::size_t(i)];
            if (c.texture != h->texture || c.blend == BlendMode::Add) continue;
            const SDL_Vertex* v = frame_.vertices.data() + c.firstVertex;
            const int* idx = frame_.indices.data() + c.firstIndex;
            for (int k = 0; k + 2 < c.indexCount; k += 3)
                if (same(v[idx[k]], h->first[0]) && same(v[idx[k + 1]], h->first[1]) &&
                    same(v[idx[k + 2]], h->first[2]))
                    return {i, k};
        }
    }
    return {std::max(0, cover_.command), cover_.command >= 0 ? cover_.index : 0};
}

bool Painter::sameAsLast() const {
    return frame_.commands == last_.commands && frame_.indices == last_.indices &&
        frame_.vertices.size() == last_.vertices.size() &&
        std::memcmp(frame_.vertices.data(), last_.vertices.data(), frame_.vertices.size() * sizeof(SDL_Vertex)) == 0;
}

namespace {
bool reaches(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Rect& r) {
    const float l = std::min({a.position.x, b.position.x, c.position.x});
    const float rt = std::max({a.position.x, b.position.x, c.position.x});
    const float t = std::min({a.position.y, b.position.y, c.position.y});
    const float bt = std::max({a.position.y, b.position.y, c.position.y});
    return rt >= float(r.x) && l <= float(r.x + r.w) && bt >= float(r.y) && t <= float(r.y + r.h);
}
}  // namespace

void Painter::submit(const SDL_Rect* within) {
    const Cover start = within ? startWithin(*within) : Cover{std::max(0, cover_.command), cover_.index};
    for (int i = start.command; i < int(frame_.commands.size()); ++i) {
        const Command& c = frame_.commands[std::size_t(i)];
        const int skip = i == start.command ? start.index : 0;
        const SDL_Vertex* v = frame_.vertices.data() + c.firstVertex;
        const int* idx = frame_.indices.data() + c.firstIndex + skip;
        int n = c.indexCount - skip;
        if (within) {
            picked_.clear();
            for (int k = 0; k + 2 < n; k += 3)
                if (reaches(v[idx[k]], v[idx[k + 1]], v[idx[k + 2]], *within))
                    picked_.insert(picked_.end(), idx + k, idx + k + 3);
            if (picked_.empty()) continue;
            idx = picked_.data(), n = int(picked_.size());
        }
        submitted_ += n / 3;
        draw(c.page, c.texture, c.blend, v, c.vertexCount, idx, n);
    }
}

void Painter::keepAsLast() { std::swap(frame_, last_); }

void Painter::eachTriangle(bool last, TriangleVisit visit, void* context) const {
    const Frame& f = last ? last_ : frame_;
    for (const Command& c : f.commands) {
        const SDL_Vertex* v = f.vertices.data() + c.firstVertex;
        const int* idx = f.indices.data() + c.firstIndex;
        for (int i = 0; i + 2 < c.indexCount; i += 3)
            visit(context, c.texture, c.blend, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
    }
}

}  // namespace eng
