#pragma once
// The map's two filter looks: the glow of the pointer and slot labels, and
// the grey of unearned stars. Each falls back to something plain while the
// engine's filters are not in the build.
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"

namespace maplooks {

void glow(eng::DisplayObject& obj, std::uint32_t color);
// Grey or back to normal colours.
void grey(eng::Image& img, bool on);

}  // namespace maplooks
