#pragma once
// Menu 1: the title screen of Home. START, HOW TO PLAY and (in an installed
// app) CONNECT raise their button names; SHARING and the gift button, shown
// to fully registered members only, open their popups inside the menu.
#include <memory>

#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "engine/ui/Button.h"
#include "parts/menus/MenuBase.h"
#include "parts/menus/MenuBtnBase.h"
#include "parts/menus/MenuLinks.h"
#include "parts/menus/MenuOvers.h"

namespace eng {
class Tween;
}

class MenuMain : public MenuBase, public ConnectListener {
public:
    static constexpr double ALIENS_INIT_X = 19, ALIENS_INIT_Y = 31, TITLE_INIT_Y = -136;
    static constexpr double BIG_BUTTON = 1.4;

    void setMenu() override;
    void showMenu() override;
    void destroy() override;
    // The stored session has loaded (or failed to): signed-in buttons, then the weekly prizes.
    void connected() override;

    eng::Ref<MenuBtnBase> btnStart;

    // Null when not made (CONNECT in a web page, CHALLENGE without multiplayer).
    const eng::Ref<MenuBtnBase>& btnConnect() const { return btnConnect_; }
    const eng::Ref<MenuBtnBase>& btnHowTo() const { return btnHowTo_; }
    const eng::Ref<MenuBtnBase>& btnSharing() const { return btnSharing_; }
    const eng::Ref<MenuBtnBase>& btnChallenge() const { return btnChallenge_; }
    const eng::Ref<eng::Button>& btnGift() const { return btnGift_; }

private:
    void buildPictures();
    void buildButtons();
    void showSignedInButtons();
    void openSharing();
    void openPrizeHistory();
    eng::Ref<MenuBtnBase> bigButton(const std::string& title, const std::string& name);

    eng::Ref<eng::Image> bg_, aliens_, title_;
    eng::Ref<eng::Container> animCont_;
    eng::Ref<MenuBtnBase> btnHowTo_, btnConnect_, btnSharing_, btnChallenge_;
    eng::Ref<eng::Button> btnGift_;
    eng::Ref<eng::TextField> version_;
    eng::Ref<eng::Tween> aliensTween_, titleTween_;
    std::unique_ptr<menulinks::PopupHandle> sharingPop_, prizePop_;
    eng::Subscription sharingSub_, giftSub_;
};
