/*
 * Turns atlas and font descriptions on disk into plain structs that the art checks can compare.
 * Loading an atlas parses its XML, asks stb_image for the image size without decoding it, and
 * collects the named regions; loading a group repeats this for a fixed table of atlases and joins
 * the pages. The two lookups then work on the resulting page list. Problems are reported as text
 * in the caller's `error` string, and what could be read is still returned, so callers need to
 * look at both.
 */
#include "ArtFiles.h"

#include <stb_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace artfiles {

std::string appDir() { return NIMBRAX_APP_DIR; }
std::string genDir() { return NIMBRAX_GEN_DIR; }

namespace {
// Adds to `p.regions` and takes only direct SubTexture children, so calling it on the root leaves
// out regions that belong to nested Page nodes. p.name must be set first, as each region copies
// it.
void readRegions(const pugi::xml_node& node, Page& p, const std::string& xml, std::string& error) {
    for (auto st : node.children("SubTexture")) {
        Region r;
        r.atlas = p.name;
        r.x = st.attribute("x").as_int();
        r.y = st.attribute("y").as_int();
        r.width = st.attribute("width").as_int();
        r.height = st.attribute("height").as_int();
        // An untrimmed region has no frame attributes, so its own size is the default: width 40
        // without frameWidth gives frameWidth 40.
        r.frameWidth = st.attribute("frameWidth").as_int(r.width);
        r.frameHeight = st.attribute("frameHeight").as_int(r.height);
        const std::string n = st.attribute("name").as_string();
        // emplace keeps the first region of a repeated name and returns false, which turns the
        // repeat into an error line.
        if (!p.regions.emplace(n, r).second) error += "duplicate \"" + n + "\" in " + xml + "\n";
    }
}
}  // namespace

std::vector<Page> loadAtlas(const std::string& dir, const std::string& name, const std::string& ext,
                            std::string& error) {
    // The list starts with one page so that even a failed parse returns an element, which loadPage
    // relies on when it takes index 0.
    std::vector<Page> out(1);
    // This reference is good only until the first push_back below, which may move the elements;
    // the atlas's own page is therefore filled completely before the loop.
    Page& p = out[0];
    p.name = name;
    p.file = dir + "/" + name + "." + ext;
    pugi::xml_document doc;
    const std::string xml = dir + "/" + name + ".xml";
    if (!doc.load_file(xml.c_str())) {
        error += "cannot parse " + xml + "\n";
        return out;
    }
    auto root = doc.child("TextureAtlas");
    p.imagePath = root.attribute("imagePath").as_string();
    if (!stbi_info(p.file.c_str(), &p.width, &p.height, &p.channels)) error += "cannot read " + p.file + "\n";
    readRegions(root, p, xml, error);
    for (auto node : root.children("Page")) {
        Page d;
        // An on-demand page carries the atlas's name, not its own, so its regions report the same
        // atlas as those of the first page.
        d.name = name;
        d.onDemand = true;
        d.imagePath = node.attribute("imagePath").as_string();
        // The file comes from the description here, while the first page's file is built from
        // `name` and `ext`, whatever its imagePath says.
        d.file = dir + "/" + d.imagePath;
        d.statedWidth = node.attribute("width").as_int();
        d.statedHeight = node.attribute("height").as_int();
        if (!stbi_info(d.file.c_str(), &d.width, &d.height, &d.channels)) error += "cannot read " + d.file + "\n";
        readRegions(node, d, xml, error);
        out.push_back(std::move(d));
    }
    return out;
}

Page loadPage(const std::string& dir, const std::string& name, const std::string& ext, std::string& error) {
    return loadAtlas(dir, name, ext, error)[0];
}

std::vector<Page> loadGroup(const std::string& group, std::string& error) {
    struct Def {
        const char* group;
        const char* name;
        const char* ext;
    };
    static const Def defs[] = {{"common", "common", "png"},        {"common", "common-hd", "png"},
                               {"menu", "menu0", "png"},           {"menu", "menu1", "png"},
                               {"menu", "menu_background", "jpg"}, {"game", "game0", "png"},
                               {"game", "game1", "png"},           {"game", "game2", "png"},
                               {"game", "game-hd0", "png"},        {"game", "game_background1", "jpg"},
                               {"game", "game_background2", "jpg"}};
    std::vector<Page> out;
    // Table order is load order. An unknown group matches no row and gives an empty list with no
    // error text.
    for (const auto& d : defs)
        if (group == d.group)
            for (Page& p : loadAtlas(appDir() + "/atlas/" + d.group + "/4", d.name, d.ext, error))
                out.push_back(std::move(p));
    return out;
}

std::vector<std::string> withPrefix(const std::vector<Page>& pages, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& p : pages)
        for (const auto& [n, r] : p.regions)
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
    // Each page's map is sorted already, but the pages are joined one after another, so the whole
    // needs sorting. A name found on two pages stays twice.
    std::sort(out.begin(), out.end());
    return out;
}

// The earliest page wins when several hold the name. The pointer leads into `pages`, so it must
// not outlive that list or a change to it.
const Region* find(const std::vector<Page>& pages, const std::string& name) {
    for (const auto& p : pages)
        if (auto it = p.regions.find(name); it != p.regions.end()) return &it->second;
    return nullptr;
}

// A failure here replaces the text in `error` instead of adding to it, and an unparsable
// description returns a font with no glyphs.
Font loadFont(const std::string& name, std::string& error) {
    Font f;
    const std::string dir = genDir() + "/embed/fonts/";
    pugi::xml_document doc;
    if (!doc.load_file((dir + name + ".xml").c_str())) {
        error = "cannot parse " + dir + name + ".xml";
        return f;
    }
    auto font = doc.child("font");
    f.size = font.child("info").attribute("size").as_int();
    f.lineHeight = font.child("common").attribute("lineHeight").as_int();
    f.base = font.child("common").attribute("base").as_int();
    // Only the first page element is read, so every glyph's x and y are taken to lie on that one
    // image.
    f.pageFile = dir + font.child("pages").child("page").attribute("file").as_string();
    int channels = 0;
    if (!stbi_info(f.pageFile.c_str(), &f.pageW, &f.pageH, &channels)) error = "cannot read " + f.pageFile;
    for (auto c : font.child("chars").children("char")) {
        // The values follow the field order of Glyph, so reordering that struct would silently mix
        // them up. A repeated id keeps the last entry.
        f.glyphs[c.attribute("id").as_int()] = {c.attribute("x").as_int(),       c.attribute("y").as_int(),
                                                c.attribute("width").as_int(),   c.attribute("height").as_int(),
                                                c.attribute("xoffset").as_int(), c.attribute("yoffset").as_int(),
                                                c.attribute("xadvance").as_int()};
    }
    return f;
}

Pixels loadPixels(const std::string& file) {
    Pixels p;
    int n = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds, which the four-byte step
    // in Pixels::alpha depends on; n receives the file's own channel count.
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &n, 4);
    if (!data) return {};
    // Widening before multiplying keeps the byte count out of int range limits. The bytes are
    // copied because stb_image's buffer is freed on the next line.
    p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take the bytes as they are, without skipping whitespace; a file that
    // did not open gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace artfiles
