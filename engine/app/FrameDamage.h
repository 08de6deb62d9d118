#pragma once
// Where a recorded frame differs from the one presented before it, as a few
// screen rectangles: the boxes of the triangles that appeared or went away.
// Triangles are told apart by their page (and the stamp of its latest pixel
// change), blend and vertices; those that stayed but are drawn in another
// order count as changed; when the changes cover most of the screen, the
// whole screen counts as changed. Buffers are kept between frames: no heap
// once they have grown.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

class Painter;

class FrameDamage {
public:
    // The map's twinkling stars change some forty small boxes at once: fewer
    // rectangles would join them into large ones over unchanged ground.
    static constexpr int kMaxRects = 32;
    // Pixels of waste a join of two rectangles may bring (they may overlap
    // otherwise: a pixel redrawn twice shows the same).
    static constexpr long long kJoinSlack = 512;
    // Past this share of the screen one whole redraw is cheaper than pieces.
    static constexpr double kWholeShare = 0.6;

    // Room for a busy frame's triangles up front, so play never grows it.
    FrameDamage();

    // Takes the painter's recorded frame as the one to present on a target
    // of width x height pixels, and compares it with the one taken before
    // (unless whole: a first frame, pixels changed on an unknown page...).
    void take(const Painter& painter, int width, int height, bool whole);
    bool whole() const { return whole_; }
    // The rectangles to redraw; the whole target when whole().
    const std::vector<SDL_Rect>& rects() const { return rects_; }
    // Pixels redrawn by every frame taken so far: what a benchmark reports.
    std::uint64_t redrawnPixels() const { return redrawn_; }

private:
    struct Triangle {
        std::uint64_t key;
        SDL_Rect box;
    };
    void collect(SDL_Texture* texture, int blend, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    void compare();
    void setWhole();
    void unmatched(const std::vector<Triangle>& from, const std::vector<Triangle>& against,
                   std::vector<std::uint64_t>& kept, std::vector<std::size_t>* at);
    void reordered();
    void add(SDL_Rect r);

    std::vector<Triangle> now_, before_;
    std::vector<std::uint64_t> keptNow_, keptBefore_;
    std::vector<std::size_t> keptAt_;  // where each of keptNow_ is in now_
    // Open addressing, key 0 free (at most half full): counts of the keys of `against`.
    std::vector<std::pair<std::uint64_t, int>> counts_;
    std::pair<std::uint64_t, int>& slot(std::uint64_t key);
    std::vector<SDL_Rect> rects_;
    bool whole_ = true;
    std::uint64_t redrawn_ = 0;
    int width_ = 0, height_ = 0;
    const SDL_Texture* stampOf_ = nullptr;  // the texture whose stamp is in stamp_
    std::uint64_t stamp_ = 0;
};

}  // namespace eng
