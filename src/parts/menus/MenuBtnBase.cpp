#include "parts/menus/MenuBtnBase.h"

#include "events/Dispatch.h"
#include "logger/Log.h"
#include "parts/menus/MenuLinks.h"

namespace {
constexpr double LABEL_SIZE = 32;
}

MenuBtnBase::MenuBtnBase(const std::string& title, const std::string& btnName)
    : eng::Button(menulinks::texture("buttons/btnBgUp"), title, menulinks::texture("buttons/btnBgDn")) {
    setName(btnName);
    eng::TextField& label = labelField();
    label.setFont("font_btn");
    label.setFontSize(LABEL_SIZE);
    label.setColor(0xFFFFFF);
    label.setAutoScale(true);  // long labels ("HOW TO PLAY") shrink to the face
    // Registered first, so that owners' listeners run after it.
    tapSub_ = on("triggered", [this] { onTap(); });
}

void MenuBtnBase::onTap() {
    logger::log("click : " + btnName());
    menulinks::playClickSnd();
    if (dispatchBtnEvent) events::raiseButton(this, btnName());
}
