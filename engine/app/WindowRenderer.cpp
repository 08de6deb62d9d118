#include "engine/app/WindowRenderer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Log.h"

namespace eng {
namespace {

bool sayYes(std::string_view value) {
    for (std::string_view yes : {"1", "true", "yes", "y", "on"})
        if (value.size() == yes.size() &&
            std::equal(value.begin(), value.end(), yes.begin(), [](char a, char b) { return std::tolower(a) == b; }))
            return true;
    return false;
}

// Render nodes and cards of a DRM driver, or NVIDIA's own device files.
bool hasGraphicsDevice(const std::string& devices) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(devices) / "dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return fs::exists(fs::path(devices) / "nvidiactl", error);
}

// Mesa's software rasteriser keeps a few threads busy on a 2D frame; one per
// core spends more waking them than drawing.
void tuneForSoftwareGl() { SDL_setenv("LP_NUM_THREADS", "4", 0); }

// Both software renderers take and free large blocks every frame (Mesa its
// 64 KB scene blocks, SDL a scratch copy of a stretched picture, up to a
// window's worth): glibc would map each one afresh or give the heap's top
// back, and fault the pages in again every frame (page faults, and TLB
// flushes across threads). Blocks up to this size come from the heap, and
// that much of its free top is kept.
void keepHeapTop() {
#ifdef __GLIBC__
    constexpr int kept = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kept);
    mallopt(M_TRIM_THRESHOLD, kept);
#endif
}

bool drawsInSoftware() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
    return openGlIsSoftware(SDL_getenv("LIBGL_ALWAYS_SOFTWARE"), "/dev");
#else
    return false;  // a browser's or a phone's GL is the device's own
#endif
}

}  // namespace

bool openGlIsSoftware(const char* alwaysSoftware, const std::string& devices) {
    return (alwaysSoftware && sayYes(alwaysSoftware)) || !hasGraphicsDevice(devices);
}

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    keepHeapTop();
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if ((!chosen || !*chosen) && drawsInSoftware()) {
        // The window's pixels as a plain shared image, not a texture of
        // another renderer that would load OpenGL after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
            engineLog(LogLevel::Info,
                      "no graphics device for OpenGL here: the window draws with SDL's software renderer");
            return software;
        }
    }
    tuneForSoftwareGl();
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE))
        return r;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace eng
