#pragma once
// Reads the art tool's output: atlas descriptions, page sizes, bitmap fonts.
#include <map>
#include <string>
#include <vector>

namespace artfiles {

std::string appDir();  // the build's application files
std::string genDir();  // the build's generated resources

struct Region {
    std::string atlas;
    int x = 0, y = 0, width = 0, height = 0;
    int frameWidth = 0, frameHeight = 0;  // the untrimmed size (= width/height when not trimmed)
};

struct Page {
    std::string name, imagePath;  // imagePath as the description names it
    std::string file;             // the image file on disk
    int width = 0, height = 0, channels = 0;
    std::map<std::string, Region> regions;
    // A page of the atlas `name` that the game loads on demand (a <Page> of
    // its description, whose size it states: statedWidth x statedHeight).
    bool onDemand = false;
    int statedWidth = 0, statedHeight = 0;
};

// Loads "<dir>/<name>.xml" and the size of its image; failures leave `error` set.
// The atlas's pages that load on demand follow, when it has any.
std::vector<Page> loadAtlas(const std::string& dir, const std::string& name, const std::string& ext,
                            std::string& error);
// The first of them alone (atlases of one page).
Page loadPage(const std::string& dir, const std::string& name, const std::string& ext, std::string& error);

// All pages of a group ("common", "menu", "game"), in load order, each
// atlas's own page before its pages on demand.
std::vector<Page> loadGroup(const std::string& group, std::string& error);

// Names starting with `prefix`, sorted, over the given pages.
std::vector<std::string> withPrefix(const std::vector<Page>& pages, const std::string& prefix);
const Region* find(const std::vector<Page>& pages, const std::string& name);

struct Glyph {
    int x, y, width, height, xoffset, yoffset, xadvance;
};
struct Font {
    int size = 0, lineHeight = 0, base = 0, pageW = 0, pageH = 0;
    std::string pageFile;
    std::map<int, Glyph> glyphs;
};
Font loadFont(const std::string& name, std::string& error);

// Decoded RGBA pixels of an image file (empty on failure).
struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    unsigned alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};
Pixels loadPixels(const std::string& file);

std::vector<unsigned char> readFile(const std::string& path);

}  // namespace artfiles
