/*
 * Builds both faces of the pause panel at once, the pause buttons and the REALLY? question, and
 * swaps them by visibility alone. QUIT LEVEL, YES and NO have dispatchBtnEvent turned off and are
 * answered by the subscriptions made here, while CONTINUE keeps the button's default. Only YES
 * leads out of the panel, by raising PauseQuitGame.
 */
#include "parts/menus/MenuPause.h"

#include "events/AppEvents.h"
#include "events/ButtonNames.h"
#include "events/Dispatch.h"
#include "parts/menus/MenuLinks.h"

namespace {
constexpr double PANEL_W = 520, PANEL_H = 600, TITLE_Y = 40, TITLE_H = 70;

eng::Ref<eng::TextField> title(const std::string& text) {
    auto t = eng::make<eng::TextField>(PANEL_W, TITLE_H, text, "font_btn", 44, 0xFFFFFF);
    t->setY(TITLE_Y);
    t->setTouchable(false);
    return t;
}

eng::Ref<eng::Image> picture(eng::Container& group, const std::string& name, double cx, double cy) {
    auto img = eng::make<eng::Image>(menulinks::texture(name));
    // cx and cy name the centre: a picture 40 wide with cx = 380 gets x = 360.
    img->setPosition(cx - img->width() / 2, cy - img->height() / 2);
    img->setTouchable(false);
    group.addChild(img);
    return img;
}
}  // namespace

eng::Ref<MenuBtnBase> MenuPause::button(eng::Container& group, const std::string& text, const std::string& name,
                                        double y) {
    auto b = eng::make<MenuBtnBase>(text, name);
    b->setPosition((PANEL_W - b->width()) / 2, y);
    group.addChild(b);
    return b;
}

void MenuPause::setMenu() {
    panel_ = eng::make<eng::Container>();
    auto bg = eng::make<eng::Image>(menulinks::texture("menuSt/MenuSmallBgRect"));
    panel_->addChild(bg);
    // A background without a size falls back to 520 x 600, so the panel is still centred.
    const double w = bg->width() > 0 ? bg->width() : PANEL_W, h = bg->height() > 0 ? bg->height() : PANEL_H;
    panel_->setPosition((stageW() - w) / 2, (stageH() - h) / 2);
    addChild(panel_);

    mainGroup_ = eng::make<eng::Container>();
    mainGroup_->addChild(title("PAUSE"));
    // The slider is a picture only: it takes no touch and changes nothing.
    const double sliderY = 200;
    picture(*mainGroup_, "menuSt/volumeSliderBg", PANEL_W / 2, sliderY);
    picture(*mainGroup_, "menuSt/volumeSliderFill", PANEL_W / 2, sliderY);
    picture(*mainGroup_, "menuSt/volumeSliderThumb", PANEL_W / 2 + 120, sliderY);
    btnContinue_ = button(*mainGroup_, "CONTINUE", btn::PauseContinue, 290);
    btnQuit_ = button(*mainGroup_, "QUIT LEVEL", btn::PauseQuit, 400);
    btnQuit_->dispatchBtnEvent = false;
    panel_->addChild(mainGroup_);

    sureGroup_ = eng::make<eng::Container>();
    sureGroup_->addChild(title("REALLY?"));
    btnYes_ = button(*sureGroup_, "YES", btn::PauseSureYes, 290);
    btnNo_ = button(*sureGroup_, "NO", btn::PauseSureNo, 400);
    btnYes_->dispatchBtnEvent = false;
    btnNo_->dispatchBtnEvent = false;
    // Both groups put their buttons at 290 and 400, so just one of them may be visible at a time.
    sureGroup_->setVisible(false);
    panel_->addChild(sureGroup_);

    quitSub_ = btnQuit_->on("triggered", [this] { showConfirm(true); });
    noSub_ = btnNo_->on("triggered", [this] { showConfirm(false); });
    yesSub_ = btnYes_->on("triggered", [this] { onYes(); });
}

void MenuPause::showConfirm(bool sure) {
    mainGroup_->setVisible(!sure);
    sureGroup_->setVisible(sure);
}

void MenuPause::onYes() {
    // The pause face is restored before the event goes out, and nothing here runs after it, so a
    // listener may take the menu down.
    showConfirm(false);
    events::raiseApp(this, appevt::PauseQuitGame);
}
