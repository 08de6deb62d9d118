#pragma once
// "textEditing" on the stage: the input method's composition in progress
// (not typed yet). The committed text follows as a "textInput" event; an
// empty composition means the input method has none any more.
#include <string>

#include "engine/events/Event.h"

namespace eng {

class TextEditingEvent : public Event {
public:
    TextEditingEvent(std::string text, int cursor) : Event("textEditing"), text(std::move(text)), cursor(cursor) {}
    std::string text;
    int cursor;  // in characters from the composition's start
};

}  // namespace eng
