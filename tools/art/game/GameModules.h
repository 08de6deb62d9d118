#pragma once
// The game group's drawing modules; GameArt.cpp calls them all.
#include "ArtRegistry.h"
#include "GamePaint.h"

#include <functional>
#include <string>

namespace art::game {

// Draws frame i (0-based) of n, with t = i / n the loop phase.
using FrameFn = std::function<void(cairo_t* cr, int w, int h, int i, double t)>;

// Registers a prefix sequence: prefix + "_" + 0001.. (or prefix + 0001 when it ends in "/").
void addFrames(Registry& r, const std::string& atlas, const std::string& prefix, int n, int w, int h,
               const FrameFn& fn);

void registerBlocks(Registry& r);        // block frames
void registerPaddle(Registry& r);        // ball, paddles, mounts, barrier
void registerShots(Registry& r);         // laser, missile, fireball, bomb, cross-hair
void registerHud(Registry& r);           // borders, gauges, score bar, HUD buttons
void registerIcons(Registry& r);         // falling power-ups, points items, gem
void registerEnemies(Registry& r);       // e_1 .. e_6 looks
void registerEnemyEffects(Registry& r);  // e_K_ex destruction effects
void registerExplosions(Registry& r);    // missile, bomb-block and paddle blasts
void registerAliens(Registry& r);        // laser and fire gunners
void registerBoss(Registry& r);          // the brain boss
void registerBackgrounds(Registry& r);   // m1_bg .. m5_bg
void registerPlanets(Registry& r);       // planets and overlays
void registerMenus(Registry& r);         // pause / game-over / shop pieces
void registerShopItems(Registry& r);     // shop icons and titles
void registerResult(Registry& r);        // result box art
void registerCountdown(Registry& r);     // 3, 2, 1, GO!

}  // namespace art::game
