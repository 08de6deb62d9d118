#pragma once
// Menu 5, in one of two layouts chosen by Config::lastLevel when it is built:
// game over, with a paid continue (one life for 100 gems, or 10 social
// points at the portal) and SELECT LEVEL; or the congratulations after the
// last level, with SELECT LEVEL only. Both save the progression when shown.
#include <cstdint>

#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "parts/menus/MenuBase.h"
#include "parts/menus/MenuBtnBase.h"

class MenuGameOver : public MenuBase {
public:
    static constexpr std::uint32_t LIFE_SP_PRICE = 10;
    static constexpr std::uint32_t LIFE_GEMS_PRICE = 10 * LIFE_SP_PRICE;

    void setMenu() override;
    void showMenu() override;
    void dispose() override;

    // What a tap on "CONTINUE?" does.
    void onContinueTap();

    bool congratulations() const { return congrats_; }
    bool offerShown() const { return btnContinue_ && btnContinue_->visible(); }
    const eng::Ref<eng::TextField>& title() const { return title_; }
    const eng::Ref<eng::TextField>& priceText() const { return priceTxt_; }
    const eng::Ref<eng::TextField>& congratsText() const { return congratsTxt_; }
    const eng::Ref<MenuBtnBase>& continueButton() const { return btnContinue_; }
    const eng::Ref<MenuBtnBase>& selectButton() const { return btnSelect_; }

private:
    void buildGameOver();
    void buildCongratulations();
    void showGameOver();
    void payWithGems();
    void payWithSocialPoints();
    void resume();

    bool congrats_ = false, paying_ = false;
    eng::Ref<eng::Container> panel_;
    eng::Ref<eng::TextField> title_, priceTxt_, congratsTxt_;
    eng::Ref<MenuBtnBase> btnContinue_, btnSelect_;
    double continueY_ = 0;
    eng::Subscription continueSub_;
};
