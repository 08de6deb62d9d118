/*
 * Shows a map entry as a numbered button at the entry's coordinates, until lock() turns it into a
 * dead, unnumbered one.
 */
#include "states/map/Slot.h"

#include <string>

#include "am/Assets.h"
#include "am/Embed.h"
#include "states/map/MapLooks.h"

Slot::Slot(const MapSlotVO& vo) : eng::Button(Assets::getTexture("Level"), std::to_string(vo.id)), vo_(vo) {
    setName("slot" + std::to_string(vo.id));
    setPosition(vo.x, vo.y);
    auto& label = labelField();
    label.setFont(Embed::MainFrameFont);
    label.setFontSize(30);
    label.setColor(0xFFFFFF);
    label.setTouchable(false);
    maplooks::glow(label, 0x00A2FF);
}

void Slot::lock() {
    locked_ = true;
    setTouchable(false);
    // Without this texture the slot keeps its old picture but is locked all the same.
    if (auto t = Assets::getTexture("locked level")) setUpTexture(t);
    setLabel("");
}
