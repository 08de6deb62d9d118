#pragma once
// The font registry: TrueType fonts by name (one TTF_Font per name, pixel
// size and boldness) and bitmap fonts by name. "_sans" is the fallback: the
// first registered TrueType font (or the compiled-in "MainFrame"); an unknown
// name falls back to it with one warning.
#include <span>
#include <string>

#include "engine/core/Ref.h"
#include "engine/text/BitmapFont.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Fonts {
public:
    // False (with a log line) when the bytes are not a font.
    static bool registerTrueType(const std::string& name, std::span<const unsigned char> bytes);
    static bool hasTrueType(const std::string& name);
    static void registerBitmapFont(const std::string& name, Ref<BitmapFont> font);
    static Ref<BitmapFont> bitmapFont(const std::string& name);
    static void removeBitmapFont(const std::string& name);
    // The font for a name at a pixel size; null only when no TrueType font exists at all.
    static TTF_Font* trueType(const std::string& name, int pixelSize, bool bold);
    static void setFallback(const std::string& name);
};

}  // namespace eng
