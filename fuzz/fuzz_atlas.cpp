// A texture atlas description over a small page, kept whole or (an odd
// first byte) at a small window's resolution.
#include "FuzzSupport.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    static const eng::Ref<eng::Texture> page = eng::Texture::fromBitmap(eng::Bitmap(64, 64, 0xFFFFFFFF));
    std::string error;
    const double resolution = size > 0 && data[0] % 2 ? 0.625 : 1;
    auto atlas = eng::TextureAtlas::parse(page, fuzz::text(data, size), 1, &error, resolution);
    if (!atlas) return 0;
    for (const auto& name : atlas->names()) (void)atlas->texture(name);
    return 0;
}
