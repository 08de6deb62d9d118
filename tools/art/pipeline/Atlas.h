#pragma once
// Packs named pictures into one atlas page (stb_rect_pack, no rotation) and
// writes the page image plus its TextureAtlas description.
#include <cairo.h>

#include <string>
#include <vector>

namespace art {

inline constexpr int kMaxPage = 2048;
// The one page of everything drawn during play, so a frame of play draws from
// it in a few batches.
inline constexpr int kMaxPlayPage = 4096;
inline constexpr int kPadding = 2;
inline constexpr const char* kWhiteName = "__white";  // solid quads batch with it

struct Sprite {
    std::string name;
    cairo_surface_t* surface = nullptr;  // not owned; its size is the sprite's size
    int x = 0, y = 0;                    // placement, filled by packPage
    // The part of the picture on the page: all of it unless trimmed.
    int cutX = 0, cutY = 0, cutW = -1, cutH = -1;
};

// Cuts each picture down to its visible pixels and a clear pixel round them
// (so filtering at its edge samples clear pixels, as it did); the description
// keeps the whole frame.
void trimSprites(std::vector<Sprite>& sprites);

struct PackedPage {
    int width = 0, height = 0;
    std::vector<Sprite> sprites;  // in name order
};

// Places every sprite; false (with a reason) when they do not fit a page.
// maxWidth narrows the page (small atlases and font pages stay compact).
bool packPage(std::vector<Sprite> sprites, PackedPage& page, std::string& error, int maxWidth = kMaxPage,
              int maxHeight = kMaxPage);

enum class Format { Png, Jpg };

// Writes <dir>/<name>.<png|jpg> and <dir>/<name>.xml; withWhite adds the white square (png pages).
// Each of demand becomes a png page <name>_<n>.png (n from 1) that the game
// loads on demand, listed in the same description.
bool writeAtlas(const std::string& dir, const std::string& name, Format format, std::vector<Sprite> sprites,
                std::string& error, bool withWhite, int maxWidth = kMaxPage, int maxHeight = kMaxPage,
                std::vector<std::vector<Sprite>> demand = {}, bool trim = false);

struct NamedPage {
    std::string imagePath;
    PackedPage page;
};
// The description alone (used by writeAtlas, and by tests through the tool's output).
std::string atlasXml(const std::string& imagePath, const PackedPage& page, const std::vector<NamedPage>& demand = {});

}  // namespace art
