#pragma once
// The prize-entry popup over the current screen: a new prize entry just
// earned (from the result box), or the week's count with a way back to the
// last prize (history, from the main menu). The dimming under it takes every
// touch. AWESOME! raises LEAVE on the popup; the opener then destroys it and
// takes it away. MY PRIZES! enters the prize screen for the last prize.
#include <functional>
#include <memory>

#include "display/PrizeLayout.h"
#include "engine/display/Backdrop.h"
#include "engine/display/Container.h"
#include "parts/menus/MenuBtnBase.h"
#include "parts/menus/MenuLinks.h"

class PrizeEntry : public eng::Container {
public:
    static constexpr const char* LEAVE = "onLeavePrizeEntry";
    static constexpr const char* EARNED = "You've just earned a  prize entry!";
    static constexpr double ALIENS_SCALE = 0.6;

    explicit PrizeEntry(bool history = false);
    ~PrizeEntry() override;
    // Stops the burst and both buttons; safe to repeat.
    void destroy();

    // The popup as a child of host, as the menus open it: onLeave runs once
    // the player leaves with AWESOME!, after the popup is destroyed and gone.
    static std::unique_ptr<menulinks::PopupHandle> open(eng::Container& host, bool history,
                                                        std::function<void()> onLeave);

    bool history() const { return history_; }
    const eng::Ref<eng::Backdrop>& dimming() const { return dim_; }
    const eng::Ref<MenuBtnBase>& awesomeButton() const { return awesome_; }
    // Null when there is no last prize to go back to (or history is off).
    const eng::Ref<MenuBtnBase>& prizesButton() const { return myPrizes_; }
    const PrizeLayout& layout() const { return *layout_; }

private:
    void addTexts(double y);
    void addButtons();
    void openLastPrize();

    bool history_;
    eng::Ref<eng::Backdrop> dim_;
    std::unique_ptr<PrizeLayout> layout_;
    eng::Ref<MenuBtnBase> awesome_, myPrizes_;
    eng::Subscription awesomeSub_, prizesSub_;
};
