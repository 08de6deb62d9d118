#pragma once
// What every drawing module hands to the atlas packer: named pictures, each
// drawn by a function onto a transparent cairo surface of the given size
// (1 pixel = 1 stage unit). The packer places them into the atlas named,
// trims nothing it is told to keep, and writes image + TextureAtlas XML.
#include <cairo.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace art {

using DrawFn = std::function<void(cairo_t* cr, int width, int height)>;

struct Picture {
    std::string atlas;  // "common", "common-hd", "menu0", "menu1", "menu_background",
                        // "game0", "game1", "game2", "game-hd0", "game_background1", "game_background2"
    std::string name;   // the exact texture name, e.g. "mainSheet/ball_normal"
    int width = 0;
    int height = 0;
    DrawFn draw;
    int page = 0;  // 0: the atlas's own page; n: its n-th page that loads on demand
};

class Registry {
public:
    void add(std::string atlas, std::string name, int width, int height, DrawFn draw) {
        pictures_.push_back({std::move(atlas), std::move(name), width, height, std::move(draw)});
    }
    // On the atlas's n-th page that loads on demand (n from 1).
    void addOnPage(int page, std::string atlas, std::string name, int width, int height, DrawFn draw) {
        pictures_.push_back({std::move(atlas), std::move(name), width, height, std::move(draw), page});
    }
    const std::vector<Picture>& pictures() const { return pictures_; }

private:
    std::vector<Picture> pictures_;
};

// Name of frame `number` (from 1) of a sequence: prefix + "_0001", or
// prefix + "0001" when the prefix ends in '/'.
inline std::string frameName(const std::string& prefix, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    const bool bare = !prefix.empty() && prefix.back() == '/';
    return prefix + (bare ? "" : "_") + digits;
}

// Drawing modules (each in its own folder of tools/art).
void registerCommonArt(Registry& r);  // common, common-hd
void registerMenuArt(Registry& r);    // menu0, menu1, menu_background
void registerGameArt(Registry& r);    // game0, game1, game2, game-hd0, game_background1/2

}  // namespace art
