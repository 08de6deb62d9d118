#pragma once
// Test pictures the portal serves, drawn in code at start-up, so that the
// profile and prize picture paths of the game can load something real.
#include <cstdint>
#include <string>
#include <vector>

namespace portal {

inline constexpr const char* kPortraitSquarePath = "/pictures/portrait-338x338.png";
inline constexpr const char* kPortraitTallPath = "/pictures/portrait-800x1200.png";
inline constexpr const char* kPrizePath = "/pictures/prize.png";
// The game treats any address containing "default_avatar" as "no picture".
inline constexpr const char* kDefaultAvatarPath = "/pictures/default_avatar.png";

struct Picture {
    std::string path;
    std::string png;
};

// RGBA rows top to bottom, 8 bits per channel.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

std::vector<Picture> makePictures();

}  // namespace portal
