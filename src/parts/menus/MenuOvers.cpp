/*
 * Keeps at most one menu on show and the last one of each kind in a slot indexed by its number. A
 * showing hides the current menu, destroys the old one in the wanted slot, makes a new one and
 * puts it above the touch sheet. Slots and current menu are updated before a menu's own code is
 * called, so that code may call back into the layer.
 */
#include "parts/menus/MenuOvers.h"

#include <string>

#include "Config.h"
#include "engine/core/Log.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"
#include "parts/menus/MenuFactory.h"

namespace {
// One overlay lives at a time (inside Home); the latest one made is it.
const MenuOvers* latest = nullptr;
}  // namespace

MenuOvers::MenuOvers() : sheet_(eng::make<eng::Quad>(1, 1, 0x000000)) {
    latest = this;
    // Transparent yet hit: the touches that miss the menu stop here.
    sheet_->setAlpha(0);
    sheet_->setVisible(false);
    sheetSub_ = sheet_->on<eng::TouchEvent>("touch", [](eng::TouchEvent& e) { e.stopPropagation(); });
    addChild(sheet_);
}

MenuOvers::~MenuOvers() {
    // An older overlay that dies after a newer one was made must not clear the newer one's entry.
    if (latest == this) latest = nullptr;
}

int MenuOvers::menuOnShow() {
    if (!latest || !latest->stage() || latest->isDisposed()) return 0;
    // One hidden ancestor is enough to count the menu as not showing.
    for (const eng::DisplayObject* o = latest; o; o = o->parent())
        if (!o->visible()) return 0;
    return latest->actualMenuID();
}

void MenuOvers::showMenu(int menuID) {
    tryHideMenu();
    if (menuID < 1 || menuID > LAST_MENU) {
        eng::debugOut("UNDEFINED showMenu ID - " + std::to_string(menuID));
        return;
    }
    releaseSlot(menuID);
    eng::Ref<MenuBase> menu = MenuFactory::make(menuID);
    if (!menu) {
        eng::debugOut("menu " + std::to_string(menuID) + " is not part of this build");
        return;
    }
    slots_[menuID] = menu;
    actualMenu_ = menu;
    actualID_ = menuID;
    fitSheet();
    sheet_->setVisible(true);
    addChild(menu);
    menu->showMenu();
}

void MenuOvers::tryHideMenu() {
    if (!actualMenu_) return;
    // Cleared first: a hideMenu that asks for another menu finds the layer empty.
    eng::Ref<MenuBase> menu = std::move(actualMenu_);
    actualMenu_.reset();
    actualID_ = 0;
    sheet_->setVisible(false);
    menu->hideMenu();
    // hideMenu may already have taken the menu off the layer, so the parent is checked first.
    if (menu->parent() == this) removeChild(menu);
}

void MenuOvers::connect() {
    // The cast gives null for an empty slot, so nothing happens then; a hidden main menu is still
    // told.
    if (auto* main = dynamic_cast<ConnectListener*>(slots_[MAIN_MENU].get())) main->connected();
}

void MenuOvers::shopUpdate() {
    if (auto* shop = dynamic_cast<ShopUpdatable*>(slots_[SHOP].get())) shop->shopUpdate();
}

void MenuOvers::destroy() {
    tryHideMenu();
    for (int id = 1; id <= LAST_MENU; ++id) releaseSlot(id);
}

eng::Ref<MenuBase> MenuOvers::menuAt(int menuID) const {
    if (menuID < 1 || menuID > LAST_MENU) return nullptr;
    return slots_[menuID];
}

void MenuOvers::dispose() {
    destroy();
    eng::Container::dispose();
}

void MenuOvers::releaseSlot(int menuID) {
    // The slot is emptied before destroy() runs, so a nested call cannot release the same menu
    // twice.
    eng::Ref<MenuBase> old = std::move(slots_[menuID]);
    slots_[menuID].reset();
    if (!old) return;
    if (old == actualMenu_) {
        actualMenu_.reset();
        actualID_ = 0;
        sheet_->setVisible(false);
    }
    old->destroy();
    // Safe inside the old menu's own handler: the dispatcher keeps it alive.
    old->removeFromParent(true);
}

void MenuOvers::fitSheet() {
    eng::Stage* s = stage();
    double w = s ? s->stageWidth() : Config::DESIGN_W, h = s ? s->stageHeight() : Config::DESIGN_H;
    // The stage's corner in the layer's own coordinates: for an unscaled layer moved 50 to the
    // right it is -50, so the sheet still starts at the stage's left edge.
    eng::Point origin = s ? globalToLocal({0, 0}) : eng::Point{0, 0};
    sheet_->setPosition(origin.x, origin.y);
    sheet_->setSize(w, h);
}
