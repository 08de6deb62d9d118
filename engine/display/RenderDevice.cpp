#include "engine/display/RenderDevice.h"

#include <SDL.h>

#include "engine/display/DynamicAtlas.h"
#include "engine/display/TextureUpload.h"

namespace eng {
namespace {
SDL_Renderer*& current() {
    static SDL_Renderer* r = nullptr;
    return r;
}
}  // namespace

SDL_Renderer* RenderDevice::renderer() { return current(); }
void RenderDevice::set(SDL_Renderer* renderer) {
    // The shared pages live on the old renderer: free them while it exists.
    if (renderer != current()) {
        DynamicAtlas::shared().clear();
        TextureUpload::abandonAll();  // pictures still loading were bound for the old one
    }
    current() = renderer;
}

int RenderDevice::maxTextureSize() {
    SDL_RendererInfo info{};
    if (current() && SDL_GetRendererInfo(current(), &info) == 0 && info.max_texture_width > 0)
        return std::min(info.max_texture_width, info.max_texture_height > 0 ? info.max_texture_height : 4096);
    return 4096;
}

bool RenderDevice::isSoftware() {
    SDL_RendererInfo info{};
    return current() && SDL_GetRendererInfo(current(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace eng

namespace eng {
namespace {
double& scaleValue() {
    static double s = 1;
    return s;
}
}  // namespace
double contentScale() { return scaleValue(); }
void setContentScale(double scale) { scaleValue() = scale > 0 ? scale : 1; }
}  // namespace eng
