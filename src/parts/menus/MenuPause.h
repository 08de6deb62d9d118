#pragma once
// Menu 4, over a paused game: PAUSE with CONTINUE ("btnPauseContinue",
// routed to the countdown) and QUIT LEVEL, which asks REALLY? with YES
// (raises the AppEvent "PauseQuitGame") and NO. Exactly one of the two
// groups shows. Nothing here resumes play.
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "parts/menus/MenuBase.h"
#include "parts/menus/MenuBtnBase.h"

class MenuPause : public MenuBase {
public:
    void setMenu() override;

    bool isConfirming() const { return sureGroup_ && sureGroup_->visible(); }

private:
    eng::Ref<MenuBtnBase> button(eng::Container& group, const std::string& title, const std::string& name, double y);
    void showConfirm(bool sure);
    void onYes();

    eng::Ref<eng::Container> panel_, mainGroup_, sureGroup_;
    eng::Ref<MenuBtnBase> btnContinue_, btnQuit_, btnYes_, btnNo_;
    eng::Subscription quitSub_, yesSub_, noSub_;
};
