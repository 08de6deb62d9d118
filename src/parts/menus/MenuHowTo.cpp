/*
 * Builds the instructions screen from the bottom up: BACK is measured and placed first, and the
 * picture then gets the height left above it.
 */
#include "parts/menus/MenuHowTo.h"

#include "events/ButtonNames.h"
#include "parts/menus/MenuLinks.h"

namespace {
constexpr double BOTTOM_MARGIN = 40;
}

void MenuHowTo::setMenu() {
    const double W = stageW(), H = stageH();
    bg_ = eng::make<eng::Image>(menulinks::texture("LvlSelectBg"));
    bg_->setWidth(W);
    bg_->setHeight(H);
    addChild(bg_);

    btnBack_ = eng::make<MenuBtnBase>("BACK", btn::HowToBack);
    const double backY = H - BOTTOM_MARGIN - btnBack_->height();
    btnBack_->setPosition((W - btnBack_->width()) / 2, backY);

    // Centred in the room above BACK.
    howTo_ = eng::make<eng::Image>(menulinks::texture("howTo"));
    // A picture taller than that room is held at the top edge instead of getting a negative y.
    howTo_->setPosition((W - howTo_->width()) / 2, std::max(0.0, (backY - howTo_->height()) / 2));
    addChild(howTo_);
    addChild(btnBack_);
}
