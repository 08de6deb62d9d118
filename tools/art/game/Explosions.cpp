// Blasts: missile, exploding block and paddle hit, and the enemies'
// destruction bursts e_K_ex, on the play page. All share one fireball painter.
#include "GameModules.h"

namespace art::game {
using namespace gart;

namespace {

// Colours in the order the fire passes through them as it ages. The smoke colour is also used for
// the separate smoke puffs.
struct Palette {
    RGBA hot, mid, cool, smoke;
};
const Palette kFire = {hex(0xFFF6C8), hex(kGold), hex(kOrange), hex(0x4A3A5E)};

// Colour of fire at age a (0 fresh .. 1 burnt out).
RGBA fireColour(const Palette& p, double a) {
    // Neighbouring ranges share a colour at 0.25 and 0.55, so there is no jump. Age 0.4 is half
    // mid, half cool, and 0.725 is half cool, half smoke. Full smoke is reached at 0.9, and min
    // holds it there.
    if (a < 0.25) return mix(p.hot, p.mid, a / 0.25);
    if (a < 0.55) return mix(p.mid, p.cool, (a - 0.25) / 0.3);
    return mix(p.cool, p.smoke, std::min(1.0, (a - 0.55) / 0.35));
}

// Expanding fireball at (cx, cy) reaching radius R; t runs 0 .. 1 over the clip.
void fireball(cairo_t* cr, double cx, double cy, double R, double t, uint64_t seed, const Palette& p, int puffs = 16) {
    // This generator is used only for the sparks at the end, so changing the puff count leaves
    // them where they are.
    Rng rng(seed);
    // Flash and shock ring early on.
    if (t < 0.35) {
        double f = 1 - t / 0.35;
        halo(cr, cx, cy, R * (0.6 + 0.6 * t / 0.35), withAlpha(p.hot, 0.9 * f));
    }
    {
        // The ring spreads and fades until t = 0.55. Its line thins from 0.06 R + 1 towards 1 px,
        // starting at 5.8 px for R = 80.
        double ring = easeOut(std::min(1.0, t / 0.55));
        double fade = 1 - std::min(1.0, t / 0.55);
        if (fade > 0)
            strokePath(
                cr, [=](cairo_t* c) { circle(c, cx, cy, R * (0.25 + 0.8 * ring)); }, R * 0.06 * fade + 1,
                withAlpha(lighten(p.mid, 0.5), 0.8 * fade));
    }
    // Smoke behind, then fire puffs.
    for (int pass = 0; pass < 2; ++pass) {
        Rng pr(seed * 7 + 1);
        for (int k = 0; k < puffs; ++k) {
            double ang = pr.uniform(0, kTau), dist = pr.uniform(0.1, 0.62), size = pr.uniform(0.22, 0.42);
            double delay = pr.uniform(0, 0.18);
            // Stretches the time left after the delay to 0 .. 1, so a late puff still finishes at
            // t = 1. With delay 0.1 and t = 0.55, lt is 0.5.
            double lt = clamp01((t - delay) / (1 - delay));
            if (t < delay) continue;
            // The 0.15 starts a puff already some way out. The outward motion is over at about lt
            // = 0.53, and after that only the upward drift in y continues.
            double rr = R * dist * easeOut(std::min(1.0, lt * 1.6 + 0.15));
            double x = cx + rr * std::cos(ang), y = cy + rr * std::sin(ang) - R * 0.12 * lt;
            double pr0 = R * size * (0.45 + 0.75 * easeOut(std::min(1.0, lt * 2.2)));
            if (pass == 0) {
                // Smoke fades in until lt = 0.3 and then out to nothing at 1.
                double sa = lt < 0.3 ? lt / 0.3 : 1 - (lt - 0.3) / 0.7;
                halo(cr, x, y - R * 0.1 * lt, pr0 * 1.35, withAlpha(p.smoke, 0.55 * sa));
            } else {
                // Outer puffs burn out sooner than the heart of the blast.
                double age = clamp01(lt * 1.2 + dist * 0.35 - 0.08 + pr.uniform(-0.05, 0.1));
                // A puff turns transparent between age 0.85 and 1. Its size falls only to 0.36, so
                // it is this value that reaches 0 and triggers the skip below.
                double fa = age < 0.85 ? 1.0 : (1 - age) / 0.15;
                double shrink = age < 0.6 ? 1.0 : 1 - (age - 0.6) * 1.6;
                if (shrink <= 0 || fa <= 0) continue;
                RGBA c = fireColour(p, age);
                Gradient g = Gradient::radial(x - pr0 * 0.25, y - pr0 * 0.3, 0, x, y, pr0 * shrink);
                g.stop(0, withAlpha(lighten(c, 0.5), fa))
                    .stop(0.5, withAlpha(c, fa))
                    .stop(0.82, withAlpha(mix(c, hex(0xB8281E), 0.45), fa * 0.9))
                    .stop(1, withAlpha(darken(c, 0.3), 0));
                fillPath(cr, [=](cairo_t* cc) { circle(cc, x, y, pr0 * shrink); }, g);
            }
        }
    }
    // Hot core.
    if (t < 0.6) {
        double f = 1 - t / 0.6;
        halo(cr, cx, cy, R * 0.45 * (0.6 + f * 0.5), withAlpha(p.hot, f));
    }
    // Sparks flying out.
    for (int k = 0; k < 14; ++k) {
        // Both numbers are drawn before the skip below, so each spark uses up two and keeps its
        // heading and speed from frame to frame.
        double ang = rng.uniform(0, kTau), sp = rng.uniform(0.6, 1.0);
        double d0 = R * (0.15 + 0.95 * sp * easeOut(t)), len = R * 0.14 * (1 - t) + 2;
        double fade = 1 - smooth(t * 1.1);
        if (fade <= 0) continue;
        // The t * t term pulls the sparks down by up to 0.25 R. The tail is drawn back towards the
        // centre and shortens to 2 px at t = 1.
        double x0 = cx + d0 * std::cos(ang), y0 = cy + d0 * std::sin(ang) + R * 0.25 * t * t;
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, x0, y0);
                cairo_line_to(c, x0 - len * std::cos(ang), y0 - len * std::sin(ang));
            },
            2.2, withAlpha(lighten(p.mid, 0.4), fade));
    }
}

// Debris chips of the enemy's colours tumbling outward.
void debris(cairo_t* cr, double cx, double cy, double R, double t, uint64_t seed, RGBA a, RGBA b) {
    Rng rng(seed);
    for (int k = 0; k < 10; ++k) {
        // The fixed seed and four draws per chip, made before any skip, keep every chip's
        // direction, speed, spin and size the same through the clip.
        double ang = rng.uniform(0, kTau), sp = rng.uniform(0.5, 1.0), rot = rng.uniform(-6, 6), sz = rng.uniform(3, 7);
        double d = R * sp * easeOut(t);
        double x = cx + d * std::cos(ang), y = cy + d * std::sin(ang) + R * 0.5 * t * t;
        double fade = 1 - smooth((t - 0.5) * 2);
        if (fade <= 0) continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // rot is at most 6 radians, so a chip turns less than once over the whole clip.
        cairo_rotate(cr, rot * t + ang);
        auto chip = [sz](cairo_t* c) {
            polygon(c, {{-sz, -sz * 0.6}, {sz, -sz * 0.3}, {sz * 0.4, sz * 0.7}, {-sz * 0.7, sz * 0.5}});
        };
        fillPath(cr, chip, withAlpha(k % 2 ? a : b, fade));
        strokePath(cr, chip, 1.5, withAlpha(kOutline, fade));
        cairo_restore(cr);
    }
}

struct EnemyFx {
    int w, h;
    double ax, ay;    // anchor = enemy's top-left
    double bw, bh;    // enemy body size
    uint32_t c1, c2;  // enemy colours for debris and tint
};

// Rows follow the enemy numbers 1 to 6. In each, the anchor plus half the body size is the frame's
// middle: 52 + 43 / 2 = 73.5 is half of 147.
const EnemyFx kEnemyFx[6] = {
    {147, 162, 52, 52, 43, 58, kLime, 0x2FA86B},   {157, 178, 55, 60, 47, 58, kMagenta, kViolet},
    {140, 236, 6, 99, 128, 38, kCyan, 0x5B6390},   {139, 160, 47, 50, 45, 60, kGold, kCyan},
    {119, 103, 30, 23, 59, 57, kOrange, 0x5B6390}, {158, 161, 51, 56, 56, 49, kRed, kGold},
};

void enemyBurst(cairo_t* cr, const EnemyFx& fx, int i, int n, int kind) {
    // Dividing by n - 1 makes the last frame land on t = 1, as a one-shot clip needs. n must be
    // more than 1.
    double t = double(i) / (n - 1);
    double cx = fx.ax + fx.bw / 2, cy = fx.ay + fx.bh / 2;
    // R is the distance from the centre to the nearest frame edge, less 2%. For the first row that
    // is 73.5 * 0.98, about 72 px.
    double R = std::min({cx, cy, fx.w - cx, fx.h - cy}) * 0.98;
    RGBA tint = hex(fx.c1);
    Palette p = {hex(0xFFFFFF), lighten(tint, 0.45), tint, darken(hex(fx.c2), 0.4)};
    fireball(cr, cx, cy, R, t, 100 + kind, p, 12);
    debris(cr, cx, cy, R, t, 200 + kind, hex(fx.c1), hex(fx.c2));
    // A star-shaped pop flash on the first frames.
    if (i < 3) {
        // The star grows through 0.45, 0.7 and 0.95 R while its alpha drops through 0.9, 0.65 and
        // 0.4.
        double s = R * (0.45 + 0.25 * i);
        fillPath(
            cr, [=](cairo_t* c) { starPathAt(c, cx, cy, s, s * 0.35, 8, i * 0.3); }, hex(0xFFFFFF, 0.9 - i * 0.25));
    }
    for (int k = 0; k < 3; ++k) {
        // The three glints are 2.1 radians apart, close to a third of a turn. They circle by 2
        // radians while moving out from 0.3 R to 0.8 R.
        double a = k * 2.1 + t * 2, d = R * (0.3 + 0.5 * t);
        double fade = 1 - t;
        glint(cr, cx + d * std::cos(a), cy + d * std::sin(a), 7 * fade + 1, withAlpha(lighten(tint, 0.6), fade));
    }
}

}  // namespace

// The divisors 13, 11 and 14 are one less than the frame counts, so each clip runs from t = 0 to
// exactly 1. Change both together, and keep each centre at half the frame size.
void registerExplosions(Registry& r) {
    addFrames(r, "game0", "mainSheet/explosionMissile", 14, 170, 166,
              [](cairo_t* cr, int, int, int i, double) { fireball(cr, 85, 83, 80, i / 13.0, 11, kFire); });
    addFrames(r, "game0", "mainSheet/bombExplosion", 12, 180, 182, [](cairo_t* cr, int, int, int i, double) {
        Palette p = kFire;
        p.cool = hex(0xFF5A2A);
        fireball(cr, 90, 91, 86, i / 11.0, 23, p, 18);
    });
    addFrames(r, "game0", "mainSheet/explosionPaddle", 15, 310, 310, [](cairo_t* cr, int, int, int i, double) {
        // Electric blue edge over the fire: the ship's energy cells going up.
        Palette p = {hex(0xFFFFFF), hex(0xB8F6FF), hex(kOrange), hex(0x3A2F6E)};
        double t = i / 14.0;
        fireball(cr, 155, 155, 150, t, 37, p, 22);
        debris(cr, 155, 155, 140, t, 41, hex(0xC9D2F5), hex(kMagenta));
    });
}

// The 10 is given to both addFrames and enemyBurst and must match, or the clip would not end at t
// = 1. fx and k are captured by value, as they do not outlive the loop iteration.
void registerEnemyEffects(Registry& r) {
    for (int k = 0; k < 6; ++k) {
        const EnemyFx fx = kEnemyFx[k];
        addFrames(r, "game0", "enemiesSheet/e_" + std::to_string(k + 1) + "_ex", 10, fx.w, fx.h,
                  [fx, k](cairo_t* cr, int, int, int i, double) { enemyBurst(cr, fx, i, 10, k + 1); });
    }
}

}  // namespace art::game
