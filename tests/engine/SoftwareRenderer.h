#pragma once
// A software renderer on a memory surface, installed as the engine's render
// device for the test's lifetime: no display needed.
#include <SDL.h>

#include "engine/display/RenderDevice.h"

class SoftwareRenderer {
public:
    explicit SoftwareRenderer(int w = 808, int h = 1152) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        eng::RenderDevice::set(renderer_);
    }
    ~SoftwareRenderer() {
        eng::RenderDevice::set(nullptr);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Renderer* get() const { return renderer_; }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};
