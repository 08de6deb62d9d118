// The bitmap fonts cover every character their texts use, and their glyph
// boxes lie on their page.
#include "ArtFiles.h"

#include <gtest/gtest.h>

namespace {

struct FontCase {
    const char* font;
    int size;
    std::vector<std::string> texts;
};

// Both ends are included: range('0', '9') gives "0123456789". b must lie below the largest char
// value, or c <= b would never turn false; '~' (126) is the highest end used here.
std::string range(char a, char b) {
    std::string s;
    for (char c = a; c <= b; ++c) s += c;
    return s;
}

const std::vector<FontCase>& cases() {
    static const std::vector<FontCase> c = {
        {"font_btn",
         44,
         {"START", "HOW TO PLAY", "CONNECT", "SHARING", "CHALLENGE", "BACK", "CONTINUE?", "AWESOME!\nI'M A WINNER!",
          "Done", "PAUSE", "REALLY?", "GAME OVER", "Buy One Extra Life for\n100 Gems or\n10 Social Points",
          "CHALLENGE A PLAYER", "LEVEL 1", "1 / 1", "BET", "FREE", "1$", "20$", "SELECT LEVEL",
          " !$',./:?" + range('0', '9') + range('A', 'Z') + range('a', 'z'),
          // Buttons may carry any printable text.
          range(' ', '~')}},
        {"gameGuiFont",
         48,
         {"0123456789", "x3", "LEVEL 12", "LEVEL " + range('0', '9'), range('A', 'Z'), range('a', 'z')}},
        {"shopNumFont", 40, {"1234567890", "9,999,999,999", "+50", "-5", "1.5", " "}},
    };
    return c;
}

TEST(ArtFonts, CoverTheirTexts) {
    for (const auto& fc : cases()) {
        SCOPED_TRACE(fc.font);
        std::string error;
        const auto f = artfiles::loadFont(fc.font, error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(f.size, fc.size);
        for (const auto& text : fc.texts)
            for (char ch : text)
                if (ch != '\n') {
                    // The cast keeps a byte above 127 from becoming a negative key where char is
                    // signed. Line breaks are left out because they move the pen and draw nothing.
                    EXPECT_TRUE(f.glyphs.count(static_cast<unsigned char>(ch)))
                        << "'" << ch << "' in \"" << text << "\"";
                }
    }
}

TEST(ArtFonts, EveryVisibleGlyphHasInkOnThePage) {
    for (const auto& fc : cases()) {
        SCOPED_TRACE(fc.font);
        std::string error;
        const auto f = artfiles::loadFont(fc.font, error);
        ASSERT_EQ(error, "");
        const auto page = artfiles::loadPixels(f.pageFile);
        // The pixel index below steps by the real image width, while glyph boxes refer to the
        // width in the font description. The two must agree before any box is read.
        ASSERT_EQ(page.width, f.pageW);
        for (const auto& [code, g] : f.glyphs) {
            if (code == ' ') continue;
            int ink = 0, face = 0;
            for (int y = g.y; y < g.y + g.height; ++y)
                for (int x = g.x; x < g.x + g.width; ++x) {
                    // Pixels are rows of four-byte RGBA. On a page 256 wide, pixel (3, 2) starts
                    // at byte (2 * 256 + 3) * 4 = 2060. Widening y first keeps the product from
                    // overflowing int.
                    const unsigned char* p = &page.rgba[(static_cast<size_t>(y) * page.width + x) * 4];
                    ink += p[3] > 200;
                    face += p[3] > 200 && p[0] > 200 && p[1] > 150;  // the light face inside the dark outline
                }
            // More than an eighth of the box must be nearly opaque: a 20x30 glyph needs over 75
            // such pixels. This catches boxes that point at an empty part of the page.
            EXPECT_GT(ink, g.width * g.height / 8) << "glyph " << code;
            EXPECT_GT(face, 0) << "glyph " << code << " has no face";
        }
    }
}

TEST(ArtFonts, GlyphsLieOnTheirPageAndAdvance) {
    for (const auto& fc : cases()) {
        SCOPED_TRACE(fc.font);
        std::string error;
        const auto f = artfiles::loadFont(fc.font, error);
        ASSERT_EQ(error, "");
        EXPECT_LE(f.pageW, 2048);
        EXPECT_LE(f.pageH, 2048);
        EXPECT_GT(f.base, 0);
        EXPECT_LE(f.base, f.lineHeight);
        for (const auto& [code, g] : f.glyphs) {
            EXPECT_GT(g.xadvance, 0) << code;
            // Right and bottom edges are exclusive, so a box may end exactly at pageW or pageH.
            EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= f.pageW && g.y + g.height <= f.pageH) << code;
            if (code != ' ') {
                EXPECT_TRUE(g.width > 0 && g.height > 0) << code;
            }
            // Capitals and digits sit on the line, inside its height.
            if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
                EXPECT_GE(g.yoffset, 0) << code;
                // Four pixels of overhang are allowed. With a line height of 50, offset 10 and
                // height 44 pass (54), while height 45 fails.
                EXPECT_LE(g.yoffset + g.height, f.lineHeight + 4) << code;
            }
        }
    }
}

}  // namespace
