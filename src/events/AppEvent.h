#pragma once
// Raised on the stage by the running game and the menus; the game controller
// routes it by name.
#include <string>

#include "engine/events/Event.h"

class AppEvent : public eng::Event {
public:
    static constexpr const char* APP_EVT = "appEvt";

    explicit AppEvent(std::string eventName) : eng::Event(APP_EVT), eventName(std::move(eventName)) {}

    std::string eventName;
};
