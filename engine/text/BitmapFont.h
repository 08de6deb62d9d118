#pragma once
// A bitmap font in the AngelCode XML format: glyph rectangles on one page
// texture. Native size = |info size| ÷ page scale; a field of size s scales
// glyphs by s ÷ native size.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/display/Texture.h"

namespace eng {

class BitmapFont {
public:
    struct Glyph {
        Ref<Texture> texture;                           // null for empty glyphs (space)
        double xOffset = 0, yOffset = 0, xAdvance = 0;  // stage units at native size
    };

    // Null (and *error set) when the XML is malformed or the page missing.
    static Ref<BitmapFont> parse(const std::string& name, const Ref<Texture>& page, std::string_view xml,
                                 std::string* error = nullptr);

    const std::string& name() const { return name_; }
    double nativeSize() const { return size_; }
    double lineHeight() const { return lineHeight_; }
    double base() const { return base_; }
    // Null for a missing glyph (one warning per font and code point).
    const Glyph* glyph(char32_t c) const;
    double kerning(char32_t first, char32_t second) const;

private:
    std::string name_;
    double size_ = 1, lineHeight_ = 1, base_ = 1;
    std::map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, double> kerning_;
};

}  // namespace eng
