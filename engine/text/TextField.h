#pragma once
// A box of text in a TrueType font (rendered once into a texture at content
// scale, re-rendered only when text or format change) or in a bitmap font
// (glyph quads that batch with the font's page).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Texture.h"

namespace eng {

class BitmapFont;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class AutoSize { None, Horizontal, Vertical, Both };

class TextField : public DisplayObject {
public:
    // A growing box stops here: no screen shows more lines.
    static constexpr std::size_t MAX_LINES = 2000;

    TextField(double width, double height, std::string text = "", std::string font = "_sans", double size = 12,
              std::uint32_t color = 0x000000, bool bold = false);
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    const std::string& font() const { return font_; }
    void setFont(const std::string& f) { change(font_, f); }
    double fontSize() const { return size_; }
    void setFontSize(double s) { change(size_, s); }
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c) { change(color_, c); }
    bool bold() const { return bold_; }
    void setBold(bool b) { change(bold_, b); }
    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign a) { change(hAlign_, a); }
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign a) { change(vAlign_, a); }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w) { change(wordWrap_, w); }
    double leading() const { return leading_; }
    void setLeading(double l) { change(leading_, l); }
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a) { change(autoSize_, a); }
    // Shrink the font size in steps of 1 until the text fits the box.
    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool a) { change(autoScale_, a); }
    void setBorder(std::optional<std::uint32_t> c) { border_ = c; }
    void setBackground(std::optional<std::uint32_t> c, double alpha = 1) { background_ = c, backgroundAlpha_ = alpha; }

    // The box (grows with autoSize).
    double boxWidth() {
        layout();
        return w_;
    }
    double boxHeight() {
        layout();
        return h_;
    }
    void setBoxSize(double w, double h);
    // The laid-out text rectangle in local space.
    Rect textBounds();
    // The size actually used (autoScale may lower it).
    double effectiveFontSize() {
        layout();
        return usedSize_;
    }
    const std::vector<std::string>& lines() {
        layout();
        return lines_;
    }
    // How many times the TrueType texture was rendered (tests: only on change).
    int renderCount() const { return renderCount_; }

    DisplayObject* hitTest(Point local) override { return hitsOwnBounds(local) ? this : nullptr; }
    void render(Painter& painter) override;
    void dispose() override;

protected:
    Rect localBounds() const override;

private:
    // Sizes tried one by one before autoScale halves the range.
    static constexpr int LINEAR_STEPS = 4;
    static constexpr std::size_t OVERFLOW_LINES = 8;
    static constexpr int MAX_TEXTURE_PX = 4096;
    static constexpr int MAX_ROOM_PX = 512;

    template <class T>
    void change(T& field, const T& v) {
        if (field != v) field = v, dirty_ = true;
    }
    void layout();
    bool layoutAt(double size);
    double lineHeightAt(double size) const;
    double measure(const std::string& s, double size) const;
    void renderTrueType();
    void drawGlyphs(Painter& painter);
    void dropTexture();

    std::string text_, font_;
    double size_, w_, h_, leading_ = 0;
    std::uint32_t color_;
    bool bold_, wordWrap_ = true, autoScale_ = false, dirty_ = true, textureDirty_ = true;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    AutoSize autoSize_ = AutoSize::None;
    std::optional<std::uint32_t> border_, background_;
    double backgroundAlpha_ = 1;

    Ref<BitmapFont> bitmap_;
    double usedSize_ = 0, textWidth_ = 0, textHeight_ = 0, renderedScale_ = 0;
    std::vector<std::string> lines_;
    std::vector<double> lineWidths_;
    std::vector<std::u32string> glyphLines_;  // lines_ decoded once per layout, not per frame
    Ref<Texture> texture_;
    int renderCount_ = 0;
};

}  // namespace eng
