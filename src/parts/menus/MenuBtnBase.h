#pragma once
// The standard menu button: "buttons/btnBgUp" / "buttons/btnBgDn" with its
// label in "font_btn". A tap logs "click : " and the name, plays the click
// sound and, unless dispatchBtnEvent is false, raises ButtonEvent(name) on
// the stage for the game controller. An owner's own "triggered" listener
// runs after these three steps.
#include <string>

#include "engine/ui/Button.h"

class MenuBtnBase : public eng::Button {
public:
    MenuBtnBase(const std::string& title, const std::string& btnName);

    bool dispatchBtnEvent = true;

    // The buttonName of the events it raises (also its display name).
    const std::string& btnName() const { return name(); }

private:
    void onTap();
    eng::Subscription tapSub_;
};
