// Account, referral and registration screens: panels, title lettering and
// captioned buttons; plus the how-to-play picture.
#include "../common/Drawings.h"
#include "MenuParts.h"

#include <string>

namespace art {

using namespace paint;

namespace {

void title(cairo_t* cr, int w, int h, const char* text, uint32_t bottom = kGold) {
    TitleStyle st;
    st.top = hex(0xFFFFFF);
    st.bottom = hex(bottom);
    titleText(cr, text, 2, 2, w - 4, h - 4, st);
}

void captionButton(cairo_t* cr, int w, int h, const char* text, uint32_t colour) {
    button(cr, 0, 0, w, h, hex(colour), false);
    label(cr, text, 14, 0, w - 28, h - 10, 34);
}

void portrait(cairo_t* cr, int w, int h, bool female) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 4;
    fillRadial(cr, [&](cairo_t* c) { circle(c, cx, cy, r); }, cx, cy - r * 0.4, r * 1.3,
               female ? hex(0xF0ABFC) : hex(0x67E8F9), female ? hex(0x7E22CE) : hex(0x1D4ED8));
    cairo_save(cr);
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    draw::pilot(cr, cx, cy + r * 0.22, r * 1.8, female, female ? kMagenta : kCyan);
    cairo_restore(cr);
    outlineOnly(cr, [&](cairo_t* c) { circle(c, cx, cy, r); }, 5, hex(0xFFFFFF));
    outlineOnly(cr, [&](cairo_t* c) { circle(c, cx, cy, r + 2.5); }, 2, hex(kOutline));
}

}  // namespace

void registerFormArt(Registry& r) {
    r.add("menu0", "login/Box_B", 560, 420, [](cairo_t* cr, int w, int h) { panel(cr, 0, 0, w, h, 36, hex(kMagenta)); });
    r.add("menu0", "login/Box_A", 600, 620, [](cairo_t* cr, int w, int h) { panel(cr, 0, 0, w, h, 40, hex(kCyan)); });
    r.add("menu0", "referrer/Box copy", 680, 820, [](cairo_t* cr, int w, int h) { panel(cr, 0, 0, w, h, 44, hex(kLime)); });
    r.add("menu0", "Box", 680, 860, [](cairo_t* cr, int w, int h) { panel(cr, 0, 0, w, h, 44, hex(kCyan)); });
    r.add("menu0", "login/Login_Text", 300, 60, [](cairo_t* cr, int w, int h) { title(cr, w, h, "LOGIN"); });
    r.add("menu0", "login/Thank_You", 300, 60, [](cairo_t* cr, int w, int h) { title(cr, w, h, "THANK YOU!"); });
    r.add("menu0", "login/Referred_by_a_Friend__Text", 440, 60,
          [](cairo_t* cr, int w, int h) { title(cr, w, h, "REFERRED BY A FRIEND?", kCyan); });
    r.add("menu0", "referrer/Referred_by_a_Friend_Text", 480, 60,
          [](cairo_t* cr, int w, int h) { title(cr, w, h, "REFERRED BY A FRIEND?", kCyan); });
    r.add("menu0", "titles/Registration_Text", 440, 60, [](cairo_t* cr, int w, int h) { title(cr, w, h, "REGISTRATION"); });
    r.add("menu0", "login/Login_Button", 240, 80, [](cairo_t* cr, int w, int h) { captionButton(cr, w, h, "LOGIN", 0x2BA8F0); });
    r.add("menu0", "login/Register_Button", 240, 80,
          [](cairo_t* cr, int w, int h) { captionButton(cr, w, h, "REGISTER", 0xD63AF9); });
    r.add("menu0", "referrer/Submit_Button copy", 220, 80,
          [](cairo_t* cr, int w, int h) { captionButton(cr, w, h, "SUBMIT", 0x4CC417); });
    r.add("menu0", "referrer/Skip_Button copy", 220, 80,
          [](cairo_t* cr, int w, int h) { captionButton(cr, w, h, "SKIP", 0xF08A1C); });
    r.add("menu0", "login/Gem", 40, 40, [](cairo_t* cr, int w, int h) { gem(cr, w / 2.0, h / 2.0, w / 2.0 - 3, hex(kCyan)); });
    r.add("menu0", "referrer/Male_Avatar_Circle copy", 120, 120, [](cairo_t* cr, int w, int h) { portrait(cr, w, h, false); });
    r.add("menu0", "referrer/Female_Avatar_Circle copy", 120, 120, [](cairo_t* cr, int w, int h) { portrait(cr, w, h, true); });
}

void drawHowTo(cairo_t* cr, int w, int h) {
    panel(cr, 10, 10, w - 20, h - 20, 40, hex(kCyan));
    TitleStyle ts;
    titleText(cr, "HOW TO PLAY", 60, 40, w - 120, 80, ts);
    const double x0 = 70;
    auto caption = [&](const char* text, double y) { label(cr, text, x0 + 200, y, w - x0 - 260, 60, 28); };
    // 1. Drag in the bottom band.
    draw::paddleShip(cr, x0 + 20, 200, 122, 32);
    outlineOnly(cr, [&](cairo_t* c) {
        cairo_move_to(c, x0 + 10, 260);
        cairo_line_to(c, x0 + 150, 260);
    }, 6, hex(kCyan));
    caption("DRAG AT THE BOTTOM TO MOVE", 190);
    // 2. Tap to release and fire.
    roundIcon(cr, x0 + 80, 360, 34, hex(kMagenta));
    label(cr, "TAP", x0 + 46, 340, 68, 40, 26);
    caption("TAP TO LAUNCH THE BALL AND FIRE", 330);
    // 3. Catch items.
    for (int i = 0; i < 3; ++i) {
        const uint32_t cs[] = {kLime, kGold, kCyan};
        GlossStyle st;
        double bx = x0 + 10 + i * 50, by = 480;
        glossy(cr, [&](cairo_t* c) { pill(c, bx, by, 44, 44); }, bx, by, 44, 44, hex(cs[i]), st);
    }
    caption("CATCH ITEMS FOR POWER-UPS", 470);
    // 4. Beware of aliens.
    draw::alien(cr, x0 + 45, 650, 90, draw::AlienKind::Red, 5);
    draw::alien(cr, x0 + 125, 650, 90, draw::AlienKind::Purple, 0);
    caption("SHOOT THE ALIENS, DODGE THEIR FIRE", 620);
    caption("CLEAR EVERY BLOCK TO WIN!", 760);
}

}  // namespace art
