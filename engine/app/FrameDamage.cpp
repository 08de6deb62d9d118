#include "engine/app/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/Painter.h"
#include "engine/display/Texture.h"

namespace eng {

FrameDamage::FrameDamage() {
    constexpr std::size_t kTriangles = 4096;
    for (auto* v : {&now_, &before_}) v->reserve(kTriangles);
    for (auto* v : {&keptNow_, &keptBefore_}) v->reserve(kTriangles);
    keptAt_.reserve(kTriangles);
    rects_.reserve(kMaxRects * 2);
    counts_.reserve(2 * kTriangles);
}

namespace {
// Four bytes at a time, then spread (splitmix64): the table indexes by the low bits.
std::uint64_t mix(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; i += 4) {
        std::uint32_t w = 0;
        std::memcpy(&w, p + i, std::min<std::size_t>(4, n - i));
        h = (h ^ w) * 0x100000001B3ull;
    }
    return h;
}

std::uint64_t spread(std::uint64_t h) {
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

SDL_Rect outward(float l, float t, float r, float b) {
    // One pixel more on each side: filtering reads the neighbours of an edge.
    const int x0 = int(std::floor(l)) - 1, y0 = int(std::floor(t)) - 1;
    const int x1 = int(std::ceil(r)) + 1, y1 = int(std::ceil(b)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

long long area(const SDL_Rect& r) { return (long long)r.w * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u{};
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// One box for both costs at most a few pixels more than the two drawn
// apart; a diagonal trail of sparks stays a chain of small boxes.
bool worthJoining(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    const long long overlap = SDL_IntersectRect(&a, &b, &both) ? area(both) : 0;
    return area(unite(a, b)) <= area(a) + area(b) - overlap + FrameDamage::kJoinSlack;
}
}  // namespace

void FrameDamage::collect(SDL_Texture* texture, int blend, const SDL_Vertex& a, const SDL_Vertex& b,
                          const SDL_Vertex& c) {
    if (texture != stampOf_) stampOf_ = texture, stamp_ = TexturePage::pixelStamp(texture);
    std::uint64_t h = 1469598103934665603ull;
    h = mix(h, &texture, sizeof texture);
    h = mix(h, &stamp_, sizeof stamp_);
    h = mix(h, &blend, sizeof blend);
    for (const SDL_Vertex* v : {&a, &b, &c}) h = mix(h, v, sizeof *v);
    h = spread(h);
    const float l = std::min({a.position.x, b.position.x, c.position.x});
    const float r = std::max({a.position.x, b.position.x, c.position.x});
    const float t = std::min({a.position.y, b.position.y, c.position.y});
    const float bt = std::max({a.position.y, b.position.y, c.position.y});
    now_.push_back({h, outward(l, t, r, bt)});
}

void FrameDamage::take(const Painter& painter, int width, int height, bool whole) {
    const bool sameSize = width == width_ && height == height_;
    width_ = width, height_ = height;
    now_.clear();
    stampOf_ = nullptr;
    painter.eachTriangle(
        false,
        [](void* self, SDL_Texture* t, BlendMode m, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
            static_cast<FrameDamage*>(self)->collect(t, int(m), a, b, c);
        },
        this);
    if (whole || !sameSize) setWhole();
    else compare();
    for (const SDL_Rect& r : rects_) redrawn_ += std::uint64_t(area(r));
    std::swap(now_, before_);
}

void FrameDamage::setWhole() {
    whole_ = true;
    rects_.assign(1, SDL_Rect{0, 0, width_, height_});
}

void FrameDamage::compare() {
    whole_ = false;
    rects_.clear();
    unmatched(now_, before_, keptNow_, &keptAt_);
    unmatched(before_, now_, keptBefore_, nullptr);
    reordered();
    long long changed = 0;
    for (const SDL_Rect& r : rects_) changed += area(r);
    if (double(changed) > kWholeShare * double(width_) * double(height_)) setWhole();
}

// What stayed must still be drawn in the same order where it overlaps, or
// the overlaps may show otherwise. Past the longest run alike at either end
// the two orders hold the same triangles: their boxes hold every pixel a new
// order may change (a batch split by a newcomer moves a stretch of them).
void FrameDamage::reordered() {
    const std::size_t n = keptNow_.size();
    std::size_t first = 0, end = n;
    while (first < n && keptNow_[first] == keptBefore_[first]) ++first;
    while (end > first && keptNow_[end - 1] == keptBefore_[end - 1]) --end;
    for (std::size_t i = first; i < end; ++i) add(now_[keptAt_[i]].box);
}

// Adds the boxes of `from`'s triangles that `against` lacks; `kept` gets the
// keys of the others in drawing order (and `at` their places in `from`).
void FrameDamage::unmatched(const std::vector<Triangle>& from, const std::vector<Triangle>& against,
                            std::vector<std::uint64_t>& kept, std::vector<std::size_t>* at) {
    std::size_t size = 16;
    while (size < 2 * against.size()) size *= 2;
    counts_.assign(size, {0, 0});
    for (const Triangle& t : against) {
        auto& s = slot(t.key);
        s.first = t.key ? t.key : 1;
        ++s.second;
    }
    kept.clear();
    if (at) at->clear();
    for (std::size_t i = 0; i < from.size(); ++i) {
        const Triangle& t = from[i];
        auto& s = slot(t.key);
        if (s.first != 0 && s.second > 0) {
            --s.second;
            kept.push_back(t.key);
            if (at) at->push_back(i);
        } else {
            add(t.box);
        }
    }
}

std::pair<std::uint64_t, int>& FrameDamage::slot(std::uint64_t key) {
    key = key ? key : 1;  // 0 marks a free slot
    const std::size_t mask = counts_.size() - 1;
    std::size_t i = std::size_t(key) & mask;
    while (counts_[i].first != 0 && counts_[i].first != key) i = (i + 1) & mask;
    return counts_[i];  // the key's, or the free one where it would go
}

void FrameDamage::add(SDL_Rect r) {
    const SDL_Rect screen{0, 0, width_, height_};
    if (!SDL_IntersectRect(&r, &screen, &r)) return;
    // Join every rectangle it is worth joining, until none is.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            if (!worthJoining(rects_[i], r)) continue;
            r = unite(r, rects_[i]);
            rects_.erase(rects_.begin() + std::ptrdiff_t(i));
            joined = true;
            break;
        }
    }
    if (int(rects_.size()) < kMaxRects) return rects_.push_back(r);
    // Too many: join it with the one it grows least.
    std::size_t best = 0;
    long long growth = -1;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const long long g = area(unite(rects_[i], r)) - area(rects_[i]) - area(r);
        if (growth < 0 || g < growth) best = i, growth = g;
    }
    const SDL_Rect u = unite(rects_[best], r);
    rects_.erase(rects_.begin() + std::ptrdiff_t(best));
    add(u);
}

}  // namespace eng
