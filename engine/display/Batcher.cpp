#include "engine/display/Batcher.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Boxes closer than this many pixels count as touching: a rasteriser may
// light a pixel whose centre lies just outside a triangle's corners.
constexpr float kMargin = 2;
// Tests of earlier pieces one addition may make before it gives up and
// starts a batch of its own (always safe, only dearer).
constexpr int kSearchBudget = 4096;
}  // namespace

bool Batcher::Box::meets(const Box& o) const {
    return l < o.r + kMargin && o.l < r + kMargin && t < o.b + kMargin && o.t < b + kMargin;
}

void Batcher::Box::join(const Box& o) {
    l = std::min(l, o.l), t = std::min(t, o.t), r = std::max(r, o.r), b = std::max(b, o.b);
}

namespace {
float orient(float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}
}  // namespace

// Whether the quad's corners, in the order given, are not its box's (a
// turned quad), and if so, its corners in order around it. A quad whose
// diagonals cannot be told (no area) keeps its box alone.
bool Batcher::outlineOf(const SDL_Vertex* v, const Box& box, Outline& out) {
    bool square = true;
    for (int i = 0; i < 4; ++i) {
        const float x = v[i].position.x, y = v[i].position.y;
        square = square && (x == box.l || x == box.r) && (y == box.t || y == box.b);
    }
    if (square) return false;
    auto crossing = [v](int a, int b, int c, int d) {
        auto o = [v](int p, int q, int r) {
            return orient(v[p].position.x, v[p].position.y, v[q].position.x, v[q].position.y, v[r].position.x,
                          v[r].position.y);
        };
        return o(a, b, c) * o(a, b, d) < 0 && o(c, d, a) * o(c, d, b) < 0;
    };
    int order[4];
    if (crossing(0, 3, 1, 2)) order[0] = 0, order[1] = 1, order[2] = 3, order[3] = 2;
    else if (crossing(0, 2, 1, 3)) order[0] = 0, order[1] = 1, order[2] = 2, order[3] = 3;
    else if (crossing(0, 1, 2, 3)) order[0] = 0, order[1] = 2, order[2] = 1, order[3] = 3;
    else return false;
    for (int i = 0; i < 4; ++i) out.x[i] = v[order[i]].position.x, out.y[i] = v[order[i]].position.y;
    return true;
}

// Separating axes: the box's own are the box test; these are the quad's.
bool Batcher::Outline::meets(const Box& box) const {
    const float bx[4] = {box.l, box.r, box.r, box.l}, by[4] = {box.t, box.t, box.b, box.b};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const float nx = y[i] - y[j], ny = x[j] - x[i];
        const float slack = kMargin * std::sqrt(nx * nx + ny * ny);
        float qMin = nx * x[0] + ny * y[0], qMax = qMin, bMin = nx * bx[0] + ny * by[0], bMax = bMin;
        for (int k = 1; k < 4; ++k) {
            const float q = nx * x[k] + ny * y[k], b = nx * bx[k] + ny * by[k];
            qMin = std::min(qMin, q), qMax = std::max(qMax, q), bMin = std::min(bMin, b), bMax = std::max(bMax, b);
        }
        if (qMax + slack < bMin || bMax + slack < qMin) return false;
    }
    return true;
}

bool Batcher::meet(const Item& a, const Item& b) {
    return a.box.meets(b.box) && (!a.turned || a.outline.meets(b.box)) && (!b.turned || b.outline.meets(a.box));
}

void Batcher::add(const Key& key, const SDL_Vertex* v, int vertexCount, const int* indices, int indexCount, bool covers,
                  const Box* paints, const Box* hides) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (hides) dropUnder(*hides);
    Item item;
    item.box = {v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
    for (int i = 1; i < vertexCount; ++i)
        item.box.join({v[i].position.x, v[i].position.y, v[i].position.x, v[i].position.y});
    item.turned = vertexCount == 4 && outlineOf(v, item.box, item.outline);
    if (paints) {
        item.box = {std::max(item.box.l, paints->l), std::max(item.box.t, paints->t), std::min(item.box.r, paints->r),
                    std::min(item.box.b, paints->b)};
        item.box.r = std::max(item.box.r, item.box.l), item.box.b = std::max(item.box.b, item.box.t);
    }
    item.firstVertex = int(vertices_.size()), item.vertexCount = vertexCount;
    item.firstIndex = int(indices_.size()), item.indexCount = indexCount;
    item.covers = covers;
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);

    const Place place = target(key, item);
    int at = place.join;
    if (place.swap) {
        std::swap(batches_[std::size_t(at)], batches_[std::size_t(at) + 1]);
        ++at;
    }
    if (at < 0) {
        at = place.insertAt;
        batches_.insert(batches_.begin() + at, Batch{key, item.box, -1, -1});
    }
    Batch& batch = batches_[std::size_t(at)];
    const int id = int(items_.size());
    items_.push_back(item);
    if (batch.last >= 0) items_[std::size_t(batch.last)].next = id;
    else batch.first = id;
    batch.last = id;
    batch.bounds.join(item.box);
}

// Walking back from the latest batch: the piece joins the first with its
// key, unless something in between overlaps it; then it starts a batch of
// its own at the end. An additive piece (a glow, a particle) starts its
// batch before the latest one instead when it does not overlap that one, so
// that the pictures of that page drawn over it later still join it.
Batcher::Place Batcher::target(const Key& key, const Item& item) const {
    const int end = int(batches_.size());
    // additive: before the latest batch, where that one lies clear of it
    const int early = key.blend == BlendMode::Add ? std::max(0, end - 1) : end;
    int budget = kSearchBudget;
    for (int j = end - 1; j >= 0; --j) {
        const Batch& b = batches_[std::size_t(j)];
        if (b.key == key) return {j, 0};
        if (!crosses(b, item, budget)) continue;
        // Under the latest batch alone, with its key's batch just before:
        // the two trade places where they do not overlap (a label over a
        // bar joins the labels drawn before the bar).
        if (j == end - 1 && j > 0 && batches_[std::size_t(j - 1)].key == key &&
            !overlap(batches_[std::size_t(j - 1)], b, budget))
            return {j - 1, 0, true};
        return {-1, std::max(j + 1, early)};
    }
    return {-1, early};
}

bool Batcher::overlap(const Batch& a, const Batch& b, int& budget) const {
    if (!a.bounds.meets(b.bounds)) return false;
    for (int i = b.first; i >= 0; i = items_[std::size_t(i)].next)
        if (crosses(a, items_[std::size_t(i)], budget)) return true;
    return false;
}

// Whether the piece overlaps a piece of the batch (or the search ran out).
bool Batcher::crosses(const Batch& batch, const Item& item, int& budget) const {
    if (!batch.bounds.meets(item.box)) return false;
    for (int i = batch.first; i >= 0; i = items_[std::size_t(i)].next) {
        if (--budget < 0) return true;
        if (meet(items_[std::size_t(i)], item)) return true;
    }
    return false;
}

// An opaque piece is about to go over the box: what lies wholly inside it
// can never show. Left out, it no longer keeps later pieces from joining an
// earlier batch either (a shop over the game leaves the game's HUD out).
void Batcher::dropUnder(const Box& hider) {
    int budget = kSearchBudget;
    for (std::size_t j = batches_.size(); j-- > 0;) {
        Batch& batch = batches_[j];
        if (!batch.bounds.meets(hider)) continue;
        int kept = -1;
        bool dropped = false;
        Box bounds{};
        for (int i = batch.first; i >= 0; i = items_[std::size_t(i)].next) {
            Item& it = items_[std::size_t(i)];
            if (--budget >= 0 && it.box.within(hider)) {
                dropped = true;
                continue;
            }
            if (kept < 0) batch.first = i, bounds = it.box;
            else items_[std::size_t(kept)].next = i, bounds.join(it.box);
            kept = i;
        }
        if (!dropped) continue;
        if (kept < 0) {
            batches_.erase(batches_.begin() + std::ptrdiff_t(j));
            continue;
        }
        items_[std::size_t(kept)].next = -1;
        batch.last = kept, batch.bounds = bounds;
    }
}

const Batcher::Out& Batcher::gather(const Batch& batch) {
    outVertices_.clear(), outIndices_.clear();
    out_ = {};
    out_.key = batch.key;
    for (int i = batch.first; i >= 0; i = items_[std::size_t(i)].next) {
        const Item& it = items_[std::size_t(i)];
        const int base = int(outVertices_.size());
        if (it.covers) out_.cover = int(outIndices_.size());
        outVertices_.insert(outVertices_.end(), vertices_.begin() + it.firstVertex,
                            vertices_.begin() + it.firstVertex + it.vertexCount);
        for (int k = 0; k < it.indexCount; ++k) outIndices_.push_back(base + indices_[std::size_t(it.firstIndex + k)]);
    }
    out_.vertices = outVertices_.data(), out_.vertexCount = int(outVertices_.size());
    out_.indices = outIndices_.data(), out_.indexCount = int(outIndices_.size());
    return out_;
}

void Batcher::clear() { vertices_.clear(), indices_.clear(), items_.clear(), batches_.clear(); }

void Batcher::reserve(int quads) {
    const std::size_t n = std::size_t(quads);
    vertices_.reserve(n * 4), outVertices_.reserve(n * 4);
    indices_.reserve(n * 6), outIndices_.reserve(n * 6);
    items_.reserve(n), batches_.reserve(256);
}

}  // namespace eng
