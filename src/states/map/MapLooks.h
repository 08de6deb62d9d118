#pragma once
// The map's two filter looks: the glow of the pointer and slot labels, and
// the grey of unearned stars.
#include <cstdint>

#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"

namespace maplooks {

void glow(eng::DisplayObject& obj, std::uint32_t color);
// Grey, or back to its own colours.
void grey(eng::Image& img, bool on);

}  // namespace maplooks
