#include "engine/text/TextField.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

#include "engine/display/Bitmap.h"
#include "engine/display/DynamicAtlas.h"
#include "engine/display/Painter.h"
#include "engine/display/RenderDevice.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

namespace eng {

TextField::TextField(double width, double height, std::string text, std::string font, double size, std::uint32_t color,
                     bool bold)
    : text_(std::move(text)), font_(std::move(font)), size_(size), w_(width), h_(height), color_(color), bold_(bold) {}

TextField::~TextField() = default;

void TextField::setText(const std::string& t) { change(text_, t); }

void TextField::setBoxSize(double w, double h) {
    // An unchanged size leaves the layout and the cached texture valid.
    if (w != w_ || h != h_) w_ = w, h_ = h, dirty_ = true;
}

double TextField::measure(const std::string& s, double size) const {
    if (bitmap_) {
        double scale = size / bitmap_->nativeSize(), x = 0;
        char32_t prev = 0;
        forEachCodePoint(s, [&](char32_t c) {
            if (const auto* g = bitmap_->glyph(c)) x += (g->xAdvance + bitmap_->kerning(prev, c)) * scale;
            prev = c;
        });
        return x;
    }
    double cs = contentScale();
    TTF_Font* f = Fonts::trueType(font_, int(std::lround(size * cs)), bold_);
    int w = 0, h = 0;
    if (!f || s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w / cs;
}

double TextField::lineHeightAt(double size) const {
    if (bitmap_) return bitmap_->lineHeight() * size / bitmap_->nativeSize() + leading_;
    double cs = contentScale();
    TTF_Font* f = Fonts::trueType(font_, int(std::lround(size * cs)), bold_);
    // Without a font, 1.2 times the size stands in for the line height. The leading is included in
    // either case.
    return (f ? TTF_FontLineSkip(f) / cs : size * 1.2) + leading_;
}

bool TextField::layoutAt(double size) {
    bool growsX = autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both;
    bool growsY = autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both;
    // A fixed box shows only so many lines: a few more keep an overflowing
    // text looking as it did, and the rest is never laid out or drawn.
    std::size_t maxLines = MAX_LINES;
    if (const double lineH = lineHeightAt(size); !growsY && h_ > 0 && lineH > 0)
        maxLines = std::min<double>(maxLines, 2 * std::floor((h_ + leading_) / lineH) + OVERFLOW_LINES);
    layoutLinesInto(
        lines_, text_, wordWrap_ && !growsX, w_, [&](const std::string& s) { return measure(s, size); }, maxLines);
    lineWidths_.clear();
    // Only drawn glyph by glyph from a bitmap font; its strings keep their capacity.
    glyphLines_.resize(lines_.size());
    textWidth_ = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        decodeUtf8Into(lines_[i], glyphLines_[i]);
        lineWidths_.push_back(measure(lines_[i], size));
        textWidth_ = std::max(textWidth_, lineWidths_.back());
    }
    textHeight_ = lines_.size() * lineHeightAt(size) - (lines_.empty() ? 0 : leading_);
    if (growsX) w_ = std::ceil(textWidth_);
    if (growsY) h_ = std::ceil(textHeight_);
    usedSize_ = size;
    return textWidth_ <= w_ + 1e-9 && textHeight_ <= h_ + 1e-9;
}

void TextField::layout() {
    if (!dirty_) return;
    dirty_ = false;
    textureDirty_ = true;
    bitmap_ = Fonts::bitmapFont(font_);
    bool fixed = autoSize_ == AutoSize::None;
    if (layoutAt(size_) || !autoScale_ || !fixed || size_ <= 1) return;
    // The sizes tried are size_ - 1, size_ - 2, ... down to 1; the largest
    // that fits wins. The first few one by one (most texts fit at once),
    // then halving the range, as a smaller size never fits less.
    auto sizeAt = [this](int step) { return std::max(1.0, size_ - step); };
    const int lastStep = int(std::ceil(size_ - 1));
    int step = 1;
    for (; step <= std::min(lastStep, LINEAR_STEPS); ++step)
        if (layoutAt(sizeAt(step))) return;
    if (step > lastStep) return;
    int fits = lastStep, fails = step - 1;  // at lastStep (size 1) the text may still not fit
    if (!layoutAt(sizeAt(fits))) return;
    while (fits - fails > 1) {
        const int mid = fails + (fits - fails) / 2;
        (layoutAt(sizeAt(mid)) ? fits : fails) = mid;
    }
    layoutAt(sizeAt(fits));
}

Rect TextField::textBounds() {
    layout();
    double lh = lines_.empty() ? 0 : textHeight_;
    // Text larger than the box gives a negative offset when centred or aligned to the far edge:
    // height 50 in a box of 40 starts at -5 when centred.
    double y = vAlign_ == VAlign::Top ? 0 : vAlign_ == VAlign::Bottom ? h_ - lh : (h_ - lh) / 2;
    double x = hAlign_ == HAlign::Left ? 0 : hAlign_ == HAlign::Right ? w_ - textWidth_ : (w_ - textWidth_) / 2;
    return {x, y, textWidth_, lh};
}

Rect TextField::localBounds() const {
    // The layout must run first, since automatic sizing can change w_ and h_.
    const_cast<TextField*>(this)->layout();
    return {0, 0, w_, h_};
}

void TextField::dropTexture() {
    if (texture_) texture_->dispose();
    texture_.reset();
}

namespace {
// Every field renders its text here first (on the main thread, one at a time).
Bitmap& renderedText() {
    static Bitmap pixels;
    return pixels;
}
}  // namespace

void TextField::renderTrueType() {
    double cs = contentScale();
    textureDirty_ = false;
    renderedScale_ = cs;
    TTF_Font* f = Fonts::trueType(font_, int(std::lround(usedSize_ * cs)), bold_);
    // Past a texture's size nothing would show anyway.
    int pw = int(std::min<double>(std::ceil(textWidth_ * cs), MAX_TEXTURE_PX));
    int ph = int(std::min<double>(std::ceil(textHeight_ * cs), MAX_TEXTURE_PX));
    if (!f || pw <= 0 || ph <= 0) return dropTexture();
    ++renderCount_;
    Bitmap& out = renderedText();
    out.reset(pw, ph, color_ & 0xFFFFFF);  // transparent, in the text colour
    SDL_Color white{255, 255, 255, 255};
    double lineH = lineHeightAt(usedSize_) * cs;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines_[i].c_str(), white);
        if (!s) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) continue;
        double lw = lineWidths_[i] * cs;
        int ox = int(std::lround(hAlign_ == HAlign::Left ? 0 : hAlign_ == HAlign::Right ? pw - lw : (pw - lw) / 2));
        int oy = int(std::lround(i * lineH));
        for (int y = 0; y < rgba->h && oy + y < ph; ++y) {
            auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch;
            for (int x = 0; x < rgba->w && ox + x < pw; ++x) {
                if (ox + x < 0 || oy + y < 0) continue;
                std::uint8_t a = src[x * 4 + 3];
                auto* dst = out.pixels() + (std::size_t(oy + y) * pw + ox + x) * 4;
                dst[3] = std::max(dst[3], a);
            }
        }
        SDL_FreeSurface(rgba);
    }
    // A changed score or count takes the spot of its last text when it fits
    // there and nothing else holds that texture; else a new spot.
    DynamicAtlas& atlas = DynamicAtlas::shared();
    if (texture_ && texture_.use_count() == 1 && atlas.redraw(*texture_, out, cs)) return;
    dropTexture();
    // Room to grow in place: a character more for a new text (a count's
    // next digit), its box's width, within reason, for one that changed.
    const int em = int(std::ceil(usedSize_ * cs));
    const int room = renderCount_ > 1 ? std::max(pw, std::min(int(std::ceil(w_ * cs)), MAX_ROOM_PX)) : pw + em;
    texture_ = atlas.add(out, cs, room);
}

void TextField::drawGlyphs(Painter& p) {
    Rect tb = textBounds();
    double scale = usedSize_ / bitmap_->nativeSize(), lineH = lineHeightAt(usedSize_);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        double lw = lineWidths_[i];
        double x = hAlign_ == HAlign::Left ? 0 : hAlign_ == HAlign::Right ? w_ - lw : (w_ - lw) / 2;
        double y = tb.y + i * lineH;
        char32_t prev = 0;
        for (char32_t c : glyphLines_[i]) {
            const auto* g = bitmap_->glyph(c);
            if (!g) continue;
            x += bitmap_->kerning(prev, c) * scale;
            prev = c;
            if (g->texture) {
                double l = x + g->xOffset * scale, t = y + g->yOffset * scale;
                double r = l + g->texture->width() * scale, b = t + g->texture->height() * scale;
                Corner q[4] = {{{l, t}, {0, 0}, color_, 1},
                               {{r, t}, {1, 0}, color_, 1},
                               {{l, b}, {0, 1}, color_, 1},
                               {{r, b}, {1, 1}, color_, 1}};
                p.drawQuad(g->texture.get(), q);
            }
            x += g->xAdvance * scale;
        }
    }
}

void TextField::render(Painter& p) {
    layout();
    if (background_) p.drawRect({0, 0, w_, h_}, *background_, backgroundAlpha_);
    if (border_) {
        // The four strips lie inside the box, one unit thick, so the border adds nothing to the
        // bounds.
        for (Rect r : {Rect{0, 0, w_, 1}, Rect{0, h_ - 1, w_, 1}, Rect{0, 0, 1, h_}, Rect{w_ - 1, 0, 1, h_}})
            p.drawRect(r, *border_);
    }
    if (bitmap_) {
        drawGlyphs(p);
        return;
    }
    // a disposed texture: its shared page went with the renderer
    if (textureDirty_ || renderedScale_ != contentScale() || (texture_ && texture_->isDisposed())) renderTrueType();
    // No texture is a normal result here, for example for empty text; the background and border
    // are already drawn.
    if (!texture_) return;
    Rect tb = textBounds();
    // The state is saved and put back so that the shift to the text position does not affect later
    // drawing.
    Painter::State s = p.state();
    p.setState({s.matrix * Matrix::translation(tb.x, tb.y), s.alpha, s.blend});
    p.drawImage(*texture_, texture_->width(), texture_->height());
    p.setState(s);
}

void TextField::dispose() {
    dropTexture();
    DisplayObject::dispose();
}

}  // namespace eng
