// The two gunners, the laser gunner and the fire gunner (both on the play page),
// each an alien pilot in a hover pod with a downward weapon.
#include "GameModules.h"

namespace art::game {
using namespace gart;

namespace {

// Alien pilot head under a glass dome centred at (cx, cy), radius r.
void pilot(cairo_t* cr, double cx, double cy, double r, RGBA skin, double look, double squint) {
    // The tinted disc goes down first so the head and eyes sit on top of it; the highlight and rim
    // at the end then cover the head, which makes it look enclosed.
    fillPath(cr, [=](cairo_t* c) { circle(c, cx, cy, r); }, hex(0x7FD8FF, 0.35));
    // Head with two big eyes.
    auto head = [=](cairo_t* c) {
        // Cairo transforms points as they are added, and restoring the state does not discard the
        // path. The shift therefore moves just this outline and leaves the caller's matrix as it
        // was for the fill that follows.
        cairo_save(c);
        cairo_translate(c, cx, cy + r * 0.15);
        cairo_move_to(c, 0, -r * 0.75);
        cairo_curve_to(c, r * 0.7, -r * 0.75, r * 0.72, r * 0.2, r * 0.3, r * 0.62);
        cairo_curve_to(c, r * 0.15, r * 0.78, -r * 0.15, r * 0.78, -r * 0.3, r * 0.62);
        cairo_curve_to(c, -r * 0.72, r * 0.2, -r * 0.7, -r * 0.75, 0, -r * 0.75);
        cairo_close_path(c);
        cairo_restore(c);
    };
    // The box top matches the crown of the head: the path is shifted down by 0.15r and starts
    // 0.75r above that, which gives cy - 0.6r. For r = 33 at cy = 48 that is y = 28.2.
    glaze(cr, head, cx - r * 0.72, cy - r * 0.6, r * 1.44, r * 1.4, skin, Glaze{2.5, kOutline, 0.45, 0.35, 0.35});
    for (int side : {-1, 1}) {
        double ex = cx + side * r * 0.3, ey = cy + r * 0.05;
        cairo_save(cr);
        cairo_translate(cr, ex, ey);
        // Multiplying the angle by side tilts the two eyes as mirror images. Later coordinates in
        // this loop are relative to the eye's own centre and tilt.
        cairo_rotate(cr, side * 0.45);
        // Squint flattens the eye but never shuts it: 0 gives the full half-height of 0.3r, 0.7
        // leaves 61.5% of it and 1 leaves 45%.
        auto eye = [=](cairo_t* c) { ellipse(c, 0, 0, r * 0.22, r * 0.3 * (1 - 0.55 * squint)); };
        fillPath(cr, eye, kOutline);
        // The eye is one dark shape with no pupil, so the gaze shows through this highlight alone.
        // As look goes from -1 to 1, it slides from 0.12r left of the eye's centre to the centre
        // itself.
        fillPath(cr, [=](cairo_t* c) { circle(c, look * r * 0.06 - r * 0.06, -r * 0.1, r * 0.07); }, hex(0xFFFFFF));
        cairo_restore(cr);
    }
    // Glass dome with highlight.
    Gradient g = Gradient::linear(0, cy - r, 0, cy);
    g.stop(0, {1, 1, 1, 0.5}).stop(1, {1, 1, 1, 0.0});
    fillPath(cr, [=](cairo_t* c) { ellipse(c, cx - r * 0.15, cy - r * 0.5, r * 0.6, r * 0.35); }, g);
    // The rim is stroked last so that neither the head nor the highlight can paint over it.
    strokePath(cr, [=](cairo_t* c) { circle(c, cx, cy, r); }, 3.0, kOutline);
}

// Pose of a single frame, filled in by the lambdas in registerAliens and read by both gunners. The
// zero defaults mean centred, eyes open and weapon uncharged, so a lambda sets just what differs.
struct PodLook {
    double dx = 0, dy = 0;  // body offset (bob, shake)
    // The callers keep look within -1..1, from left to right, and squint within 0..1, from open to
    // narrowed.
    double look = 0, squint = 0;
    double charge = 0;  // weapon glow 0..1
    double lights = 0;  // phase of the blinking lights
};

// Laser gunner, 133 x 204: dome on top, cyan pod, cannon down to the muzzle at (78, 200).
void laserGunner(cairo_t* cr, int w, int h, const PodLook& L) {
    // The pose offset is applied once as a translation, so the fixed coordinates below all move
    // together. The restore at the end keeps the offset from leaking into later drawing.
    cairo_save(cr);
    cairo_translate(cr, L.dx, L.dy);
    // This is half the 133 frame width. The cannon has its own centre at x = 78, so it hangs 11.5
    // to the right of the pod's axis.
    const double cx = 66.5;
    // Side thrusters with jets.
    for (int side : {-1, 1}) {
        double x = cx + side * 48;
        Gradient jet = Gradient::linear(0, 132, 0, 170);
        jet.stop(0, hex(0xE6FCFF, 0.9)).stop(1, hex(kCyan, 0));
        fillPath(
            cr,
            [=](cairo_t* c) { polygon(c, {{x - 6, 132}, {x + 6, 132}, {x, 168 + 4 * std::sin(L.lights * kTau * 2)}}); },
            jet);
        auto pod = [=](cairo_t* c) { roundedRect(c, x - 11, 88, 22, 46, 10); };
        glaze(cr, pod, x - 11, 88, 22, 46, hex(0x5B6390), Glaze{2.5, kOutline, 0.45, 0.35, 0.4});
        // The strut is stroked twice along the same line: a dark stroke 6 wide, then a light one 3
        // wide, which leaves a dark edge of 1.5 on both sides. The pair must stay in this order.
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, x - side * 11, 106);
                cairo_line_to(c, cx + side * 28, 112);
            },
            6, kOutline);
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, x - side * 11, 106);
                cairo_line_to(c, cx + side * 28, 112);
            },
            3, hex(0xC9D2F5));
    }
    // Cannon: barrel down to the muzzle.
    const double mx = 78;
    // The barrel starts at y = 140, above the pod's lowest point at 148, and is painted before the
    // body so that the body hides the joint.
    auto barrel = [=](cairo_t* c) { roundedRect(c, mx - 8, 140, 16, 52, 5); };
    glaze(cr, barrel, mx - 8, 140, 16, 52, hex(0xC9D2F5), Glaze{2.5, kOutline, 0.5, 0.3, 0.4});
    for (double y : {152.0, 164.0, 176.0})
        fillPath(cr, [=](cairo_t* c) { cairo_rectangle(c, mx - 8, y, 16, 3); }, hex(kCyan, 0.4 + 0.6 * L.charge));
    auto muzzle = [=](cairo_t* c) { roundedRect(c, mx - 11, 186, 22, 12, 4); };
    glaze(cr, muzzle, mx - 11, 186, 22, 12, hex(0x4A5BA8), Glaze{2.5, kOutline, 0.4, 0.35, 0.4});
    // At zero charge, as in the idle animation, the muzzle has no glow. At 0.5 the cyan halo has
    // size 23 and opacity 0.75, with a white core of size 10 and opacity 0.5 painted over it.
    if (L.charge > 0) {
        halo(cr, mx, 198, 12 + 22 * L.charge, hex(kCyan, 0.5 + 0.5 * L.charge));
        halo(cr, mx, 198, 6 + 8 * L.charge, hex(0xFFFFFF, L.charge));
    }
    // Pod body.
    auto body = [=](cairo_t* c) {
        cairo_move_to(c, cx - 36, 86);
        cairo_curve_to(c, cx - 36, 70, cx + 36, 70, cx + 36, 86);
        cairo_curve_to(c, cx + 36, 130, cx + 20, 148, cx, 148);
        cairo_curve_to(c, cx - 20, 148, cx - 36, 130, cx - 36, 86);
        cairo_close_path(c);
    };
    glaze(cr, body, cx - 36, 72, 72, 76, hex(0x2FB8D8), Glaze{3.0, kOutline, 0.55, 0.35, 0.45});
    // Belly panel and lights.
    auto panel = [=](cairo_t* c) { roundedRect(c, cx - 20, 100, 40, 30, 10); };
    fillPath(cr, panel, hex(0x1B2A6A));
    strokePath(cr, panel, 2.0, kOutline);
    // The three lamps share one cosine, each a third of a turn behind its neighbour, so the light
    // seems to run along the panel. At lights = 0 the first is at 1 and the others at 0.25.
    for (int k = 0; k < 3; ++k) {
        double on = 0.5 + 0.5 * std::cos((L.lights - k / 3.0) * kTau);
        double x = cx - 11 + k * 11;
        // Taking the larger value lets the charge override the running pattern: at full charge all
        // three lamps are solid lime, while their halos still follow the chase.
        RGBA col = mix(hex(0x1E4F7A), hex(kLime), std::max(on, L.charge));
        halo(cr, x, 115, 6, hex(kLime, 0.7 * on));
        fillPath(cr, [=](cairo_t* c) { circle(c, x, 115, 3.2); }, col);
    }
    // Collar and dome.
    auto collar = [=](cairo_t* c) { ellipse(c, cx, 80, 38, 9); };
    // The collar hides the seam between pod and dome. It has to come before the pilot, because the
    // dome reaches down to y = 81 and should overlap the collar centred at 80.
    glaze(cr, collar, cx - 38, 71, 76, 18, hex(0x6A7BC8), Glaze{2.5, kOutline, 0.5, 0.4, 0.4});
    pilot(cr, cx, 48, 33, hex(kLime), L.look, L.squint);
    // Antenna.
    strokePath(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx + 20, 24);
            cairo_line_to(c, cx + 30, 6);
        },
        2.5, kOutline);
    // The antenna lamp blinks twice per unit of lights: bright for phases 0 to 0.25 and 0.5 to
    // 0.75, dimmed to 0.3 in between. Just the halo blinks; the red dot stays solid.
    double blink = std::fmod(L.lights * 2, 1.0) < 0.5 ? 1 : 0.3;
    halo(cr, cx + 30, 6, 6, hex(kRed, blink));
    fillPath(cr, [=](cairo_t* c) { circle(c, cx + 30, 6, 3); }, hex(kRed));
    cairo_restore(cr);
}

// Fire gunner, 155 x 238: a horned red alien on a brazier pod, nozzle at (69, 214).
void fireGunner(cairo_t* cr, int w, int h, const PodLook& L, double flame) {
    cairo_save(cr);
    cairo_translate(cr, L.dx, L.dy);
    // The creature and bowl are centred on half the 155 frame width, while the nozzle sits 8.5 to
    // the left of that axis.
    const double cx = 77.5, nx = 69;
    // Hover jets under the bowl.
    for (int side : {-1, 1}) {
        double x = cx + side * 40;
        Gradient jet = Gradient::linear(0, 170, 0, 206);
        jet.stop(0, hex(0xFFF3B0, 0.9)).stop(1, hex(kOrange, 0));
        fillPath(
            cr,
            [=](cairo_t* c) {
                // Adding side, in radians, to the sine puts the two jets out of step, so they
                // don't stretch and shrink together.
                polygon(c, {{x - 7, 168}, {x + 7, 168}, {x, 204 + 5 * std::sin(L.lights * kTau * 2 + side)}});
            },
            jet);
    }
    // Nozzle.
    auto noz = [=](cairo_t* c) { polygon(c, {{nx - 12, 176}, {nx + 12, 176}, {nx + 9, 212}, {nx - 9, 212}}); };
    // The nozzle's top at y = 176 lies above the bowl's lowest point at 182; the bowl is painted
    // later and covers the join.
    glaze(cr, noz, nx - 12, 176, 24, 36, hex(0x5B6390), Glaze{2.5, kOutline, 0.45, 0.35, 0.4});
    fillPath(cr, [=](cairo_t* c) { roundedRect(c, nx - 11, 204, 22, 9, 3); }, hex(0x3A2F6E));
    strokePath(cr, [=](cairo_t* c) { roundedRect(c, nx - 11, 204, 22, 9, 3); }, 2.0, kOutline);
    // Pilot light or the bolt forming at the nozzle.
    double f = 0.25 + 0.75 * flame;
    // The constant parts keep a small pilot glow alive at flame 0, with size 10 and opacity 0.6. A
    // full flame brings it to size 30 and opacity 1.
    halo(cr, nx, 216, 10 + 20 * flame, hex(kOrange, 0.6 + 0.4 * flame));
    halo(cr, nx, 216, 5 + 9 * flame, hex(0xFFF3B0, f));
    // Brazier bowl.
    auto bowl = [=](cairo_t* c) {
        cairo_move_to(c, cx - 54, 128);
        cairo_line_to(c, cx + 54, 128);
        cairo_curve_to(c, cx + 50, 160, cx + 30, 182, cx, 182);
        cairo_curve_to(c, cx - 30, 182, cx - 50, 160, cx - 54, 128);
        cairo_close_path(c);
    };
    glaze(cr, bowl, cx - 54, 128, 108, 54, hex(0x6A5BC8), Glaze{3.0, kOutline, 0.45, 0.35, 0.45});
    for (int k = 0; k < 5; ++k) {
        double x = cx - 32 + k * 16;
        double on = 0.5 + 0.5 * std::cos((L.lights - k / 5.0) * kTau);
        halo(cr, x, 150, 6, hex(kOrange, on * 0.8 + flame * 0.2));
        // As with the laser gunner's lamps, the flame sets a minimum brightness, so a full flame
        // lights all five while the chase goes on in the halos.
        fillPath(cr, [=](cairo_t* c) { circle(c, x, 150, 3); }, mix(hex(0x7A2A10), hex(0xFFE0A0), std::max(on, flame)));
    }
    // Creature: round red body with horns, arms on the rim.
    auto body = [=](cairo_t* c) { ellipse(c, cx, 96, 44, 42); };
    // The body reaches down to y = 138, ten below the bowl's rim at 128. Painted after the bowl,
    // it bulges over the front edge instead of sinking behind it.
    glaze(cr, body, cx - 44, 54, 88, 84, hex(0xF0443A), Glaze{3.0, kOutline, 0.55, 0.35, 0.45});
    for (int side : {-1, 1}) {
        auto horn = [=](cairo_t* c) {
            cairo_move_to(c, cx + side * 22, 62);
            cairo_curve_to(c, cx + side * 30, 40, cx + side * 44, 28, cx + side * 52, 26);
            cairo_curve_to(c, cx + side * 46, 38, cx + side * 42, 52, cx + side * 38, 72);
            cairo_close_path(c);
        };
        // Both horns are glazed against the same box, which spans the pair from cx - 52 to cx +
        // 52, and not against a box of their own.
        glaze(cr, horn, cx - 52, 26, 104, 46, hex(kGold), Glaze{2.5, kOutline, 0.5, 0.4, 0.3});
        auto arm = [=](cairo_t* c) {
            cairo_move_to(c, cx + side * 36, 112);
            cairo_curve_to(c, cx + side * 50, 116, cx + side * 54, 122, cx + side * 50, 130);
        };
        strokePath(cr, arm, 11, kOutline);
        strokePath(cr, arm, 6, hex(0xF0443A));
    }
    // Face: angry brows, three eyes, fanged grin.
    double s = L.squint;
    // The middle eye is raised by 8 and has radius 9 against 7.5 for the outer two.
    for (int k = -1; k <= 1; ++k) {
        double ex = cx + k * 17, ey = 88 - (k == 0 ? 8 : 0), er = k == 0 ? 9 : 7.5;
        fillPath(cr, [=](cairo_t* c) { ellipse(c, ex, ey, er, er * (1 - 0.5 * s)); }, hex(0xFFF3B0));
        // The pupil is not squashed with the eye. It still fits at full squint, where the eye's
        // half-height is 0.5 of er and the pupil's radius 0.45 of er.
        fillPath(cr, [=](cairo_t* c) { circle(c, ex + L.look * 2.5, ey, er * 0.45); }, kOutline);
        strokePath(cr, [=](cairo_t* c) { ellipse(c, ex, ey, er, er * (1 - 0.5 * s)); }, 2.0, kOutline);
    }
    strokePath(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - 28, 76);
            cairo_line_to(c, cx - 10, 82);
            cairo_move_to(c, cx + 28, 76);
            cairo_line_to(c, cx + 10, 82);
        },
        3.5, kOutline);
    // At flame 0 the lower curve's control points sit at y = 112, level with the upper one's, so
    // the mouth is a thin slit. At flame 1 they drop to 122 and it gapes.
    double open = 4 + 10 * flame;
    auto mouth = [=](cairo_t* c) {
        cairo_move_to(c, cx - 20, 108);
        cairo_curve_to(c, cx - 10, 108 + open, cx + 10, 108 + open, cx + 20, 108);
        cairo_curve_to(c, cx + 8, 112, cx - 8, 112, cx - 20, 108);
        cairo_close_path(c);
    };
    fillPath(cr, mouth, hex(0x4A0A1E));
    // The throat glow goes between the fill and the outline, so it lights the inside of the mouth
    // without washing out its edge.
    if (flame > 0) halo(cr, cx, 110 + open * 0.4, 8 + 8 * flame, hex(kOrange, flame));
    strokePath(cr, mouth, 2.2, kOutline);
    for (int side : {-1, 1})
        fillPath(
            cr, [=](cairo_t* c) { polygon(c, {{cx + side * 12, 109}, {cx + side * 7, 109}, {cx + side * 9.5, 115}}); },
            hex(0xFFFFFF));
    cairo_restore(cr);
}

}  // namespace

// Each frame builds a new PodLook from its index or phase alone, so frames do not depend on one
// another or on drawing order. The sizes must fit the fixed coordinates in the two gunner
// functions.
void registerAliens(Registry& r) {
    const int lw = 133, lh = 204;
    addFrames(r, "game0", "aliens/laser/alienShooterIdle", 10, lw, lh, [](cairo_t* cr, int w, int h, int, double t) {
        PodLook L;
        // Bob, gaze and lights all complete whole cycles over one unit of t, so the pose at t = 1
        // equals the pose at t = 0.
        L.dy = 4 * std::sin(t * kTau);
        L.look = std::sin(t * kTau);
        L.lights = t;
        laserGunner(cr, w, h, L);
    });
    addFrames(r, "game0", "aliens/laser/alienShooterShake", 5, lw, lh, [](cairo_t* cr, int w, int h, int i, double t) {
        // Both tables are indexed by the frame number and must keep as many entries as the frame
        // count passed above, here five.
        const double jx[5] = {-2.5, 2, -1.5, 2.5, -1}, jy[5] = {1, -1.5, 2, -1, 1.5};
        PodLook L;
        L.dx = jx[i];
        L.dy = jy[i];
        L.squint = 0.7;
        // The glow flickers between 0.35 on even frames and 0.5 on odd ones, the latter being the
        // charge the shot animation starts from.
        L.charge = 0.35 + 0.15 * (i % 2);
        L.lights = t;
        laserGunner(cr, w, h, L);
    });
    addFrames(r, "game0", "aliens/laser/alienShooterShot", 6, lw, lh, [](cairo_t* cr, int w, int h, int i, double) {
        // Recoil up while the muzzle flares; frames 5 and 6 hold the firing look.
        const double charge[6] = {0.5, 0.7, 0.85, 1.0, 1.0, 1.0}, dy[6] = {0, -2, -4, -5, -5, -5};
        PodLook L;
        // Negative values lift the pod, since y grows downwards; the recoil from the downward shot
        // settles at 5 units up.
        L.dy = dy[i];
        L.squint = 1.0;
        L.charge = charge[i];
        L.lights = i / 6.0;
        laserGunner(cr, w, h, L);
    });
    const int fw = 155, fh = 238;
    addFrames(r, "game0", "aliens/fire/alienShooter02", 10, fw, fh, [](cairo_t* cr, int w, int h, int, double t) {
        PodLook L;
        L.dy = 4 * std::sin(t * kTau);
        L.look = std::sin(t * kTau);
        L.lights = t;
        // The resting flame wavers between 0 and 0.2, three times per unit of t, so the mouth
        // stays almost closed.
        fireGunner(cr, w, h, L, 0.1 + 0.1 * std::sin(t * kTau * 3));
    });
    addFrames(r, "game0", "aliens/fire/attack/alienShooter02attack", 8, fw, fh,
              [](cairo_t* cr, int w, int h, int i, double) {
                  // Wind up, spit, settle.
                  const double flame[8] = {0.2, 0.45, 0.7, 1.0, 1.0, 0.8, 0.5, 0.25};
                  // The pod rises to -4 while the flame builds, then drops to +3 in the same frame
                  // in which the flame reaches 1, which makes the spit read as a lunge. Both
                  // tables need eight entries.
                  const double dy[8] = {0, -2, -4, 3, 4, 2, 1, 0};
                  PodLook L;
                  L.dy = dy[i];
                  // The flame value doubles as the squint, so the eyes narrow and widen in step
                  // with the fire.
                  L.squint = flame[i];
                  L.lights = i / 8.0;
                  fireGunner(cr, w, h, L, flame[i]);
              });
}

}  // namespace art::game
