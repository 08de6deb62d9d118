#pragma once
// Shared pages for the pictures made at run time (rendered text, filter
// caches, rounded shapes, compiled-in pictures): each is copied into a free
// spot of a large page, so that many of them draw in one batch instead of
// one texture each. A picture larger than half a page gets a page of its own.
//
// Pages are cut into shelves (rows); a shelf keeps the free spans of its row,
// so a text re-rendered at the same size or smaller takes its old spot again.
// A spot is free again once no texture holds it: the last reference to the
// texture and to every Texture::sub() cut of it went, or each was disposed.
// Every shared page has a white square, so solid quads join its batch.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Texture.h"

struct SDL_Renderer;

namespace eng {

class DynamicAtlas {
public:
    static constexpr int kLargestPage = 2048;
    // Transparent pixels kept around every picture, so filtering never
    // samples a neighbour.
    static constexpr int kPadding = 2;

    // The pages of RenderDevice's current renderer.
    static DynamicAtlas& shared();

    DynamicAtlas() = default;
    ~DynamicAtlas();
    DynamicAtlas(const DynamicAtlas&) = delete;
    DynamicAtlas& operator=(const DynamicAtlas&) = delete;

    // The picture as a texture (scale: picture pixels per stage unit). On a
    // shared page its spot is at least `roomWidth` pixels wide (besides the
    // border), so that a wider picture can be redrawn there later.
    Ref<Texture> add(const Bitmap& bitmap, double scale = 1, int roomWidth = 0);
    // Draws the picture into the spot `texture` holds on a shared page, and
    // makes the texture that picture: when it fits the spot and no cut of
    // the texture shares the spot. False (and nothing changed) otherwise.
    // The caller makes sure no one else still draws the old picture.
    bool redraw(Texture& texture, const Bitmap& bitmap, double scale = 1);
    // Whether a picture of this size goes on a shared page.
    bool fits(int width, int height) const;
    // The side of the pages made from now on: for the content scale, in steps
    // of 512 from 1024 to kLargestPage (fonts' pages keep their size).
    int pageSide() const;
    static int pageSideFor(double contentScale);
    // Drops every page: the renderer is going away. Textures on them read as
    // disposed, and their owners make them again on the new renderer.
    void clear();
    // Once a frame, between frames: a page besides the first that has held
    // no picture for kEmptyFrames calls goes (a box's pictures spilled onto
    // it and were let go), so that its memory does not stay for good.
    void dropEmptyPages();
    static constexpr int kEmptyFrames = 120;

    int pageCount() const { return int(pages_.size()); }
    // Pictures now placed on shared pages.
    int pictureCount() const;

    struct Page;

private:
    Ref<Texture> place(const std::shared_ptr<Page>& page, const Bitmap& bitmap, double scale, int roomWidth = 0);
    const std::shared_ptr<Page>& newPage();

    std::vector<std::shared_ptr<Page>> pages_;
    Bitmap padded_;  // the picture in its border, made in one kept buffer
    static constexpr std::size_t kKeptPixels = 64 * 1024;
    void keepOnlySmall();
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace eng
