#pragma once
// An atlas: one page texture and named regions, as the common XML of 2D
// engines writes them: <TextureAtlas imagePath scale?> with <SubTexture name
// x y width height [frameX frameY frameWidth frameHeight]>. Rotated regions
// are refused (our packer never rotates).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Texture.h"

namespace eng {

class TextureAtlas {
public:
    // The atlas tool's white square, one per page: its page gets a white point.
    static constexpr const char* kWhiteSquare = "__white";

    // Null (and *error set) for malformed XML; bad entries are skipped with a log line.
    // scale: image pixels per stage unit unless the XML gives one.
    static Ref<TextureAtlas> parse(const Ref<Texture>& page, std::string_view xml, double defaultScale,
                                   std::string* error = nullptr);

    Ref<Texture> texture(const std::string& name) const;
    // Names in byte order.
    std::vector<std::string> names(std::string_view prefix = {}) const;
    const std::map<std::string, Ref<Texture>>& textures() const { return textures_; }
    const Ref<Texture>& page() const { return page_; }
    double scale() const { return scale_; }
    void dispose();

private:
    Ref<Texture> page_;
    double scale_ = 1;
    std::map<std::string, Ref<Texture>> textures_;
};

}  // namespace eng
