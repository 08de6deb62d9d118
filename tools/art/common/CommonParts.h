#pragma once
// Pieces of the common group, split out of CommonArt.cpp by theme.
#include "../ArtRegistry.h"

namespace art {

void registerGemShopItems(Registry& r);  // the seven packs and their price tags
void registerShareIcons(Registry& r);    // "sharers/Twitter" ... "sharers/SMS"
void drawMainAliens(cairo_t* cr, int w, int h);

}  // namespace art
