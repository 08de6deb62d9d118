#pragma once
// A multi-line TextInput: Enter inserts "\n", lines wrap at the box width,
// text beyond the bottom scrolls up to keep the caret in sight.
#include "engine/text/TextInput.h"

namespace eng {

class TextArea : public TextInput {
public:
    TextArea(double width, double height) : TextInput(width, height, true) {}
};

}  // namespace eng
