#include "parts/menus/MenuBtnBase.h"

#include "events/Dispatch.h"
#include "logger/Log.h"
#include "parts/menus/MenuLinks.h"

namespace {
constexpr double LABEL_SIZE = 32;
// The label keeps to the button's face: clear of the rounded ends and of the
// shadow under it.
constexpr double FACE_X = 0.09, FACE_W = 0.82, FACE_Y = 0.08, FACE_H = 0.76;
}  // namespace

MenuBtnBase::MenuBtnBase(const std::string& title, const std::string& btnName)
    : eng::Button(menulinks::texture("buttons/btnBgUp"), title, menulinks::texture("buttons/btnBgDn")) {
    setName(btnName);
    eng::TextField& label = labelField();
    label.setFont("font_btn");
    label.setFontSize(LABEL_SIZE);
    label.setColor(0xFFFFFF);
    label.setAutoScale(true);  // long labels ("HOW TO PLAY") shrink to the face
    const double w = width(), h = height();
    if (w > 0 && h > 0) {
        label.setBoxSize(w * FACE_W, h * FACE_H);
        label.setPosition(w * FACE_X, h * FACE_Y);
    }
    // Registered first, so that owners' listeners run after it.
    tapSub_ = on("triggered", [this] { onTap(); });
}

void MenuBtnBase::onTap() {
    logger::log("click : " + btnName());
    menulinks::playClickSnd();
    if (dispatchBtnEvent) events::raiseButton(this, btnName());
}
