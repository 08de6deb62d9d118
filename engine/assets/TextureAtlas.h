#pragma once
// An atlas: one page texture and named regions, as the common XML of 2D
// engines writes them: <TextureAtlas imagePath scale?> with <SubTexture name
// x y width height [frameX frameY frameWidth frameHeight]>. Rotated regions
// are refused (our packer never rotates). Besides the page of imagePath, an
// atlas may list pages that load on demand, <Page imagePath width height>
// each holding its own SubTextures: their textures exist from the start and
// draw nothing until their page is loaded (art that only some screens need).
// A page kept at a resolution below 1 (see PictureLoad) holds that share of
// the description's pixels a side; the textures keep their sizes.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Texture.h"

namespace pugi {
class xml_node;
}

namespace eng {

class TextureAtlas {
public:
    // The atlas tool's white square, one per page: its page gets a white point.
    static constexpr const char* kWhiteSquare = "__white";

    // Null (and *error set) for malformed XML; bad entries are skipped with a log line.
    // scale: image pixels per stage unit unless the XML gives one.
    static Ref<TextureAtlas> parse(const Ref<Texture>& page, std::string_view xml, double defaultScale,
                                   std::string* error = nullptr, double resolution = 1);

    struct DemandPage {
        std::string imagePath;  // as the description names it
        Ref<TexturePage> page;
        std::vector<std::string> names;  // its textures, in byte order
    };

    Ref<Texture> texture(const std::string& name) const;
    // Names in byte order.
    std::vector<std::string> names(std::string_view prefix = {}) const;
    const std::map<std::string, Ref<Texture>>& textures() const { return textures_; }
    const Ref<Texture>& page() const { return page_; }
    double scale() const { return scale_; }
    // The share of the description's pixels its pages keep (on-demand pages load so).
    double resolution() const { return resolution_; }
    const std::vector<DemandPage>& demandPages() const { return demand_; }
    void dispose();

private:
    // The SubTextures of node on page; their names are added to names.
    void addRegions(const pugi::xml_node& node, const Ref<Texture>& page, std::vector<std::string>* names);

    Ref<Texture> page_;
    std::vector<DemandPage> demand_;
    double scale_ = 1, resolution_ = 1;
    std::map<std::string, Ref<Texture>> textures_;
};

}  // namespace eng
