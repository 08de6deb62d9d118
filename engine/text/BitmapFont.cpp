/*
 * Turns a font XML document and one page texture into a glyph table and a kerning table, then
 * answers lookups from both. The parser divides offsets, advances and line metrics by the page
 * scale, so they are stored at native size. A failed check returns null and drops the half-filled
 * font.
 */
#include "engine/text/BitmapFont.h"

#include <pugixml.hpp>

#include <cmath>
#include <set>

#include "engine/core/Log.h"

namespace eng {

Ref<BitmapFont> BitmapFont::parse(const std::string& name, const Ref<Texture>& page, std::string_view xml,
                                  std::string* error) {
    auto fail = [&](const std::string& why) -> Ref<BitmapFont> {
        if (error) *error = why;
        return nullptr;
    };
    if (!page) return fail("no page texture");
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return fail(std::string("bad XML: ") + parsed.description());
    auto font = doc.child("font");
    if (!font) return fail("no <font> root");
    auto f = make<BitmapFont>();
    f->name_ = name;
    double scale = page->scale();
    // The size may be written negative, so its sign is dropped: -32 on a page of scale 2 gives 16.
    // A missing size reads as 0 and is refused below, because text fields divide by it.
    f->size_ = std::abs(font.child("info").attribute("size").as_double(0)) / scale;
    if (f->size_ <= 0) return fail("font size missing");
    // The default is multiplied by scale first, so that the division cancels it and a missing
    // attribute yields size_.
    f->lineHeight_ = font.child("common").attribute("lineHeight").as_double(f->size_ * scale) / scale;
    f->base_ = font.child("common").attribute("base").as_double(f->size_ * scale) / scale;
    for (auto c : font.child("chars").children("char")) {
        char32_t id = c.attribute("id").as_uint();
        Glyph g;
        double w = c.attribute("width").as_double(), h = c.attribute("height").as_double();
        if (w > 0 && h > 0) g.texture = page->sub({c.attribute("x").as_double(), c.attribute("y").as_double(), w, h});
        g.xOffset = c.attribute("xoffset").as_double() / scale;
        g.yOffset = c.attribute("yoffset").as_double() / scale;
        g.xAdvance = c.attribute("xadvance").as_double() / scale;
        f->glyphs_[id] = g;
    }
    for (auto k : font.child("kernings").children("kerning"))
        f->kerning_[{char32_t(k.attribute("first").as_uint()), char32_t(k.attribute("second").as_uint())}] =
            k.attribute("amount").as_double() / scale;
    if (f->glyphs_.empty()) return fail("no glyphs");
    return f;
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return &it->second;
    // Shared by all fonts and keyed by name, so two fonts of one name share their warnings.
    static std::set<std::pair<std::string, char32_t>> warned;
    if (c != '\n' && warned.insert({name_, c}).second)
        engineLog(LogLevel::Warning, "font \"" + name_ + "\" has no glyph " + std::to_string(unsigned(c)));
    return nullptr;
}

double BitmapFont::kerning(char32_t a, char32_t b) const {
    auto it = kerning_.find({a, b});
    return it == kerning_.end() ? 0 : it->second;
}

}  // namespace eng
