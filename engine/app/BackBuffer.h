#pragma once
// Where the renderer draws before a frame is shown, and whether it still
// holds the frame shown last, so that a frame redraws only where it differs.
// SDL's software renderer draws into the window's own pixels, which stay;
// only the changed rectangles are sent to the display.
// OpenGL rendered in software (Mesa's llvmpipe) swaps a whole window image
// every frame and leaves the back buffer undefined; there the back buffer is
// kept instead, and only the changed rectangles are copied to the window
// (GLX_MESA_copy_sub_buffer). Other renderers swap and draw everything.
#include <SDL.h>

#include <vector>

namespace eng {

class BackBuffer {
public:
    void attach(SDL_Renderer* renderer);
    // Presents ago that its pixels were drawn: 1 when it holds the last
    // frame, 0 when unknown.
    int age(bool presentedBefore) const;
    // Shows what was drawn; only `changed` where the back buffer is kept.
    void present(SDL_Renderer* renderer, const std::vector<SDL_Rect>& changed, int height) const;
    bool keepsFrames() const { return kind_ != Kind::Swapped; }

private:
    enum class Kind { Swapped, Software, KeptGl } kind_ = Kind::Swapped;
    bool attachGl();
    void* (*currentDisplay_)() = nullptr;
    unsigned long (*currentDrawable_)() = nullptr;
    void (*copySubBuffer_)(void*, unsigned long, int, int, int, int) = nullptr;
};

}  // namespace eng
