/*
 * Derives one top edge from the label's bottom, puts a white box and then a text input there, and
 * returns the input alone. A label ending at 100 gives a top of 95.
 */
#include "utils/Inputs.h"

#include "Constantes.h"
#include "engine/display/Quad.h"

eng::Ref<eng::TextInput> Inputs::create(const eng::DisplayObject& label, const std::string& text,
                                        eng::Container& container) {
    const eng::Rect at = label.getBounds(label.parent());
    const double top = at.bottom() - OVERLAP;

    auto box = eng::make<eng::Quad>(BOX_W, BOX_H, 0xFFFFFF);
    box->setPosition(at.x, top);
    container.addChild(box);

    auto input = eng::make<eng::TextInput>(INPUT_W, INPUT_H);
    input->setFont(Constantes::MAINFRAME_FONT);
    input->setFontSize(FONT_SIZE);
    input->setText(text);
    input->setPosition(at.x + INDENT, top);
    // Added after the box, so it lies over it. It spans 5 to 445 of the box's 450 units.
    container.addChild(input);
    return input;
}
