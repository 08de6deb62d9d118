#pragma once
// Pieces of the menu group, split out of MenuArt.cpp by theme.
#include "../ArtRegistry.h"

namespace art {

void registerMapArt(Registry& r);     // "part1".."part6" and the slots
void registerMenuAnims(Registry& r);  // "anims/..." frame sequences
void registerFormArt(Registry& r);    // login, referral and registration screens
void drawHowTo(cairo_t* cr, int w, int h);

}  // namespace art
