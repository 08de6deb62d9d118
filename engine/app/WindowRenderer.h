#pragma once
// The renderer a window draws with. Where OpenGL itself would be drawn in
// software (no graphics device, or Mesa told to), SDL's own software
// renderer draws the same 2D frames straight into the window's pixels: no
// shader compiler loaded and kept (most of the program's memory there), and
// only the changed rectangles sent to the display.
#include <SDL.h>

#include <string>

namespace eng {

// Whether OpenGL on this machine would be rendered by the CPU: Mesa told to
// (`alwaysSoftware`, LIBGL_ALWAYS_SOFTWARE's value, null when unset), or no
// graphics device under `devices` (the system's /dev).
bool openGlIsSoftware(const char* alwaysSoftware, const std::string& devices);

// The window's renderer, null when none can be made. SDL_RENDER_DRIVER,
// where the user set it, chooses as SDL always does.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

}  // namespace eng
