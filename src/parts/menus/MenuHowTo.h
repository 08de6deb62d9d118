#pragma once
// Menu 8: the instructions picture over the plain backdrop, and BACK
// ("btnHowToBack"), which the controller answers with the main menu.
#include "engine/display/Image.h"
#include "parts/menus/MenuBase.h"
#include "parts/menus/MenuBtnBase.h"

class MenuHowTo : public MenuBase {
public:
    void setMenu() override;

private:
    eng::Ref<eng::Image> bg_, howTo_;
    eng::Ref<MenuBtnBase> btnBack_;
};
