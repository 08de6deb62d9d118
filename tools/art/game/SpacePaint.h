#pragma once
// Space scenery shared by the backdrops and the planet overlays.
#include "GamePaint.h"

#include <vector>

namespace art::game {

// Soft nebula clouds (painted at quarter size, blurred, scaled up; screen blend).
void nebulaClouds(cairo_t* cr, int w, int h, uint64_t seed, const std::vector<gart::RGBA>& colours, double strength,
                  double yFrom = 0.0, double yTo = 1.0);
// Darker wisps that give the clouds depth.
void dustLanes(cairo_t* cr, int w, int h, uint64_t seed, gart::RGBA colour);
// Star field: many faint dots, some glowing, a few sparkles; density scales the count.
void stars(cairo_t* cr, int w, int h, uint64_t seed, double density);
void distantMoon(cairo_t* cr, double cx, double cy, double r, gart::RGBA base);
// Rocky asteroid of radius r, lit from the upper left.
void asteroid(cairo_t* cr, double cx, double cy, double r, double rot, uint64_t seed, gart::RGBA base);

}  // namespace art::game
