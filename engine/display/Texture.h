#pragma once
// A texture is a region of a GPU page (an atlas page, a text cache, a render
// target). Sizes are in stage units: pixels ÷ scale. A trimmed region keeps
// its untrimmed frame, so clip frames of different trims stay aligned.
#include <cstdint>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

struct SDL_Texture;

namespace eng {

class Bitmap;

// One GPU texture. Disposing it frees the GPU memory at once; every Texture on
// the page then draws nothing but keeps its size.
class TexturePage {
public:
    TexturePage(SDL_Texture* texture, int width, int height);
    ~TexturePage();
    TexturePage(const TexturePage&) = delete;
    TexturePage& operator=(const TexturePage&) = delete;

    // Uploads on RenderDevice's renderer; without one the page only has a size.
    static Ref<TexturePage> fromBitmap(const Bitmap& bitmap);
    // A fully transparent page, written in parts later, without a picture
    // of its size on the CPU.
    static Ref<TexturePage> clear(int width, int height);

    SDL_Texture* sdl() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void dispose();
    bool isDisposed() const { return disposed_; }
    // A page whose pixels come and go (loaded on demand): its textures keep
    // their places and draw nothing while it holds none.
    static Ref<TexturePage> onDemand(int width, int height);
    bool holdsPixels() const { return texture_ != nullptr; }
    bool waitsForPixels() const { return onDemand_ && !texture_; }
    // Takes the pixels of a page of the same size made elsewhere (which then
    // holds none); false when the sizes differ or this page was disposed.
    bool takePixels(TexturePage& from);
    // Lets the pixels go, unlike dispose() not for good.
    void unload();
    // Texture coordinates of the centre of a plain white square on the page,
    // where it has one: solid quads sample it to join the page's batch.
    const std::optional<Point>& whitePoint() const { return whitePoint_; }
    void setWhitePoint(Point uv) { whitePoint_ = uv; }
    // Pages holding GPU memory now (driver `stats`).
    static int liveCount();
    // Every pixel opaque (a JPEG): what a full-screen draw of it covers
    // need not be drawn.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }
    // Counts changes of any page's pixels (made, written, drawn into, freed),
    // so that a frame whose geometry repeats the last one knows whether its
    // pictures still do.
    static std::uint64_t pixelChanges();
    // which: the texture whose pixels changed, or null when it is not known.
    static void notePixelChange(const SDL_Texture* which = nullptr);
    // A stamp of the latest change of one texture's pixels (0: none noted),
    // and the count of changes not told to any texture: a frame drawn again
    // with the same geometry needs redrawing only where it shows changed ones.
    static std::uint64_t pixelStamp(const SDL_Texture* texture);
    static std::uint64_t unknownPixelChanges();

private:
    SDL_Texture* texture_;
    int width_, height_;
    bool disposed_ = false, opaque_ = false, onDemand_ = false;
    std::optional<Point> whitePoint_;
};

class Texture {
public:
    // region: pixels of the page; frame: the untrimmed frame in region pixels
    // (x, y ≤ 0 where the region was trimmed), as atlases write it.
    Texture(Ref<TexturePage> page, Rect region, double scale = 1, std::optional<Rect> frame = std::nullopt);

    static Ref<Texture> fromBitmap(const Bitmap& bitmap, double scale = 1);
    // A texture of the same page: region relative to this one's region.
    Ref<Texture> sub(Rect region, std::optional<Rect> frame = std::nullopt, std::optional<double> scale = {}) const;

    double width() const { return nativeWidth() / scale_; }
    double height() const { return nativeHeight() / scale_; }
    double nativeWidth() const { return frame_ ? frame_->width : region_.width; }
    double nativeHeight() const { return frame_ ? frame_->height : region_.height; }
    double scale() const { return scale_; }
    const Rect& region() const { return region_; }
    const std::optional<Rect>& frame() const { return frame_; }
    // Where the region's pixels lie inside the frame, in stage units.
    Rect drawRect() const;
    // Texture coordinates (0..1 on the page) of a point of the region, given 0..1.
    Point uv(double u, double v) const;

    const Ref<TexturePage>& page() const { return page_; }
    // Every pixel of the region opaque, on a page that need not be (an atlas
    // says so of such pictures): a full-screen draw of it hides what lies under.
    bool isOpaque() const { return !drawsNothing() && (opaque_ || page_->isOpaque()); }
    void setOpaque(bool o) { opaque_ = o; }
    bool isDisposed() const { return !page_ || page_->isDisposed(); }
    // Disposed, or on a page whose pixels are not loaded now.
    bool drawsNothing() const { return isDisposed() || page_->waitsForPixels(); }
    // Frees the page, or for a picture on a shared page only this texture's
    // hold on its spot there.
    void dispose();

private:
    friend class DynamicAtlas;
    Ref<TexturePage> page_;
    // Holds the spot of a shared page; gives it back when released.
    std::shared_ptr<void> spot_;
    Rect region_;
    double scale_;
    std::optional<Rect> frame_;
    bool opaque_ = false;
};

}  // namespace eng
