#pragma once
// The labelled text fields of the registration and referral forms: a white
// box under the label's bottom edge and a one-line input over it.
#include <string>

#include "engine/core/Ref.h"
#include "engine/display/Container.h"
#include "engine/text/TextInput.h"

class Inputs {
public:
    Inputs() = delete;

    static constexpr double BOX_W = 450, BOX_H = 50;
    static constexpr double INPUT_W = 440, INPUT_H = 50;
    // The box rises this far into the label; the text starts this far in.
    static constexpr double OVERLAP = 5, INDENT = 5;
    static constexpr double FONT_SIZE = 25;

    // Adds the box and the input to the container, placed from the label's
    // bounds in its parent's space (the container's, as the forms lay them
    // out); returns the input holding `text`.
    static eng::Ref<eng::TextInput> create(const eng::DisplayObject& label, const std::string& text,
                                           eng::Container& container);
};
