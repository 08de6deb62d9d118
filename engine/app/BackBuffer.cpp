/*
 * Chooses in attach() how frames reach the window, and present() then follows that choice. Only
 * the two kinds that keep their pixels use the list of changed rectangles. The GL copy path calls
 * function pointers looked up by attachGl(), so the kind is set to KeptGl only after that method
 * has succeeded.
 */
#include "engine/app/BackBuffer.h"

#include <cstring>

namespace eng {
namespace {
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
constexpr int kGlxExtensions = 3;         // GLX_EXTENSIONS

template <class F>
F glFunction(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

bool rendersInSoftware(const char* name) {
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (name && std::strstr(name, soft)) return true;
    return false;
}
}  // namespace

void BackBuffer::attach(SDL_Renderer* renderer) {
    // Set first, so that each early return leaves the plain swap, which needs nothing else.
    kind_ = Kind::Swapped;
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return;
    if (info.flags & SDL_RENDERER_SOFTWARE) kind_ = Kind::Software;
    else if (std::strcmp(info.name, "opengl") == 0 && attachGl()) kind_ = Kind::KeptGl;
}

bool BackBuffer::attachGl() {
    if (!SDL_GL_GetCurrentContext()) return false;
    auto glString = glFunction<const unsigned char* (*)(unsigned)>("glGetString");
    if (!glString || !rendersInSoftware(reinterpret_cast<const char*>(glString(kGlRenderer)))) return false;
    currentDisplay_ = glFunction<void* (*)()>("glXGetCurrentDisplay");
    currentDrawable_ = glFunction<unsigned long (*)()>("glXGetCurrentDrawable");
    copySubBuffer_ = glFunction<void (*)(void*, unsigned long, int, int, int, int)>("glXCopySubBufferMESA");
    auto clientString = glFunction<const char* (*)(void*, int)>("glXGetClientString");
    // Each step guards the next: no display means no extension query, and the final chain tests a
    // pointer before calling through it.
    void* display = currentDisplay_ ? currentDisplay_() : nullptr;
    const char* extensions = display && clientString ? clientString(display, kGlxExtensions) : nullptr;
    return display && currentDrawable_ && currentDrawable_() && copySubBuffer_ && extensions &&
        std::strstr(extensions, "GLX_MESA_copy_sub_buffer");
}

int BackBuffer::age(bool presentedBefore) const { return presentedBefore && keepsFrames() ? 1 : 0; }

void BackBuffer::present(SDL_Renderer* renderer, const std::vector<SDL_Rect>& changed, int height) const {
    if (kind_ == Kind::Swapped) return SDL_RenderPresent(renderer);
    // SDL batches draw calls, so without the flush the copies below could miss the latest drawing.
    SDL_RenderFlush(renderer);
    if (kind_ == Kind::Software) {  // the window's own pixels: send only what changed
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        if (window && !changed.empty()) SDL_UpdateWindowSurfaceRects(window, changed.data(), int(changed.size()));
        return;
    }
    void* display = currentDisplay_();
    const unsigned long drawable = currentDrawable_();
    // With height 600, a rectangle at y 10 and 20 high starts at row 570 from the bottom.
    for (const SDL_Rect& r : changed)  // GL counts rows from the bottom
        copySubBuffer_(display, drawable, r.x, height - r.y - r.h, r.w, r.h);
}

}  // namespace eng
