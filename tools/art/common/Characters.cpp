/*
 * Draws cartoon characters with cairo: three kinds of alien that share a set of poses, and a pilot
 * shown from the chest up. alien() looks up the pose, moves the origin to the character's centre,
 * tilts it and passes control to the routine for that kind. Those routines place shapes as
 * fractions of the size around that origin, with y pointing down, and build them from shared limb,
 * antenna, eye and mouth helpers. Painting runs from back to front, and later shapes hide the
 * roots of earlier ones, so the order of calls is part of the drawing. No state is kept between
 * calls.
 */
#include "Drawings.h"

#include <cmath>
#include <tuple>

namespace art::draw {

using namespace paint;

namespace {

// poseOf() fills this by position, so reordering or inserting fields silently changes the poses.
// The kinds read the values in their own way; arm, for instance, widens the sway of the purple
// alien's tentacles.
struct Pose {
    double tilt = 0;  // body lean, radians
    double arm = 0;   // 0 down .. 1 waving up
    int eyes = 0;     // 0 open, 1 closed (blink / happy), 2 wide
    int mouth = 0;    // 0 smile, 1 "o", 2 big grin, 3 flat
    double bob = 0;   // vertical offset, fraction of size
    double look = 0;  // pupil offset -1..1
};

// Pose numbers repeat after six, so 8 gives the same pose as 2. The default branch serves
// remainder 5 and also the negative remainders that negative numbers produce.
Pose poseOf(int pose) {
    switch (pose % 6) {
        case 0: return {0, 0, 0, 0, 0, 0};
        case 1: return {-0.08, 1, 0, 2, -0.02, -0.5};
        case 2: return {0.06, 0.3, 1, 0, 0.01, 0};
        case 3: return {0, 0.6, 2, 1, -0.03, 0};
        case 4: return {0.1, 0, 1, 2, 0.0, 0.6};
        default: return {-0.05, 0.8, 0, 3, -0.01, 1};
    }
}

void eye(cairo_t* cr, double x, double y, double r, int state, double look, RGBA lid) {
    if (state == 1) {  // closed: a happy arc
        cairo_new_path(cr);
        // Angles grow clockwise on screen because y points down, so 1.1 pi to 1.9 pi passes over
        // the top and draws an arch. The centre sits slightly low to keep the arch near the middle
        // of the eye.
        cairo_arc(cr, x, y + r * 0.2, r * 0.75, M_PI * 1.1, M_PI * 1.9);
        cairo_set_line_width(cr, std::max(2.0, r * 0.3));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, hex(kOutline));
        cairo_stroke(cr);
        return;
    }
    // Wide eyes get a larger white but a smaller pupil: for r = 10 the white is 11.2 and the pupil
    // about 4.3, against 10 and 5.2 when open.
    double rr = state == 2 ? r * 1.12 : r;
    GlossStyle st;
    st.outline = std::max(1.5, r * 0.16);
    st.shadow = false;
    st.gloss = 0.0;
    st.lightTop = 0;
    st.darkBottom = 0.1;
    glossy(cr, [&](cairo_t* c) { circle(c, x, y, rr); }, x - rr, y - rr, 2 * rr, 2 * rr, hex(0xFFFFFF), st);
    double pr = rr * (state == 2 ? 0.38 : 0.52);
    // At look 1 the pupil moves by 0.3 of the white's radius. An open pupil of 0.52 then reaches
    // about 0.83, so it stays inside the white for the whole range of -1 to 1.
    double px = x + look * rr * 0.3, py = y + rr * 0.08;
    fillRadial(cr, [&](cairo_t* c) { circle(c, px, py, pr); }, px, py, pr, hex(0x3B2A7A), hex(kOutline));
    cairo_new_path(cr);
    circle(cr, px - pr * 0.35, py - pr * 0.4, pr * 0.34);
    setColor(cr, hex(0xFFFFFF, 0.95));
    cairo_fill(cr);
    // Upper lid shade keeps the eye from looking flat.
    (void)lid;
}

// w is a nominal width that the shapes scale from; the smile spans 0.8 of it and the flat mouth
// 0.6. (x, y) lies near the lip line, and most of each shape hangs below it.
void mouth(cairo_t* cr, double x, double y, double w, int kind) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double lw = std::max(2.0, w * 0.14);
    cairo_new_path(cr);
    switch (kind) {
        case 1:  // "o"
            circle(cr, x, y + w * 0.1, w * 0.22);
            setColor(cr, hex(0x4A0E2E));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, lw * 0.7);
            setColor(cr, hex(kOutline));
            cairo_stroke(cr);
            break;
        case 2:  // open grin with a tongue
            cairo_move_to(cr, x - w / 2, y - w * 0.05);
            cairo_curve_to(cr, x - w * 0.3, y + w * 0.55, x + w * 0.3, y + w * 0.55, x + w / 2, y - w * 0.05);
            cairo_close_path(cr);
            setColor(cr, hex(0x4A0E2E));
            cairo_fill_preserve(cr);
            // The clip trims the tongue to the mouth opening. For w = 100 the grin's lowest point
            // is 40 below y, while the tongue circle covers 20 to 64, so its lower part is cut
            // off.
            cairo_save(cr);
            cairo_clip_preserve(cr);
            cairo_new_path(cr);
            circle(cr, x, y + w * 0.42, w * 0.22);
            setColor(cr, hex(0xFF6B9A));
            cairo_fill(cr);
            cairo_restore(cr);
            // The tongue replaced the mouth path, so it is built again. Stroking after the restore
            // matters too: inside the clip, the outer half of the outline would be lost.
            cairo_move_to(cr, x - w / 2, y - w * 0.05);
            cairo_curve_to(cr, x - w * 0.3, y + w * 0.55, x + w * 0.3, y + w * 0.55, x + w / 2, y - w * 0.05);
            cairo_close_path(cr);
            cairo_set_line_width(cr, lw * 0.7);
            setColor(cr, hex(kOutline));
            cairo_stroke(cr);
            break;
        case 3:
            cairo_move_to(cr, x - w * 0.3, y + w * 0.05);
            cairo_line_to(cr, x + w * 0.3, y);
            cairo_set_line_width(cr, lw);
            setColor(cr, hex(kOutline));
            cairo_stroke(cr);
            break;
        default:
            cairo_move_to(cr, x - w * 0.4, y);
            // A cubic curve does not reach its control points. With w = 40 they lie 14 below the
            // ends, but the smile dips only 10.5.
            cairo_curve_to(cr, x - w * 0.2, y + w * 0.35, x + w * 0.2, y + w * 0.35, x + w * 0.4, y);
            cairo_set_line_width(cr, lw);
            setColor(cr, hex(kOutline));
            cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A limb: a thick rounded stroke with outline, ending in a ball hand.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, RGBA c) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Bends the limb by pushing the control point sideways by 15% of its length. From (0, 0) to
    // (0, 100) the control point is (15, 50). Swapping the two ends bends it the other way.
    double mx = (x0 + x1) / 2 + (y1 - y0) * 0.15, my = (y0 + y1) / 2 - (x1 - x0) * 0.15;
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    };
    path();
    // The extra 5 leaves 2.5 of outline on both sides of the coloured stroke, matching the outline
    // of the hand. Stroking consumes the path, hence the second path() call.
    cairo_set_line_width(cr, width + 5);
    setColor(cr, hex(kOutline));
    cairo_stroke(cr);
    path();
    cairo_set_line_width(cr, width);
    setColor(cr, c);
    cairo_stroke(cr);
    GlossStyle st;
    st.outline = 2.5;
    st.shadow = false;
    // The hand is 1.7 times as wide as the arm, so it covers the limb's rounded end.
    double hr = width * 0.85;
    glossy(cr, [&](cairo_t* k) { circle(k, x1, y1, hr); }, x1 - hr, y1 - hr, 2 * hr, 2 * hr, c, st);
    cairo_restore(cr);
}

// Both control points sit at half height, straight above the root and below the tip, so the stalk
// leaves and arrives vertically and forms an S. s is the size of the whole character, not of the
// antenna.
void antenna(cairo_t* cr, double x0, double y0, double x1, double y1, double s, RGBA tip) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0, (y0 + y1) / 2, x1, (y0 + y1) / 2, x1, y1);
    cairo_set_line_width(cr, s * 0.05);
    setColor(cr, hex(kOutline));
    cairo_stroke(cr);
    cairo_restore(cr);
    glow(cr, x1, y1, s * 0.14, withAlpha(tip, 0.6));
    GlossStyle st;
    st.outline = 2;
    st.shadow = false;
    double r = s * 0.055;
    glossy(cr, [&](cairo_t* c) { circle(c, x1, y1, r); }, x1 - r, y1 - r, 2 * r, 2 * r, tip, st);
}

void greenAlien(cairo_t* cr, double s, const Pose& p) {
    const RGBA body = hex(kLime);
    // Arms behind the body.
    limb(cr, -s * 0.26, s * 0.12, -s * 0.40, s * 0.28 - p.arm * s * 0.45, s * 0.08, body);
    // This arm ignores the pose. The other one follows p.arm: its hand moves from 0.28 of s below
    // the centre to 0.17 above it at arm 1, which makes the wave.
    limb(cr, s * 0.26, s * 0.12, s * 0.40, s * 0.30, s * 0.08, body);
    // Feet.
    for (double fx : {-0.14, 0.14}) {
        double x = fx * s, y = s * 0.40, rx = s * 0.11;
        GlossStyle st;
        st.outline = 2.5;
        st.shadow = false;
        glossy(
            cr,
            [&](cairo_t* c) {
                // Squashes the circle into an ellipse while the path is built. Cairo stores the
                // points already transformed, so after the restore the path keeps its shape but an
                // outline stroked later is not squashed.
                cairo_save(c);
                cairo_translate(c, x, y);
                cairo_scale(c, 1, 0.6);
                circle(c, 0, 0, rx);
                cairo_restore(c);
            },
            x - rx, y - rx * 0.6, 2 * rx, 1.2 * rx, darken(body, 0.15), st);
    }
    // The antennae start at -0.22 of s, below the egg's top at -0.32, so the body must be painted
    // after them to hide the roots.
    antenna(cr, -s * 0.1, -s * 0.22, -s * 0.2, -s * 0.43, s, hex(kMagenta));
    antenna(cr, s * 0.1, -s * 0.22, s * 0.22, -s * 0.42, s, hex(kMagenta));
    // Body: a soft egg.
    auto egg = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 0, -s * 0.32);
        cairo_curve_to(c, s * 0.30, -s * 0.32, s * 0.34, s * 0.1, s * 0.28, s * 0.28);
        cairo_curve_to(c, s * 0.22, s * 0.42, -s * 0.22, s * 0.42, -s * 0.28, s * 0.28);
        cairo_curve_to(c, -s * 0.34, s * 0.1, -s * 0.30, -s * 0.32, 0, -s * 0.32);
        cairo_close_path(c);
    };
    GlossStyle st;
    st.outline = std::max(2.5, s * 0.03);
    // The box has to enclose the egg. Its lower control points are at 0.42 of s but the curve
    // bottoms out at 0.385, inside the box's end at 0.40.
    glossy(cr, egg, -s * 0.32, -s * 0.32, s * 0.64, s * 0.72, body, st);
    // Belly patch.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, 0, s * 0.22);
    cairo_scale(cr, 1, 0.7);
    circle(cr, 0, 0, s * 0.15);
    // Restoring before the fill drops the squash but keeps the path, since cairo's saved state
    // does not include it.
    cairo_restore(cr);
    setColor(cr, withAlpha(lighten(body, 0.5), 0.5));
    cairo_fill(cr);
    // Freckles.
    for (double fx : {-0.17, 0.17}) {
        cairo_new_path(cr);
        circle(cr, fx * s, s * 0.07, s * 0.035);
        setColor(cr, hex(0xFF7AB8, 0.6));
        cairo_fill(cr);
    }
    eye(cr, 0, -s * 0.1, s * 0.13, p.eyes, p.look, body);
    mouth(cr, 0, s * 0.1, s * 0.16, p.mouth);
}

void purpleAlien(cairo_t* cr, double s, const Pose& p) {
    const RGBA body = hex(0xA855F7);
    // Tentacles: four curls under the dome.
    for (int i = 0; i < 4; ++i) {
        // Gives roots at -0.18, -0.06, 0.06 and 0.18 of s, evenly spread around the centre. At a
        // height of 0.14 they lie inside the dome, which is painted later and covers them.
        double x0 = (-0.18 + i * 0.12) * s, y0 = s * 0.14;
        // Neighbouring tentacles curl in opposite directions. The sway doubles from 0.06 of s at
        // arm 0 to 0.12 at arm 1.
        double sway = (i % 2 ? 1 : -1) * (0.06 + p.arm * 0.06) * s;
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        auto path = [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, x0, y0);
            cairo_curve_to(cr, x0 + sway, y0 + s * 0.12, x0 - sway, y0 + s * 0.2, x0 + sway * 1.5, y0 + s * 0.3);
        };
        path();
        cairo_set_line_width(cr, s * 0.1 + 5);
        setColor(cr, hex(kOutline));
        cairo_stroke(cr);
        path();
        cairo_set_line_width(cr, s * 0.1);
        setColor(cr, darken(body, 0.1));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Dome head.
    auto dome = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        // Goes over the top from left to right and ends at (0.33, -0.02) of s, where the next
        // curve continues. Moving the arc means moving that curve's end and the box passed to
        // glossy().
        cairo_arc(c, 0, -s * 0.02, s * 0.33, M_PI * 1.0, M_PI * 2.0);
        cairo_curve_to(c, s * 0.33, s * 0.14, s * 0.2, s * 0.2, 0, s * 0.2);
        cairo_curve_to(c, -s * 0.2, s * 0.2, -s * 0.33, s * 0.14, -s * 0.33, -s * 0.02);
        cairo_close_path(c);
    };
    GlossStyle st;
    st.outline = std::max(2.5, s * 0.03);
    glossy(cr, dome, -s * 0.33, -s * 0.35, s * 0.66, s * 0.55, body, st);
    // Spots on the dome.
    for (auto [sx, sy, sr] : {std::tuple{-0.2, -0.2, 0.05}, {0.18, -0.24, 0.04}, {0.24, -0.06, 0.03}}) {
        cairo_new_path(cr);
        circle(cr, sx * s, sy * s, sr * s);
        setColor(cr, withAlpha(lighten(body, 0.45), 0.7));
        cairo_fill(cr);
    }
    eye(cr, -s * 0.12, -s * 0.04, s * 0.085, p.eyes, p.look, body);
    eye(cr, s * 0.12, -s * 0.04, s * 0.085, p.eyes, p.look, body);
    mouth(cr, 0, s * 0.1, s * 0.14, p.mouth);
}

void redAlien(cairo_t* cr, double s, const Pose& p) {
    const RGBA body = hex(0xFF4D5E);
    // Claws.
    limb(cr, -s * 0.24, s * 0.05, -s * 0.40, -s * 0.05 - p.arm * s * 0.3, s * 0.085, hex(kOrange));
    // Follows the pose a third as far as the other claw: at arm 1 this one ends at -0.12 of s and
    // the other at -0.35.
    limb(cr, s * 0.24, s * 0.05, s * 0.40, -s * 0.02 - p.arm * s * 0.1, s * 0.085, hex(kOrange));
    // Little legs.
    for (double fx : {-0.16, 0.0, 0.16})
        limb(cr, fx * s, s * 0.2, fx * s * 1.4, s * 0.38, s * 0.055, darken(body, 0.1));
    // Eye stalks.
    for (double fx : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, fx * s * 0.1, -s * 0.1);
        cairo_line_to(cr, fx * s * 0.16, -s * 0.28);
        cairo_set_line_width(cr, s * 0.06 + 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, hex(kOutline));
        // Keeps the path so that the narrower body-coloured stroke lands exactly on the dark one
        // and leaves an edge of 2.5 on either side.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, s * 0.06);
        setColor(cr, body);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Squat round body.
    auto blob = [&](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 0, s * 0.06);
        // The squashed circle runs from about -0.17 to 0.29 of s, which is the vertical range of
        // the box below. The stalks start at -0.1 and so disappear behind it.
        cairo_scale(c, 1.0, 0.78);
        circle(c, 0, 0, s * 0.29);
        cairo_restore(c);
    };
    GlossStyle st;
    st.outline = std::max(2.5, s * 0.03);
    glossy(cr, blob, -s * 0.29, -s * 0.17, s * 0.58, s * 0.46, body, st);
    // The eyes are centred just above the stalk tips at (±0.16, -0.28) of s; both places must
    // change together.
    eye(cr, -s * 0.16, -s * 0.3, s * 0.08, p.eyes, p.look, body);
    eye(cr, s * 0.16, -s * 0.3, s * 0.08, p.eyes, p.look, body);
    mouth(cr, 0, s * 0.08, s * 0.2, p.mouth);
    // Small fangs on the flat and smile mouths.
    if (p.mouth == 0 || p.mouth == 3) {
        for (double fx : {-0.05, 0.05}) {
            cairo_new_path(cr);
            // The points reach 0.15 of s, past the smile's lowest point at about 0.13, so the
            // fangs stick out below the lip.
            polygon(cr, {{fx * s - s * 0.02, s * 0.1}, {fx * s + s * 0.02, s * 0.1}, {fx * s, s * 0.15}});
            setColor(cr, hex(0xFFFFFF));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.2);
            setColor(cr, hex(kOutline));
            cairo_stroke(cr);
        }
    }
}

}  // namespace

void alien(cairo_t* cr, double cx, double cy, double size, AlienKind kind, int pose) {
    const Pose p = poseOf(pose);
    cairo_save(cr);
    // Moving before rotating makes the character lean around its own centre, and the bob stays
    // vertical whatever the tilt. A bob of -0.03 at size 200 lifts it by 6.
    cairo_translate(cr, cx, cy + p.bob * size);
    cairo_rotate(cr, p.tilt);
    // Soft shadow glow under each character so it separates from dark skies.
    glow(cr, 0, 0, size * 0.55, hex(0xFFFFFF, 0.10));
    switch (kind) {
        case AlienKind::Green: greenAlien(cr, size, p); break;
        case AlienKind::Purple: purpleAlien(cr, size, p); break;
        case AlienKind::Red: redAlien(cr, size, p); break;
    }
    cairo_restore(cr);
}

// (cx, cy) is the centre of the drawing, not of the face. The shoulders end in a flat cut at half
// the size below it.
void pilot(cairo_t* cr, double cx, double cy, double size, bool female, uint32_t suitColor) {
    const double s = size;
    const RGBA suit = hex(suitColor), skin = hex(female ? 0xFFD2B3 : 0xF2B98F);
    const RGBA hair = hex(female ? 0xE85D9A : 0x5B3A8C);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    GlossStyle st;
    st.outline = std::max(2.5, s * 0.012);
    // Shoulders: a space suit with a collar ring.
    auto shoulders = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -s * 0.46, s * 0.5);
        cairo_curve_to(c, -s * 0.46, s * 0.22, -s * 0.3, s * 0.14, 0, s * 0.14);
        cairo_curve_to(c, s * 0.3, s * 0.14, s * 0.46, s * 0.22, s * 0.46, s * 0.5);
        cairo_close_path(c);
    };
    glossy(cr, shoulders, -s * 0.46, s * 0.14, s * 0.92, s * 0.36, suit, st);
    // Chest badge.
    starPath(cr, -s * 0.22, s * 0.32, s * 0.05, s * 0.022, 5);
    setColor(cr, hex(kGold));
    cairo_fill(cr);
    GlossStyle collar = st;
    collar.shadow = false;
    glossy(
        cr, [&](cairo_t* c) { roundedRect(c, -s * 0.16, s * 0.1, s * 0.32, s * 0.1, s * 0.05); }, -s * 0.16, s * 0.1,
        s * 0.32, s * 0.1, hex(0xD6DAE8), collar);
    // Hair behind the head (long for the female pilot).
    if (female) {
        // Painted after the suit and collar but before the head, so the long hair falls over the
        // collar and stays behind the face. The gradient limits match the rectangle: -0.28 + 0.46
        // = 0.18.
        fillVertical(
            cr, [&](cairo_t* c) { roundedRect(c, -s * 0.24, -s * 0.28, s * 0.48, s * 0.46, s * 0.2); },
            lighten(hair, 0.2), darken(hair, 0.2), -s * 0.28, s * 0.18);
        strokePath(
            cr, [&](cairo_t* c) { roundedRect(c, -s * 0.24, -s * 0.28, s * 0.48, s * 0.46, s * 0.2); }, st.outline,
            hex(kOutline));
    }
    // Head.
    auto head = [&](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 0, -s * 0.06);
        // The head becomes 0.18 of s wide and 0.2 high on either side of its centre at -0.06,
        // which gives the box from -0.26 to 0.14 below.
        cairo_scale(c, 0.9, 1.0);
        circle(c, 0, 0, s * 0.2);
        cairo_restore(c);
    };
    GlossStyle hs = st;
    hs.gloss = 0.25;
    glossy(cr, head, -s * 0.18, -s * 0.26, s * 0.36, s * 0.4, skin, hs);
    // Fringe / cap of hair.
    auto fringe = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 0, -s * 0.08, s * 0.195, M_PI * 1.02, M_PI * 1.98);
        // Two curves return along the forehead and meet at (-0.04, -0.16) of s, which forms an
        // off-centre parting. Closing the path bridges the small gap to the arc's start.
        cairo_curve_to(c, s * 0.12, -s * 0.14, s * 0.02, -s * 0.1, -s * 0.04, -s * 0.16);
        cairo_curve_to(c, -s * 0.1, -s * 0.1, -s * 0.16, -s * 0.1, -s * 0.195, -s * 0.08);
        cairo_close_path(c);
    };
    glossy(cr, fringe, -s * 0.2, -s * 0.28, s * 0.4, s * 0.2, hair, hs);
    // Face.
    for (double ex : {-0.075, 0.075}) {
        cairo_new_path(cr);
        circle(cr, ex * s, -s * 0.04, s * 0.022);
        setColor(cr, hex(kOutline));
        cairo_fill(cr);
        cairo_new_path(cr);
        // The highlight is shifted left by the same amount in both eyes, as if lit from one side,
        // while the cheeks below are mirrored at about ±0.10 of s.
        circle(cr, ex * s - s * 0.006, -s * 0.048, s * 0.007);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        cairo_new_path(cr);
        circle(cr, ex * s * 1.35, s * 0.02, s * 0.025);
        setColor(cr, hex(0xFF7A9A, 0.45));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.05, s * 0.04);
    cairo_curve_to(cr, -s * 0.02, s * 0.08, s * 0.02, s * 0.08, s * 0.05, s * 0.04);
    cairo_set_line_width(cr, std::max(2.0, s * 0.012));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(kOutline));
    cairo_stroke(cr);
    // Headset with a cyan mic.
    GlossStyle ph = st;
    ph.shadow = false;
    glossy(
        cr, [&](cairo_t* c) { roundedRect(c, -s * 0.23, -s * 0.1, s * 0.07, s * 0.12, s * 0.03); }, -s * 0.23, -s * 0.1,
        s * 0.07, s * 0.12, hex(0x3B3F5C), ph);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.19, s * 0.02);
    // The boom leaves the bottom edge of the earpiece at 0.02 of s and ends exactly where the glow
    // is centred, so the two end points have to move together.
    cairo_curve_to(cr, -s * 0.18, s * 0.08, -s * 0.12, s * 0.09, -s * 0.07, s * 0.085);
    cairo_set_line_width(cr, std::max(2.0, s * 0.012));
    setColor(cr, hex(0x3B3F5C));
    cairo_stroke(cr);
    glow(cr, -s * 0.07, s * 0.085, s * 0.03, hex(kCyan, 0.9));
    cairo_restore(cr);
}

}  // namespace art::draw
