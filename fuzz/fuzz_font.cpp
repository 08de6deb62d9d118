// A bitmap font description over a small page, with every glyph it names.
#include "FuzzSupport.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Texture.h"
#include "engine/text/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    static const eng::Ref<eng::Texture> page = eng::Texture::fromBitmap(eng::Bitmap(64, 64, 0xFFFFFFFF));
    std::string error;
    auto font = eng::BitmapFont::parse("fuzz", page, fuzz::text(data, size), &error);
    if (!font) return 0;
    for (char32_t c : U"Az09 ?\u00e9") {
        (void)font->glyph(c);
        (void)font->kerning(c, U'A');
    }
    return 0;
}
