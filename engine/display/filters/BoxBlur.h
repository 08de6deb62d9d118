#pragma once
// Three box passes per axis, close to a Gaussian: the blurred area reaches
// 3 × radius pixels beyond the source.
#include "engine/display/Bitmap.h"

namespace eng {

// Blurs the chosen channels (bit c = channel c of RGBA) in place.
void boxBlur(Bitmap& bitmap, int radiusX, int radiusY, unsigned channels = 0xF);

// The box radius in pixels for a blur of `units` stage units at pixelScale.
int boxRadius(double units, double pixelScale);

}  // namespace eng
