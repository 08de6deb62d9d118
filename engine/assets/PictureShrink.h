#pragma once
// Shrinks RGBA8 pictures (straight alpha) by a factor below 1, each output
// pixel the average of the source area it covers. Colours are weighted by
// their alpha, so transparent pixels never darken the edges beside them.
#include <cstdint>

namespace eng {

// Output pixels a side: the source's pixels times factor, a last partly
// covered pixel included.
int shrunkSize(int size, double factor);

// src: width x height pixels, pitch bytes a row; dst: shrunkSize() of each
// side at dstPitch bytes a row. Output pixel i covers source [i / factor,
// (i + 1) / factor), cut at the picture's edge.
void shrinkPicture(const std::uint8_t* src, int width, int height, int pitch, double factor, std::uint8_t* dst,
                   int dstPitch);

}  // namespace eng
