#include "engine/display/DynamicAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/display/RenderDevice.h"

namespace eng {

namespace {
// Room a new shelf keeps for the spans that spots given back split it into.
constexpr std::size_t FREE_SPANS_ROOM = 16;

// A shelf only takes pictures up to this much shorter than itself, so that
// small text does not fill the tall rows.
bool shelfSuits(int shelfHeight, int height) { return height <= shelfHeight && height * 4 >= shelfHeight * 3 - 16; }

// The picture inside its transparent border, in a clear area of at least
// width x height (what an earlier picture of a spot covered).
void padInto(const Bitmap& bitmap, Bitmap& out, int width = 0, int height = 0) {
    const int p = DynamicAtlas::kPadding, w = bitmap.width();
    out.reset(std::max(w + 2 * p, width), std::max(bitmap.height() + 2 * p, height));
    for (int y = 0; y < bitmap.height(); ++y)
        std::memcpy(out.pixels() + (std::size_t(y + p) * out.width() + p) * 4, bitmap.pixels() + std::size_t(y) * w * 4,
                    std::size_t(w) * 4);
}

void upload(TexturePage& page, int x, int y, const Bitmap& pixels) {
    if (SDL_Texture* sdl = page.sdl()) {
        SDL_Rect r{x, y, pixels.width(), pixels.height()};
        SDL_UpdateTexture(sdl, &r, pixels.pixels(), pixels.width() * 4);
        TexturePage::notePixelChange(sdl);
    }
}
}  // namespace

struct DynamicAtlas::Page {
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Span> free;  // sorted by x, never touching
        bool empty(int side) const { return free.size() == 1 && free[0].x == 0 && free[0].width == side; }
    };
    // Gives the spot back when the texture holding it lets go. Not copyable:
    // a copy would give it back twice.
    struct Spot {
        Spot(std::weak_ptr<Page> p, int s, Span sp) : page(std::move(p)), shelf(s), span(sp) {}
        Spot(const Spot&) = delete;
        Spot& operator=(const Spot&) = delete;
        // Weak, so a texture that outlives its page gives nothing back, and white does not keep
        // its own page alive through a cycle.
        std::weak_ptr<Page> page;
        int shelf;
        Span span;
        ~Spot() {
            if (auto p = page.lock()) p->release(shelf, span);
        }
    };

    explicit Page(int s) : side(s) {}
    int side;
    Ref<TexturePage> texture;
    Ref<Texture> white;
    std::vector<Shelf> shelves;
    int pictures = 0;
    int emptyFor = 0;  // dropEmptyPages() calls since it last held a picture

    int bottom() const { return shelves.empty() ? 0 : shelves.back().y + shelves.back().height; }

    // A free rectangle of the size, or nothing.
    std::optional<std::pair<int, Span>> reserve(int width, int height) {
        if (width > side || height > side) return std::nullopt;  // a page made for a smaller screen
        for (std::size_t i = 0; i < shelves.size(); ++i) {
            Shelf& s = shelves[i];
            if (!shelfSuits(s.height, height)) continue;
            if (auto x = take(s, width)) return std::pair{int(i), Span{*x, width}};
        }
        if (bottom() + height <= side) {
            shelves.push_back({bottom(), height, {{0, side}}});
            shelves.back().free.reserve(FREE_SPANS_ROOM);  // spots given back split it without heap
            return std::pair{int(shelves.size()) - 1, Span{*take(shelves.back(), width), width}};
        }
        // a full page still takes it in any taller row: another page would
        // cost a draw call wherever the two pages' pictures meet
        for (std::size_t i = 0; i < shelves.size(); ++i)
            if (shelves[i].height >= height)
                if (auto x = take(shelves[i], width)) return std::pair{int(i), Span{*x, width}};
        return std::nullopt;
    }

    // First fit, cut from the left: taking 30 from a gap at 0 of width 100 returns 0 and leaves a
    // gap at 30 of width 70.
    static std::optional<int> take(Shelf& s, int width) {
        for (std::size_t i = 0; i < s.free.size(); ++i) {
            Span& f = s.free[i];
            if (f.width < width) continue;
            int x = f.x;
            f.x += width;
            f.width -= width;
            if (f.width == 0) s.free.erase(s.free.begin() + std::ptrdiff_t(i));
            return x;
        }
        return std::nullopt;
    }

    void release(int shelf, Span span) {
        --pictures;
        if (shelf < 0 || shelf >= int(shelves.size())) return;
        auto& free = shelves[std::size_t(shelf)].free;
        auto at = std::lower_bound(free.begin(), free.end(), span.x, [](const Span& f, int x) { return f.x < x; });
        at = free.insert(at, span);
        // merge with the neighbours it touches
        if (at + 1 != free.end() && at->x + at->width == (at + 1)->x) {
            at->width += (at + 1)->width;
            free.erase(at + 1);
        }
        if (at != free.begin() && (at - 1)->x + (at - 1)->width == at->x) {
            (at - 1)->width += at->width;
            free.erase(at);
        }
        // empty rows at the bottom give their height back
        while (!shelves.empty() && shelves.back().empty(side)) shelves.pop_back();
    }
};

// SDL textures belong to the renderer that made them, so pages cannot be carried over to another
// one.
DynamicAtlas& DynamicAtlas::shared() {
    static DynamicAtlas atlas;
    if (atlas.renderer_ != RenderDevice::renderer()) {
        atlas.clear();
        atlas.renderer_ = RenderDevice::renderer();
    }
    return atlas;
}

DynamicAtlas::~DynamicAtlas() { clear(); }

int DynamicAtlas::pageSideFor(double contentScale) {
    constexpr int step = 512, smallest = 1024;
    const double wanted = std::ceil(kLargestPage * std::max(0.0, contentScale) / step) * step;
    return int(std::clamp(wanted, double(smallest), double(kLargestPage)));
}

int DynamicAtlas::pageSide() const { return pageSideFor(contentScale()); }

bool DynamicAtlas::fits(int width, int height) const {
    const int half = pageSide() / 2;
    return width > 0 && height > 0 && width + 2 * kPadding <= half && height + 2 * kPadding <= half;
}

Ref<Texture> DynamicAtlas::add(const Bitmap& bitmap, double scale, int roomWidth) {
    const bool small = fits(bitmap.width(), bitmap.height());
    if (!small || !fits(roomWidth, bitmap.height())) roomWidth = 0;
    // A large picture (a snapshot of the screen, a big cache) takes the room
    // left on a page in use, so it batches with the texts beside it; it never
    // opens one.
    const int side = pageSide();
    if (small || (bitmap.width() + 2 * kPadding <= side && bitmap.height() + 2 * kPadding <= side))
        for (auto& page : pages_)
            if (auto t = place(page, bitmap, scale, roomWidth)) return t;
    if (!small) return Texture::fromBitmap(bitmap, scale);
    return place(newPage(), bitmap, scale, roomWidth);
}

// Texts, which change in play, are small: a big picture's buffer (a shape
// drawn once, a portrait) is not worth keeping.
void DynamicAtlas::keepOnlySmall() {
    if (std::size_t(padded_.width()) * std::size_t(padded_.height()) > kKeptPixels) padded_ = Bitmap();
}

Ref<Texture> DynamicAtlas::place(const std::shared_ptr<Page>& owner, const Bitmap& bitmap, double scale,
                                 int roomWidth) {
    Page& page = *owner;
    const int pw = std::max(bitmap.width(), roomWidth) + 2 * kPadding, ph = bitmap.height() + 2 * kPadding;
    auto spot = page.reserve(pw, ph);
    if (!spot) return nullptr;
    const int y = page.shelves[std::size_t(spot->first)].y, x = spot->second.x;
    padInto(bitmap, padded_);
    upload(*page.texture, x, y, padded_);
    keepOnlySmall();
    ++page.pictures;
    page.emptyFor = 0;
    auto texture = make<Texture>(
        page.texture, Rect{double(x + kPadding), double(y + kPadding), double(bitmap.width()), double(bitmap.height())},
        scale);
    texture->spot_ = std::make_shared<Page::Spot>(owner, spot->first, spot->second);
    return texture;
}

bool DynamicAtlas::redraw(Texture& texture, const Bitmap& bitmap, double scale) {
    if (!texture.spot_ || texture.spot_.use_count() != 1 || texture.isDisposed() || texture.frame_) return false;
    auto* spot = static_cast<Page::Spot*>(texture.spot_.get());
    const auto page = spot->page.lock();
    if (!page || page->texture != texture.page_ || spot->shelf < 0 || spot->shelf >= int(page->shelves.size()))
        return false;
    const Page::Shelf& shelf = page->shelves[std::size_t(spot->shelf)];
    const int pw = bitmap.width() + 2 * kPadding, ph = bitmap.height() + 2 * kPadding;
    if (bitmap.isEmpty() || pw > spot->span.width || ph > shelf.height) return false;
    // Over the old picture too, so that none of it shows around a smaller one.
    const Rect old = texture.region_;
    padInto(bitmap, padded_, int(old.width) + 2 * kPadding, int(old.height) + 2 * kPadding);
    upload(*page->texture, spot->span.x, shelf.y, padded_);
    keepOnlySmall();
    texture.region_ = Rect{old.x, old.y, double(bitmap.width()), double(bitmap.height())};
    texture.scale_ = scale > 0 ? scale : 1;
    return true;
}

const std::shared_ptr<DynamicAtlas::Page>& DynamicAtlas::newPage() {
    auto page = std::make_shared<Page>(pageSide());
    // Uploaded clear once: spots are written whole, borders included. Without
    // a renderer a page is only its size.
    page->texture = TexturePage::clear(page->side, page->side);
    pages_.push_back(page);
    if (pages_.size() > 4)
        engineLog(LogLevel::Warning, "run-time pictures fill " + std::to_string(pages_.size()) + " pages");
    // The white square that solid quads sample.
    Bitmap white(4, 4, 0xFFFFFFFF);
    Ref<Texture> square = place(page, white, 1);
    page->texture->setWhitePoint(square->uv(0.5, 0.5));
    page->white = square;  // kept for good
    return pages_.back();
}

void DynamicAtlas::clear() {
    for (auto& page : pages_) page->texture->dispose();
    pages_.clear();
}

void DynamicAtlas::dropEmptyPages() {
    for (std::size_t i = pages_.size(); i-- > 1;) {
        Page& page = *pages_[i];
        page.emptyFor = page.pictures > 1 ? 0 : page.emptyFor + 1;  // the white square is always there
        if (page.emptyFor < kEmptyFrames) continue;
        page.texture->dispose();
        pages_.erase(pages_.begin() + std::ptrdiff_t(i));
    }
}

int DynamicAtlas::pictureCount() const {
    int n = 0;
    // With three pictures on two pages the counters sum to 5, because place counted the white
    // square of each page too.
    for (auto& page : pages_) n += page->pictures - 1;  // not the white square
    return n;
}

}  // namespace eng
