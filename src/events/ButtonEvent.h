#pragma once
// Raised on the stage by a menu button; the game controller routes it by the
// button's name. Arguments travel in Config / User fields written just before.
#include <string>

#include "engine/events/Event.h"

class ButtonEvent : public eng::Event {
public:
    static constexpr const char* BUTTON_EVT = "btnEvt";

    explicit ButtonEvent(std::string buttonName = {}, bool bubbles = false, bool cancelable = false)
        : eng::Event(BUTTON_EVT, bubbles), buttonName(std::move(buttonName)) {
        (void)cancelable;  // nothing cancels these
    }

    std::string buttonName;
};
