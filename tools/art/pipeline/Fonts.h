#pragma once
// Bitmap fonts rendered from the game's TrueType font: one page image plus an
// AngelCode XML description (info, common, pages, chars, kernings).
#include <string>
#include <vector>

#include "../Paint.h"

namespace art {

struct BitmapFontSpec {
    std::string name;         // "font_btn" -> font_btn.png + font_btn.xml
    int size = 44;            // em size in pixels (the description's info size)
    std::string chars;        // every character it covers
    paint::RGBA top, bottom;  // face gradient
    double outline = 0.1;     // outline width as a fraction of the size
};

std::vector<BitmapFontSpec> bitmapFonts();
// Writes <dir>/<name>.png and <dir>/<name>.xml.
bool writeBitmapFont(const std::string& dir, const BitmapFontSpec& style, std::string& error);

}  // namespace art
