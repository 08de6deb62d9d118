#include "ScreenChecks.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/display/Bitmap.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"

namespace layout_check {
namespace {

constexpr std::uint32_t SENTINEL = 0x01FE03;  // no art of ours has this exact colour
constexpr double SLACK = 2;                   // px of overlap or overhang that go unnoticed
constexpr double BACKDROP_SHARE = 0.25;       // of the design screen's area: a backdrop, not a decoration
constexpr double DESIGN_W = 808, DESIGN_H = 1152, BAND_W = 730;

std::string where(const eng::Rect& r) {
    std::ostringstream o;
    o << "(" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x"
      << std::lround(r.height) << ")";
    return o.str();
}

std::string nameOf(const eng::DisplayObject& o) {
    if (auto* t = dynamic_cast<const eng::TextField*>(&o)) return "text \"" + t->text() + "\"";
    std::string n = o.name();
    for (const eng::DisplayObject* p = o.parent(); n.empty() && p; p = p->parent())
        n = p->name().empty() ? "" : "in " + p->name();
    return "picture " + (n.empty() ? std::string("(unnamed)") : n);
}

bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    const double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > SLACK && h > SLACK;
}

struct Text {
    std::string name;
    eng::Rect rect;
};

class Walk {
public:
    explicit Walk(eng::Stage& stage) : stage_(stage) {}

    void visit(eng::DisplayObject& o, double alpha, bool clipped = false) {
        if (!o.visible()) return;
        alpha *= o.alpha();
        if (alpha < 0.05) return;
        const eng::Rect b = o.getBounds(&stage_);
        auto* c = dynamic_cast<eng::Container*>(&o);
        if (!c && isBackdrop(o, b)) hideBeneath(b);
        if (auto* t = dynamic_cast<eng::TextField*>(&o)) return text(*t, clipped);
        if (dynamic_cast<eng::Image*>(&o)) coverCheck(o, b);
        if (!c) return;
        // A scroll view's content runs past the stage on purpose: its texts are
        // checked only where the view shows them whole.
        if (c->clipRect()) clip_ = c->getTransformationMatrix(&stage_).transformRect(*c->clipRect()), clipped = true;
        for (auto& child : c->children()) visit(*child, alpha, clipped);
    }

    std::vector<std::string> faults;

private:
    // A screen's background, a modal's dim layer, a menu's panel: a large,
    // unturned picture or plain layer, which hides what lies wholly beneath it
    // (a turning burst is never one).
    bool isBackdrop(const eng::DisplayObject& o, const eng::Rect& b) const {
        const eng::Matrix m = o.getTransformationMatrix(&stage_);
        if (std::abs(m.b) > 1e-6 || std::abs(m.c) > 1e-6) return false;
        // A panel as large as a quarter of the design screen, or a band across the field.
        return b.width * b.height >= BACKDROP_SHARE * DESIGN_W * DESIGN_H || b.width >= BAND_W;
    }
    void hideBeneath(const eng::Rect& b) {
        std::erase_if(texts_, [&](const Text& t) {
            return t.rect.x >= b.x - SLACK && t.rect.y >= b.y - SLACK &&
                t.rect.x + t.rect.width <= b.x + b.width + SLACK && t.rect.y + t.rect.height <= b.y + b.height + SLACK;
        });
    }
    void text(eng::TextField& t, bool clipped) {
        if (t.text().empty()) return;
        const eng::Rect r = t.getTransformationMatrix(&stage_).transformRect(t.textBounds());
        if (r.width <= 0 || r.height <= 0) return;
        if (clipped &&
            !(r.x >= clip_.x && r.y >= clip_.y && r.x + r.width <= clip_.x + clip_.width &&
              r.y + r.height <= clip_.y + clip_.height))
            return;
        coverCheck(t, r);
        if (r.x < -SLACK || r.y < -SLACK || r.x + r.width > stage_.stageWidth() + SLACK ||
            r.y + r.height > stage_.stageHeight() + SLACK)
            faults.push_back(nameOf(t) + " " + where(r) + " leaves the stage");
        texts_.push_back({nameOf(t), r});
    }
    void coverCheck(const eng::DisplayObject& o, const eng::Rect& b) {
        for (const Text& t : texts_)
            if (overlaps(t.rect, b))
                faults.push_back(nameOf(o) + " " + where(b) + " covers " + t.name + " " + where(t.rect));
    }

    eng::Stage& stage_;
    std::vector<Text> texts_;
    eng::Rect clip_{};
};

}  // namespace

std::vector<std::string> bareStage(eng::Stage& stage) {
    const std::uint32_t was = stage.color();
    stage.setColor(SENTINEL);
    const eng::Bitmap b = stage.drawToBitmap();
    stage.setColor(was);
    long n = 0;
    int x0 = b.width(), y0 = b.height(), x1 = -1, y1 = -1;
    // A stage of fractional size ends in a partly covered row or column, which
    // the screen's own pixels never show bare.
    const int w = int(std::floor(stage.stageWidth())), h = int(std::floor(stage.stageHeight()));
    for (int y = 0; y < std::min(h, b.height()); ++y)
        for (int x = 0; x < std::min(w, b.width()); ++x)
            if ((b.pixel(x, y) & 0xFFFFFF) == SENTINEL) {
                ++n;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (n == 0) return {};
    return {std::to_string(n) + " px of bare stage within " +
            where({double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)})};
}

std::vector<std::string> textFaults(eng::Stage& stage) {
    Walk w(stage);
    w.visit(stage, 1);
    return w.faults;
}

}  // namespace layout_check
