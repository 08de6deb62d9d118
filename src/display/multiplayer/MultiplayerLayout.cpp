/*
 * Creates each shared piece, places it, adds it to the host and returns it. Children stack in the
 * order of the calls, so backdrop() comes first, or it would cover the others.
 */
#include "display/multiplayer/MultiplayerLayout.h"

#include "am/Assets.h"

namespace multiplayerlayout {
namespace {
constexpr double CLOSE_SIZE = 64;
}  // namespace

eng::Ref<eng::Quad> backdrop(eng::Container& host, double stageW, double stageH) {
    auto q = eng::make<eng::Quad>(stageW, stageH, 0x000000);
    q->setAlpha(BACKDROP_ALPHA);
    host.addChild(q);
    return q;
}

eng::Ref<eng::Image> box(eng::Container& host, double stageW, double stageH) {
    auto b = eng::make<eng::Image>(Assets::getTexture("login/Box_A"));
    // Without a texture the fallback size centres it: on a stage of 800 by 1000 it goes to (100,
    // 190).
    b->setPosition((stageW - boxWidth(*b)) / 2, (stageH - boxHeight(*b)) / 2);
    b->setTouchable(false);
    host.addChild(b);
    return b;
}

double boxWidth(const eng::Image& box) { return box.width() > 0 ? box.width() : BOX_W; }
double boxHeight(const eng::Image& box) { return box.height() > 0 ? box.height() : BOX_H; }

eng::Ref<eng::Button> closeButton(eng::Container& host, double stageW, const std::string& name) {
    auto c = eng::make<eng::Button>(Assets::getTexture("buttons/x"));
    c->setName(name);
    // With the fallback width, a stage 800 wide puts the X at 800 - 64 - 20 = 716.
    const double w = c->width() > 0 ? c->width() : CLOSE_SIZE;
    c->setPosition(stageW - w - CLOSE_MARGIN, CLOSE_MARGIN);
    host.addChild(c);
    return c;
}

}  // namespace multiplayerlayout
