/*
 * Turns an atlas description into named textures cut from a main page and from pages that load on
 * demand. The parse step settles scale and resolution first, because the region step reads both
 * for the main page and again for each demand page. Regions of both kinds land in one name map,
 * which lookups and prefix listings read afterwards. Bad regions and pages are logged and passed
 * over, while a missing image, bad XML or a wrong root ends the parse with null.
 */
#include "engine/assets/TextureAtlas.h"

#include <pugixml.hpp>

#include <algorithm>

#include "engine/assets/PictureShrink.h"
#include "engine/core/Log.h"

namespace eng {

Ref<TextureAtlas> TextureAtlas::parse(const Ref<Texture>& page, std::string_view xml, double defaultScale,
                                      std::string* error, double resolution) {
    auto fail = [&](const std::string& why) -> Ref<TextureAtlas> {
        if (error) *error = why;
        return nullptr;
    };
    if (!page) return fail("no image");
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return fail(std::string("bad XML: ") + parsed.description());
    auto root = doc.child("TextureAtlas");
    if (!root) return fail("no <TextureAtlas> root");
    auto atlas = make<TextureAtlas>();
    atlas->page_ = page;
    atlas->scale_ = root.attribute("scale").as_double(defaultScale);
    // A zero or negative scale falls back to the default, and to 1 if that is not positive either,
    // so the scale handed to the textures is above 0.
    if (atlas->scale_ <= 0) atlas->scale_ = defaultScale > 0 ? defaultScale : 1;
    atlas->resolution_ = keptResolution(resolution);
    atlas->addRegions(root, page, nullptr);
    // Its centre, so linear filtering never reaches the neighbouring pictures.
    if (auto white = atlas->texture(kWhiteSquare); white && white->page())
        white->page()->setWhitePoint(white->uv(0.5, 0.5));
    for (auto node : root.children("Page")) {
        const int w = node.attribute("width").as_int(), h = node.attribute("height").as_int();
        const std::string image = node.attribute("imagePath").as_string();
        if (w <= 0 || h <= 0 || image.empty()) {
            engineLog(LogLevel::Warning, "atlas page without an image or a size skipped");
            continue;
        }
        // The page rounds up to whole pixels while the region keeps the exact product: a width of
        // 101 at 0.5 gives a 51 pixel page and a region 50.5 wide.
        const double r = atlas->resolution_;
        DemandPage demand{image, TexturePage::onDemand(shrunkSize(w, r), shrunkSize(h, r)), {}};
        atlas->addRegions(node, make<Texture>(demand.page, Rect{0, 0, w * r, h * r}), &demand.names);
        atlas->demand_.push_back(std::move(demand));
    }
    return atlas;
}

void TextureAtlas::addRegions(const pugi::xml_node& node, const Ref<Texture>& page, std::vector<std::string>* names) {
    for (auto sub : node.children("SubTexture")) {
        std::string name = sub.attribute("name").as_string();
        if (name.empty()) {
            engineLog(LogLevel::Warning, "atlas entry without a name skipped");
            continue;
        }
        if (sub.attribute("rotated").as_bool(false)) {
            engineLog(LogLevel::Warning, "atlas entry \"" + name + "\" is rotated: refused");
            continue;
        }
        // Descriptions give full-size coordinates, so all of them shrink by the same share as the
        // page before the bounds check compares the two.
        const double k = resolution_;  // description pixels to page pixels
        auto px = [&](const char* attribute) { return sub.attribute(attribute).as_double() * k; };
        Rect r{px("x"), px("y"), px("width"), px("height")};
        // The 1e-6 slack lets a region that ends exactly on the page's edge pass when scaling
        // leaves a tiny rounding error.
        if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.right() > page->region().width + 1e-6 ||
            r.bottom() > page->region().height + 1e-6) {
            engineLog(LogLevel::Warning, "atlas entry \"" + name + "\" lies outside its image: skipped");
            continue;
        }
        std::optional<Rect> frame;
        // Both frame sizes must be present; a missing frameX or frameY then reads as 0.
        if (sub.attribute("frameWidth") && sub.attribute("frameHeight"))
            frame = Rect{px("frameX"), px("frameY"), px("frameWidth"), px("frameHeight")};
        // Pixels and pixels per unit shrink together, so the size in units holds: 200 pixels at
        // scale 2 are 100 units, and at k = 0.5 they are 100 pixels at scale 1, still 100 units.
        auto texture = page->sub(r, frame, scale_ * k);
        texture->setOpaque(sub.attribute("opaque").as_bool(false));
        if (names) names->push_back(name);
        // A repeated name replaces the earlier texture, so a demand page's region wins over a main
        // page's region of the same name.
        textures_[name] = std::move(texture);
    }
    if (names) std::sort(names->begin(), names->end());
}

Ref<Texture> TextureAtlas::texture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::names(std::string_view prefix) const {
    std::vector<std::string> out;
    // The map is sorted, so names sharing a prefix sit side by side: for "btn" among "bar",
    // "btn_a", "btn_b" and "cat" the walk starts at "btn_a" and ends at "cat". An empty prefix
    // matches every name.
    for (auto it = textures_.lower_bound(std::string(prefix)); it != textures_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->first);
    }
    return out;
}

// Only the pages are disposed; the name map keeps its entries, so lookups still return the region
// textures afterwards.
void TextureAtlas::dispose() {
    if (page_) page_->dispose();
    for (auto& d : demand_) d.page->dispose();
}

}  // namespace eng
