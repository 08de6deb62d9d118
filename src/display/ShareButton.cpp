/*
 * Builds a share cell from three children: a fully transparent quad that spans the cell and takes
 * the touches, and an icon and a label that take none. A touch that ends on the cell reaches
 * onTouch(), which turns it into "triggered" unless it was cancelled.
 */
#include "display/ShareButton.h"

#include <algorithm>

#include "Constantes.h"
#include "am/Assets.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

namespace {
constexpr double ICON_SIZE = 64, GAP = 12, LABEL_SIZE = 30;
}

ShareButton::ShareButton(const std::string& label, const std::string& icon, double width) : label_(label) {
    auto area = eng::make<eng::Quad>(width, HEIGHT, 0x000000);
    area->setAlpha(0);  // touches only
    addChild(area);

    auto texture = Assets::getTexture("sharers/" + icon);
    auto image = eng::make<eng::Image>(texture);
    // The longer side becomes 64 and the shape is kept: a 128 x 96 icon gets scale 0.5 and shows
    // as 64 x 48, then sits at y = (75 - 48) / 2 = 13.5.
    if (texture) image->setScale(ICON_SIZE / std::max(image->width(), image->height()));
    image->setPosition(GAP, (HEIGHT - image->height()) / 2);
    image->setTouchable(false);
    addChild(image);

    const double textX = GAP * 2 + ICON_SIZE;
    // In a cell 330 wide the label starts at 88 and gets 330 - 88 - 12 = 230; a very narrow cell
    // still leaves a width of 1, not a negative one.
    auto text = eng::make<eng::TextField>(std::max(1.0, width - textX - GAP), HEIGHT, label, Constantes::MAINFRAME_FONT,
                                          LABEL_SIZE, Colors::PINK);
    text->setHAlign(eng::HAlign::Left);
    text->setAutoScale(true);
    text->setPosition(textX, 0);
    text->setTouchable(false);
    addChild(text);

    touchSub_ = on<eng::TouchEvent>("touch", [this](eng::TouchEvent& e) { onTouch(e); });
}

void ShareButton::onTouch(eng::TouchEvent& e) {
    eng::Touch* t = e.getTouch(this, eng::TouchPhase::Ended);
    if (!t || t->cancelled) return;
    eng::Ref<eng::DisplayObject> self = ref();  // a handler may dispose us
    dispatchEventWith("triggered");
}
