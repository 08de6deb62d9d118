// Blocks: 72 x 24 glossy bevelled bricks, one prefix per kind.
#include "GameModules.h"

namespace art::game {
using namespace gart;

namespace {

// The drawing code mixes these with literal coordinates, for instance in the cracks, facets and
// wings, so changing the size means reworking those too.
constexpr int kW = 72, kH = 24;
constexpr char kAtlas[] = "game0";

// Shared by fill, clip and outline so that they line up. The 1.5 inset leaves room for the outline
// of width 2: it reaches 1 beyond the path and stays 0.5 inside the frame edge.
void bodyPath(cairo_t* cr) { roundedRect(cr, 1.5, 1.5, kW - 3, kH - 3, 5); }

// Bevelled glossy brick in the base colour.
void brick(cairo_t* cr, RGBA base, double gloss = 0.6) {
    Glaze g;
    // Outline and gloss are set to zero here because brick paints its own, after the bevel.
    g.outline = 0;
    g.gloss = 0;
    g.light = 0.3;
    g.dark = 0.3;
    glaze(cr, bodyPath, 1.5, 1.5, kW - 3, kH - 3, base, g);
    cairo_save(cr);
    // Clears any path left over from earlier drawing, which would otherwise become part of the
    // clip region.
    cairo_new_path(cr);
    bodyPath(cr);
    cairo_clip(cr);
    // Bevel: lit top and left rim, shaded bottom rim.
    strokePath(
        cr, [](cairo_t* c) { roundedRect(c, 4, 4, kW - 8, kH - 8, 3); }, 1.2, withAlpha(lighten(base, 0.5), 0.55));
    fillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 0, kH - 6, kW, 6); }, withAlpha(darken(base, 0.45), 0.45));
    {
        Gradient gl = Gradient::linear(0, 2, 0, 11);
        gl.stop(0, {1, 1, 1, gloss}).stop(1, {1, 1, 1, 0.06});
        fillPath(cr, [](cairo_t* c) { roundedRect(c, 4, 2.6, kW - 8, 8.5, 4); }, gl);
    }
    cairo_restore(cr);
    // Stroked after the restore, because the clip would cut off the outer half of the line.
    strokePath(cr, bodyPath, 2.0, kOutline);
}

// A diagonal light band crossing the brick; pos 0..1 runs it from left to right.
void sweep(cairo_t* cr, double pos, double strength) {
    cairo_save(cr);
    cairo_new_path(cr);
    bodyPath(cr);
    cairo_clip(cr);
    // Places the band's centre from -30 at pos 0 to 102 at pos 1. The band reaches 14 to either
    // side, so it lies wholly off the brick at both ends, and callers may pass values outside 0..1
    // to get a pause.
    double x = -30 + pos * (kW + 60);
    Gradient g = Gradient::linear(x - 12, 0, x + 12, 0);
    g.stop(0, {1, 1, 1, 0}).stop(0.5, {1, 1, 1, strength}).stop(1, {1, 1, 1, 0});
    fillPath(cr, [x](cairo_t* c) { polygon(c, {{x - 4, 0}, {x + 14, 0}, {x + 4, kH}, {x - 14, kH}}); }, g);
    cairo_restore(cr);
}

void normalBlock(cairo_t* cr, uint32_t colour, double t) {
    brick(cr, hex(colour));
    // Small inner gem dots on the ends.
    for (double x : {9.0, kW - 9.0}) {
        fillPath(cr, [x](cairo_t* c) { circle(c, x, 12.5, 2.4); }, withAlpha(lighten(hex(colour), 0.75), 0.85));
        strokePath(cr, [x](cairo_t* c) { circle(c, x, 12.5, 2.4); }, 1, withAlpha(darken(hex(colour), 0.5), 0.8));
    }
    // The pos runs from -0.15 at t = 0 to 1.45 at t = 1, so the band is visible from about t =
    // 0.17 to 0.64 and the brick rests for the remainder of the loop.
    sweep(cr, t * 1.6 - 0.15, 0.75);
}

// Strokes one set of crack lines four times, from wide to narrow, so that each pass leaves the
// edges of the one before visible. Pulse, 0 to 1, drives the outer glow and the thin hot core.
void crackLines(cairo_t* cr, RGBA glowCol, double pulse) {
    auto cracks = [](cairo_t* c) {
        cairo_move_to(c, 20, 2);
        cairo_line_to(c, 24, 9);
        cairo_line_to(c, 21, 14);
        cairo_line_to(c, 27, 22);
        cairo_move_to(c, 24, 9);
        cairo_line_to(c, 33, 11);
        cairo_line_to(c, 38, 8);
        cairo_move_to(c, 50, 22);
        cairo_line_to(c, 47, 15);
        cairo_line_to(c, 53, 10);
        cairo_line_to(c, 51, 3);
        cairo_move_to(c, 47, 15);
        cairo_line_to(c, 40, 17);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    bodyPath(cr);
    cairo_clip(cr);
    // Dark split with a lit lower lip and hot light leaking out of it.
    strokePath(cr, cracks, 5.0, withAlpha(glowCol, 0.15 + 0.3 * pulse));
    cairo_save(cr);
    // The white copy is shifted down and to the right, so a bright sliver still shows beside the
    // dark line drawn over it, giving the crack depth.
    cairo_translate(cr, 0.8, 0.9);
    strokePath(cr, cracks, 1.6, hex(0xFFFFFF, 0.55));
    cairo_restore(cr);
    strokePath(cr, cracks, 1.9, withAlpha(kOutline, 0.95));
    strokePath(cr, cracks, 0.7, withAlpha(lighten(glowCol, 0.6), 0.3 + 0.7 * pulse));
    cairo_restore(cr);
}

// Frame 0 is the intact brick; later frames add cracks, animated by t. The caller numbers the
// frames from 0 and restarts t at the first cracked one.
void doubleBlock(cairo_t* cr, uint32_t colour, int frame, double t) {
    RGBA base = hex(colour);
    brick(cr, base);
    // Armour plate: inner panel and four rivets.
    strokePath(
        cr, [](cairo_t* c) { roundedRect(c, 13, 6, kW - 26, kH - 12, 3); }, 1.4, withAlpha(darken(base, 0.5), 0.7));
    fillPath(cr, [](cairo_t* c) { roundedRect(c, 13, 6, kW - 26, kH - 12, 3); }, withAlpha(lighten(base, 0.2), 0.25));
    for (auto [x, y] : std::vector<std::pair<double, double>>{{7, 8}, {7, 16}, {kW - 7, 8}, {kW - 7, 16}})
        rivet(cr, x, y, 2.0);
    // The intact frame ends here with a still glint, so t has no effect on it.
    if (frame == 0) {
        glint(cr, 18, 7, 4, {1, 1, 1, 0.85});
        return;
    }
    // Cracked: the seams glow with a slow pulse and a flicker of sparks.
    double pulse = 0.5 + 0.5 * std::sin(t * kTau);
    crackLines(cr, hex(kGold), pulse);
    // The spark travels right from x = 24. The last cracked frame has t = 5/6, which puts it at
    // 44.
    double sx = 24 + 24 * t;
    glint(cr, sx, 10 + 3 * std::sin(t * kTau * 2), 3.0 * (0.4 + 0.6 * pulse), hex(kGold, 0.9));
}

void iceBlock(cairo_t* cr, double t) {
    RGBA base = hex(0x9BE7FF);
    brick(cr, base, 0.75);
    cairo_save(cr);
    cairo_new_path(cr);
    bodyPath(cr);
    cairo_clip(cr);
    // Facets of frost.
    fillPath(cr, [](cairo_t* c) { polygon(c, {{10, 2}, {30, 2}, {20, 22}, {4, 22}}); }, {1, 1, 1, 0.22});
    fillPath(cr, [](cairo_t* c) { polygon(c, {{44, 2}, {56, 2}, {50, 22}, {36, 22}}); }, {1, 1, 1, 0.15});
    fillPath(cr, [](cairo_t* c) { polygon(c, {{58, 10}, {72, 4}, {72, 22}, {62, 22}}); }, hex(0x3BA7D9, 0.25));
    strokePath(cr,
               [](cairo_t* c) {
                   cairo_move_to(c, 30, 2);
                   cairo_line_to(c, 20, 22);
                   cairo_move_to(c, 56, 2);
                   cairo_line_to(c, 50, 22);
                   cairo_move_to(c, 14, 14);
                   cairo_line_to(c, 26, 12);
               },
               0.9, {1, 1, 1, 0.7});
    cairo_restore(cr);
    sweep(cr, t * 1.4 - 0.1, 0.6);
    // A glint hops between corners.
    double ph = std::fmod(t * 2, 1.0);
    // The glint sits at the upper left for the first half of the loop and at the lower right for
    // the second. Its size and opacity follow sin(ph * pi), which is 0 when ph wraps, so the jump
    // between the corners is not seen.
    double gx = t < 0.5 ? 14 : 58, gy = t < 0.5 ? 6 : 17;
    double s = std::sin(ph * kPi);
    glint(cr, gx, gy, 5.5 * s, {1, 1, 1, 0.95 * s}, ph);
}

void phoenixBlock(cairo_t* cr, double t) {
    double pulse = 0.5 + 0.5 * std::sin(t * kTau);
    // The pulse is halved, so the base moves at most midway from red to orange.
    RGBA base = mix(hex(0xD9381E), hex(0xFF7A1C), pulse * 0.5);
    brick(cr, base);
    cairo_save(cr);
    cairo_new_path(cr);
    bodyPath(cr);
    cairo_clip(cr);
    halo(cr, 36, 14, 24 + 4 * pulse, hex(kGold, 0.45 + 0.35 * pulse));
    // Stylised wings of a firebird.
    auto wings = [](cairo_t* c) {
        cairo_move_to(c, 36, 17);
        cairo_curve_to(c, 30, 10, 22, 8, 16, 6);
        cairo_curve_to(c, 22, 12, 26, 15, 31, 18);
        cairo_close_path(c);
        cairo_move_to(c, 36, 17);
        cairo_curve_to(c, 42, 10, 50, 8, 56, 6);
        cairo_curve_to(c, 50, 12, 46, 15, 41, 18);
        cairo_close_path(c);
        // Without a new sub-path, cairo_arc would draw a line from the current point, left at the
        // wing's start, to the beginning of the circle.
        cairo_new_sub_path(c);
        cairo_arc(c, 36, 13, 3.2, 0, kTau);
    };
    fillPath(cr, wings, hex(0xFFF1B0, 0.75 + 0.25 * pulse));
    strokePath(cr, wings, 1.0, hex(0x7A1408, 0.7));
    // Embers drifting up.
    Rng rng(77);
    // The generator is seeded anew for each frame and draws in the same order, so ember k keeps
    // its column, speed and starting phase, and t alone moves it. Each one rises from y = 22 to 2
    // while fading out.
    for (int k = 0; k < 6; ++k) {
        double x0 = rng.uniform(6, 66), sp = rng.uniform(0.6, 1.2), ph = std::fmod(t * sp * 2 + rng.uniform(), 1.0);
        double y = 22 - ph * 20;
        halo(cr, x0 + std::sin(ph * 6) * 2, y, 2.6, hex(kGold, (1 - ph) * 0.9));
    }
    cairo_restore(cr);
    // The halo and embers are clipped to the body but still cover the inner half of the brick's
    // outline, hence the second stroke.
    strokePath(cr, bodyPath, 2.0, kOutline);
}

void explodingBlock(cairo_t* cr, double t) {
    brick(cr, hex(0x3A2E5C));
    cairo_save(cr);
    cairo_new_path(cr);
    bodyPath(cr);
    cairo_clip(cr);
    // Hazard stripes on both ends.
    for (double x0 : {0.0, kW - 18.0}) {
        // The nested save confines the stripes to one end, 18 wide, within the body clip already
        // set. Restoring brings back the body clip for the other end.
        cairo_save(cr);
        cairo_rectangle(cr, x0, 0, 18, kH);
        cairo_clip(cr);
        fillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 0, 0, kW, kH); }, hex(kGold));
        // Stripes 5 wide repeat every 10 and lean by 24 over the 24 of height, which is 45
        // degrees. Starting left of the brick and running past its right side covers both ends
        // despite the lean.
        for (double s = -24; s < kW + 24; s += 10)
            fillPath(
                cr, [s](cairo_t* c) { polygon(c, {{s, 0}, {s + 5, 0}, {s + 5 - 24, kH}, {s - 24, kH}}); },
                hex(0x1B0F3A));
        cairo_restore(cr);
    }
    strokePath(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 18, 0);
            cairo_line_to(c, 18, kH);
            cairo_move_to(c, kW - 18, 0);
            cairo_line_to(c, kW - 18, kH);
        },
        1.6, kOutline);
    {
        // The gloss is painted again because the stripes have covered the one from brick.
        Gradient gl = Gradient::linear(0, 2, 0, 11);
        gl.stop(0, {1, 1, 1, 0.5}).stop(1, {1, 1, 1, 0.04});
        fillPath(cr, [](cairo_t* c) { roundedRect(c, 4, 2.6, kW - 8, 8.5, 4); }, gl);
    }
    cairo_restore(cr);
    // Blinking warning triangle in the middle: on for half the loop, fading edges.
    double on = smooth(std::sin(t * kTau) * 2 + 0.5);
    RGBA lamp = mix(hex(0x8A1030), hex(kRed), on);
    halo(cr, 36, 13, 16, hex(kRed, 0.55 * on));
    auto tri = [](cairo_t* c) { polygon(c, {{36, 3.5}, {46, 20.5}, {26, 20.5}}); };
    cairo_save(cr);
    // Rounds the triangle's corners; the enclosing save keeps this setting from affecting later
    // strokes.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillPath(cr, tri, mix(hex(0xC79A2A), hex(0xFFE45C), on));
    strokePath(cr, tri, 1.8, kOutline);
    cairo_restore(cr);
    // The exclamation mark, a bar over a dot, takes the lamp colour: it turns from dark to bright
    // red as the triangle brightens.
    fillPath(
        cr,
        [](cairo_t* c) {
            roundedRect(c, 34.8, 8.5, 2.4, 7, 1.2);
            circle(c, 36, 18, 1.4);
        },
        lamp);
    strokePath(cr, bodyPath, 2.0, kOutline);
}

void solidBlock(cairo_t* cr, double t) {
    RGBA base = hex(0x7C86A8);
    brick(cr, base, 0.45);
    cairo_save(cr);
    cairo_new_path(cr);
    bodyPath(cr);
    cairo_clip(cr);
    // Brushed metal lines.
    Rng rng(5);
    // The fixed seed puts the scratches in the same place in each frame, so the metal stays still
    // and just the sweep moves.
    for (int k = 0; k < 14; ++k) {
        double y = rng.uniform(4, 20);
        strokePath(cr,
                   [&](cairo_t* c) {
                       // These draws happen while the path is being built, after the opacity
                       // argument has been drawn. The lambda holds the generator by reference, so
                       // they advance the shared sequence and lines differ from one another.
                       cairo_move_to(c, rng.uniform(2, 30), y);
                       cairo_line_to(c, rng.uniform(40, 70), y);
                   },
                   0.6, {1, 1, 1, rng.uniform(0.05, 0.18)});
    }
    // Cross-braced plate edges.
    strokePath(cr, [](cairo_t* c) { roundedRect(c, 4.5, 4.5, kW - 9, kH - 9, 2); }, 1.2, withAlpha(kOutline, 0.45));
    cairo_restore(cr);
    // The rivets come after the brushed lines so that no scratch crosses them.
    for (auto [x, y] :
         std::vector<std::pair<double, double>>{{8, 8}, {8, 16}, {kW - 8, 8}, {kW - 8, 16}, {36, 8}, {36, 16}})
        rivet(cr, x, y, 2.2);
    // Weaker than on the other blocks, 0.35 against 0.75 and 0.6, for a duller metal.
    sweep(cr, t * 1.3 - 0.15, 0.35);
}

}  // namespace

// The lambdas copy the colour instead of referring to the loop's variable. Names count from 1
// while the loops count from 0.
void registerBlocks(Registry& r) {
    const uint32_t normals[3] = {kCyan, kMagenta, kLime};
    for (int k = 0; k < 3; ++k) {
        uint32_t c = normals[k];
        addFrames(r, kAtlas, "mainSheet/block_norm" + std::to_string(k + 1), 8, kW, kH,
                  [c](cairo_t* cr, int, int, int, double t) { normalBlock(cr, c, t); });
    }
    const uint32_t doubles[2] = {kViolet, kOrange};
    for (int k = 0; k < 2; ++k) {
        // The phase for frames i = 1 to 6 is (i - 1) / 6, so it runs from 0 to 5/6 and the next
        // step would be 1, the same pulse as the start. Frame 0 gets 0.
        uint32_t c = doubles[k];
        // Frame 1 intact; frames 2..7 the cracked loop.
        addFrames(r, kAtlas, "mainSheet/block_double_" + std::to_string(k + 1), 7, kW, kH,
                  [c](cairo_t* cr, int, int, int i, double) { doubleBlock(cr, c, i, i == 0 ? 0 : (i - 1) / 6.0); });
    }
    addFrames(r, kAtlas, "mainSheet/block_ice", 8, kW, kH,
              [](cairo_t* cr, int, int, int, double t) { iceBlock(cr, t); });
    addFrames(r, kAtlas, "mainSheet/block_phoenix", 8, kW, kH,
              [](cairo_t* cr, int, int, int, double t) { phoenixBlock(cr, t); });
    addFrames(r, kAtlas, "mainSheet/block_exploding", 8, kW, kH,
              [](cairo_t* cr, int, int, int, double t) { explodingBlock(cr, t); });
    // Four frames suffice here, as the sweep is the one part of solidBlock that changes with t.
    addFrames(r, kAtlas, "mainSheet/block_solid", 4, kW, kH,
              [](cairo_t* cr, int, int, int, double t) { solidBlock(cr, t); });
}

}  // namespace art::game
