// Account, referral and registration screens: panels, title lettering and
// captioned buttons; plus the how-to-play picture.
#include "../common/Drawings.h"
#include "MenuParts.h"

#include <functional>
#include <string>

namespace art {

using namespace paint;

namespace {

// Draws the form screens' pictures from a few shared helpers and registers them under menu0, while
// drawHowTo paints a whole instruction page that registerMenuArt registers. The helpers work from
// the canvas size they are handed, so the sizes in registerFormArt decide the final proportions.
// Drawing is back to front throughout: what comes later covers what came before. title insets its
// text box by 2 px on each side and takes a colour for the lower end of the lettering, gold unless
// the caller says otherwise.
void title(cairo_t* cr, int w, int h, const char* text, uint32_t bottom = kGold) {
    TitleStyle st;
    st.top = hex(0xFFFFFF);
    st.bottom = hex(bottom);
    titleText(cr, text, 2, 2, w - 4, h - 4, st);
}

// The caption box is 10 px shorter than the button and starts at its top, so the text sits above
// the true middle. A 240x80 button leaves a 212x70 box for it.
void captionButton(cairo_t* cr, int w, int h, const char* text, uint32_t colour) {
    button(cr, 0, 0, w, h, hex(colour), false);
    label(cr, text, 14, 0, w - 28, h - 10, 34);
}

// The radii are chosen to fit the canvas: at 120 px r is 56, the white ring reaches 58.5 and the
// dark ring around it 59.5, just inside the half width of 60.
void portrait(cairo_t* cr, int w, int h, bool female) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 4;
    fillRadial(
        cr, [&](cairo_t* c) { circle(c, cx, cy, r); }, cx, cy - r * 0.4, r * 1.3,
        female ? hex(0xF0ABFC) : hex(0x67E8F9), female ? hex(0x7E22CE) : hex(0x1D4ED8));
    // The clip keeps the pilot inside the disc. cairo_new_path comes first because cairo_clip uses
    // whatever path is current, and the restore must come before the rings or their outer halves
    // would be cut away.
    cairo_save(cr);
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    draw::pilot(cr, cx, cy + r * 0.22, r * 1.8, female, female ? kMagenta : kCyan);
    cairo_restore(cr);
    strokePath(cr, [&](cairo_t* c) { circle(c, cx, cy, r); }, 5, hex(0xFFFFFF));
    strokePath(cr, [&](cairo_t* c) { circle(c, cx, cy, r + 2.5); }, 2, hex(kOutline));
}

}  // namespace

// validate wants these names unique across the whole menu group, not just in menu0. Near-twins
// such as "login/Referred_by_a_Friend__Text" and "referrer/Referred_by_a_Friend_Text" are separate
// pictures with different widths.
void registerFormArt(Registry& r) {
    r.add("menu0", "login/Box_B", 560, 420,
          [](cairo_t* cr, int w, int h) { panel(cr, 0, 0, w, h, 36, hex(kMagenta)); });
    r.add("menu0", "login/Box_A", 600, 620, [](cairo_t* cr, int w, int h) { panel(cr, 0, 0, w, h, 40, hex(kCyan)); });
    r.add("menu0", "referrer/Box copy", 680, 820,
          [](cairo_t* cr, int w, int h) { panel(cr, 0, 0, w, h, 44, hex(kLime)); });
    r.add("menu0", "Box", 680, 860, [](cairo_t* cr, int w, int h) { panel(cr, 0, 0, w, h, 44, hex(kCyan)); });
    r.add("menu0", "login/Login_Text", 300, 60, [](cairo_t* cr, int w, int h) { title(cr, w, h, "LOGIN"); });
    r.add("menu0", "login/Thank_You", 300, 60, [](cairo_t* cr, int w, int h) { title(cr, w, h, "THANK YOU!"); });
    r.add("menu0", "login/Referred_by_a_Friend__Text", 440, 60,
          [](cairo_t* cr, int w, int h) { title(cr, w, h, "REFERRED BY A FRIEND?", kCyan); });
    r.add("menu0", "referrer/Referred_by_a_Friend_Text", 480, 60,
          [](cairo_t* cr, int w, int h) { title(cr, w, h, "REFERRED BY A FRIEND?", kCyan); });
    r.add("menu0", "titles/Registration_Text", 440, 60,
          [](cairo_t* cr, int w, int h) { title(cr, w, h, "REGISTRATION"); });
    r.add("menu0", "login/Login_Button", 240, 80,
          [](cairo_t* cr, int w, int h) { captionButton(cr, w, h, "LOGIN", 0x2BA8F0); });
    r.add("menu0", "login/Register_Button", 240, 80,
          [](cairo_t* cr, int w, int h) { captionButton(cr, w, h, "REGISTER", 0xD63AF9); });
    r.add("menu0", "referrer/Submit_Button copy", 220, 80,
          [](cairo_t* cr, int w, int h) { captionButton(cr, w, h, "SUBMIT", 0x4CC417); });
    r.add("menu0", "referrer/Skip_Button copy", 220, 80,
          [](cairo_t* cr, int w, int h) { captionButton(cr, w, h, "SKIP", 0xF08A1C); });
    // The radius is 17 on a 40 px canvas, which leaves 3 px around the gem for its edge.
    r.add("menu0", "login/Gem", 40, 40,
          [](cairo_t* cr, int w, int h) { gem(cr, w / 2.0, h / 2.0, w / 2.0 - 3, hex(kCyan)); });
    r.add("menu0", "referrer/Male_Avatar_Circle copy", 120, 120,
          [](cairo_t* cr, int w, int h) { portrait(cr, w, h, false); });
    r.add("menu0", "referrer/Female_Avatar_Circle copy", 120, 120,
          [](cairo_t* cr, int w, int h) { portrait(cr, w, h, true); });
}

// Only the outer panel follows h; the rest is stacked at fixed heights. The cards start at y 146,
// 300, 454 and 608, and the closing line covers 766 to 836. At the registered height of 900 the
// panel ends at 890, so a fifth card or a much shorter canvas would not fit.
void drawHowTo(cairo_t* cr, int w, int h) {
    panel(cr, 10, 10, w - 20, h - 20, 40, hex(kCyan));
    TitleStyle ts;
    titleText(cr, "HOW TO PLAY", 80, 44, w - 160, 84, ts);
    // Four steps, each a card: a picture on the left, the rule on the right.
    const double cardX = 60, cardW = w - 120, cardH = 140, gap = 14, top = 146;
    TitleStyle cap;
    cap.bottom = hex(0xD8E9FF);
    cap.gloss = false;
    cap.shadow = false;
    cap.depth = 0;
    cap.outlineWidth = 4;
    cap.maxSize = 34;
    // Hands pic the middle of the picture area: for card 2, y is 454 and the point is (180, 524).
    // The text starts 110 px to the right of that point, so a picture must stay within 110 px on
    // either side.
    auto card = [&](int i, const char* text, uint32_t accent, const std::function<void(double cx, double cy)>& pic) {
        const double y = top + i * (cardH + gap);
        GlossStyle st;
        st.gloss = 0.12;
        st.lightTop = 0.2;
        st.darkBottom = 0.4;
        glossy(
            cr, [&](cairo_t* c) { roundedRect(c, cardX, y, cardW, cardH, 22); }, cardX, y, cardW, cardH, hex(0x33207A),
            st);
        strokePath(
            cr, [&](cairo_t* c) { roundedRect(c, cardX + 6, y + 6, cardW - 12, cardH - 12, 17); }, 2, hex(accent, 0.6));
        // Step number badge.
        roundIcon(cr, cardX + 8, y + 10, 22, hex(accent));
        // i counts from 0 but the badge shows i + 1. The 44x40 box has the same centre as the
        // round icon, so the two must move together.
        label(cr, std::to_string(i + 1), cardX - 14, y - 10, 44, 40, 26);
        pic(cardX + 120, y + cardH / 2);
        titleText(cr, text, cardX + 230, y + 14, cardW - 250, cardH - 28, cap);
    };
    card(0, "DRAG ALONG THE\nBOTTOM TO MOVE", kCyan, [&](double cx, double cy) {
        draw::paddleShip(cr, cx - 61, cy - 10, 122, 32);
        // A stroke uses up the path, so the shape is a function that can be built again for the
        // wide dark pass and the narrower coloured one.
        auto arrows = [&](cairo_t* c) {
            cairo_move_to(c, cx - 80, cy + 40);
            cairo_line_to(c, cx + 80, cy + 40);
        };
        strokePath(cr, arrows, 10, hex(kOutline));
        strokePath(cr, arrows, 5, hex(kCyan));
        // s mirrors the arrow head. Its base is at 78 and the shaft ends at 80, so they overlap by
        // 2 px and show no gap. The fill comes after the outline and hides its inner half.
        for (double s : {-1.0, 1.0}) {
            auto head = [&](cairo_t* c) {
                polygon(c, {{cx + s * 96, cy + 40}, {cx + s * 78, cy + 28}, {cx + s * 78, cy + 52}});
            };
            strokePath(cr, head, 4, hex(kOutline));
            cairo_new_path(cr);
            head(cr);
            setColor(cr, hex(kCyan));
            cairo_fill(cr);
        }
    });
    card(1, "TAP TO LAUNCH\nTHE BALL AND FIRE", kMagenta, [&](double cx, double cy) {
        // Rings fade outward: radius 48 has alpha 0.25, 32 has 0.5 and 16 has 0.75. The ball has
        // radius 16 and covers the inner half of the smallest ring.
        for (int k = 3; k >= 1; --k)
            strokePath(cr, [&](cairo_t* c) { circle(c, cx, cy, 16.0 * k); }, 3, hex(kMagenta, 0.25 * (4 - k)));
        GlossStyle bs;
        bs.outline = 3;
        glossy(cr, [&](cairo_t* c) { circle(c, cx, cy, 16); }, cx - 16, cy - 16, 32, 32, hex(0xE0FBFF), bs);
    });
    card(2, "CATCH ITEMS FOR\nPOWER-UPS", kLime, [&](double cx, double cy) {
        const uint32_t cs[] = {kLime, kGold, kCyan};
        const char* marks[] = {"+", "x2", "L"};
        // Boxes are 46 px wide at steps of 52, so the row spans cx - 75 to cx + 75 and stays
        // centred. The middle box sits 16 px higher than its neighbours.
        for (int k = 0; k < 3; ++k) {
            double bx = cx - 75 + k * 52, by = cy - 22 + (k == 1 ? -10 : 6);
            GlossStyle st;
            st.outline = 3;
            glossy(cr, [&](cairo_t* c) { roundedRect(c, bx, by, 46, 46, 14); }, bx, by, 46, 46, hex(cs[k]), st);
            label(cr, marks[k], bx, by, 46, 44, 24);
        }
    });
    // The last argument is the animation frame, and two different ones keep the aliens from
    // striking the same pose.
    card(3, "SHOOT THE ALIENS,\nDODGE THEIR FIRE", kOrange, [&](double cx, double cy) {
        draw::alien(cr, cx - 40, cy, 96, draw::AlienKind::Red, 5);
        draw::alien(cr, cx + 44, cy - 4, 96, draw::AlienKind::Purple, 3);
    });
    TitleStyle end;
    end.bottom = hex(kLime);
    titleText(cr, "CLEAR EVERY BLOCK TO WIN!", 70, top + 4 * (cardH + gap) + 4, w - 140, 70, end);
}

}  // namespace art
