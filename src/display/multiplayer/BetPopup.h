#pragma once
// The stake of a challenge, over a dimmed stage: five standard buttons, FREE
// to 20$, and an X. A bet button raises "onChooseBet" with its bet; then,
// as after the X, the popup drops its listeners and goes. The bet only
// matches players and labels the list: nothing is charged or stored.
#include <array>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "engine/ui/Button.h"
#include "parts/menus/MenuBtnBase.h"

class BetPopup : public eng::Container {
public:
    static constexpr const char* CHOOSE_BET = "onChooseBet";

    struct Bet {
        const char* label;
        const char* bet;
    };
    static constexpr std::array<Bet, 5> BETS{
        {{"FREE", "free"}, {"1$", "1"}, {"5$", "5"}, {"10$", "10"}, {"20$", "20"}}};

    BetPopup(double stageWidth, double stageHeight);

    void close();

    const std::vector<eng::Ref<MenuBtnBase>>& betButtons() const { return buttons_; }
    const eng::Ref<eng::Button>& closeButton() const { return close_; }

private:
    void choose(const std::string& bet);

    eng::Ref<eng::Quad> backdrop_;
    eng::Ref<eng::Image> box_;
    eng::Ref<eng::TextField> title_;
    std::vector<eng::Ref<MenuBtnBase>> buttons_;
    eng::Ref<eng::Button> close_;
    std::vector<eng::Subscription> subs_;
    bool closed_ = false;
};
