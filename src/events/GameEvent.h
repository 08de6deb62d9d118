#pragma once
// Raised on the stage by the game's actors; the running game routes it to the
// layer that must react. Arguments are the Config fields the sender wrote
// just before the (synchronous) dispatch.
#include <string>

#include "engine/events/Event.h"

class GameEvent : public eng::Event {
public:
    static constexpr const char* GAME_EVT = "gameEvt";

    explicit GameEvent(std::string eventName = {}, bool bubbles = false, bool cancelable = false)
        : eng::Event(GAME_EVT, bubbles), eventName(std::move(eventName)) {
        (void)cancelable;
    }

    std::string eventName;
};
