#pragma once
// Pixel masks (DisplayObject::setMask): the object shows only where its mask
// is opaque, alpha = content alpha × mask alpha. SDL's renderers have no
// stencil, so both are drawn into target textures over their common bounds at
// content scale, read back, multiplied on the CPU and uploaded; the result is
// cached until the object, the mask or the mask's placement change.
namespace eng {

class DisplayObject;
class Painter;

// The renderer DisplayObject::maskRenderer() uses by default.
void renderPixelMask(DisplayObject& object, Painter& painter);

// Lets the object's mask cache go (a cache of a subtree holding it shows it
// now); it is made again when the object is next drawn masked.
void releasePixelMask(const DisplayObject& object);

// Rebuilds of mask caches so far (tests).
int pixelMaskRebuilds();

}  // namespace eng
