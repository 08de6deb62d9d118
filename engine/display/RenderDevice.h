#pragma once
// The one SDL renderer that textures are created on. The app sets it when the
// window (or the headless surface) exists; tests set a software renderer.
struct SDL_Renderer;

namespace eng {

class RenderDevice {
public:
    static SDL_Renderer* renderer();
    // Call before destroying the old renderer: its shared pages are freed here.
    static void set(SDL_Renderer* renderer);
    // The largest texture side the renderer accepts (4096 when unknown).
    static int maxTextureSize();
    // SDL's software renderer: pixels drawn by the CPU, straight into memory.
    static bool isSoftware();
};

}  // namespace eng

namespace eng {
// Screen pixels per stage unit, for crisp text and caches (set by the app).
double contentScale();
void setContentScale(double scale);
}  // namespace eng
