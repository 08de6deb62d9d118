/*
 * Lays two counters out side by side, gems on the left and social points on the right, and copies
 * their numbers from User. Nothing here follows User by itself: the numbers change only when
 * update() runs, which the constructor does once at its end. The host places the bar with
 * position() and ends the button's subscription with destroy().
 */
#include "display/Currency.h"

#include "Config.h"
#include "User.h"
#include "engine/app/App.h"
#include "parts/menus/MenuLinks.h"

namespace {
constexpr double BAR_W = 240, BAR_H = 56, BAR_GAP = 20, TEXT_INSET = 62, NUM_SIZE = 34, TOP = 16;

eng::Ref<eng::TextField> counter(double x, double w, eng::HAlign align) {
    auto t = eng::make<eng::TextField>(w, BAR_H, "0", "shopNumFont", NUM_SIZE, 0xFFFFFF);
    t->setX(x);
    t->setHAlign(align);
    t->setAutoScale(true);  // ten digits still fit the bar
    t->setTouchable(false);
    return t;
}
}  // namespace

Currency::Currency(bool showPlus, bool displaySocialPoint) {
    gemBar_ = eng::make<eng::Image>(menulinks::texture("shop/gems/gemShop_gemBar@4x"));
    gemBar_->setTouchable(false);
    addChild(gemBar_);
    // Past the gem icon on the left, clear of the plus on the right.
    gemsTxt_ = counter(TEXT_INSET, BAR_W - TEXT_INSET - BAR_H / 2 - 8, eng::HAlign::Left);
    addChild(gemsTxt_);

    // The second bar starts at 260; its text runs from 322 to 484.
    const double spX = BAR_W + BAR_GAP;
    spBar_ = eng::make<eng::Image>(menulinks::texture("shopBallanceBg"));
    spBar_->setX(spX);
    spTxt_ = counter(spX + TEXT_INSET, BAR_W - TEXT_INSET - 16, eng::HAlign::Right);
    // Hidden, not left out: update() and socialPointsText() use spTxt_ without a null check.
    spBar_->setVisible(displaySocialPoint);
    spTxt_->setVisible(displaySocialPoint);
    addChild(spBar_);
    addChild(spTxt_);

    if (showPlus) {
        plus_ = eng::make<eng::Button>(menulinks::texture("shop/gems/gemShop_gemBar_plus@4x"));
        plus_->setName(GEMS_SHOP);
        // Centred on the gem bar's right edge: a plus 60 wide spans x 210 to 270.
        plus_->setPosition(BAR_W - plus_->width() / 2, (BAR_H - plus_->height()) / 2);
        plusSub_ = plus_->on("triggered", [this] { dispatchEventWith(GEMS_SHOP); });
        addChild(plus_);
    }
    update();
}

void Currency::update() {
    gemsTxt_->setText(std::to_string(User::gems));
    spTxt_->setText(std::to_string(User::socialPoints));
}

void Currency::position() {
    double w = Config::DESIGN_W;
    // Its own stage counts first, then the running app's, then the design width, so this also
    // works before the bar is added to a stage.
    if (stage()) w = stage()->stageWidth();
    else if (eng::App* app = eng::App::current()) w = app->stage().stageWidth();
    setPosition((w - width()) / 2, TOP);
}

void Currency::destroy() { plusSub_.reset(); }
