#pragma once
// Pieces of the menu group, split out of MenuArt.cpp by theme.
#include "../ArtRegistry.h"

#include <string>

namespace art {

void registerMapArt(Registry& r);     // "part1".."part6" and the slots
void registerMenuAnims(Registry& r);  // "anims/..." frame sequences
void registerFormArt(Registry& r);    // login, referral and registration screens
void drawHowTo(cairo_t* cr, int w, int h);
// The level slots of the map description (top-left corners), so the map strips
// can show the route between them; false when the file cannot be read.
bool loadMapRoute(const std::string& mapXml);

}  // namespace art
