// One line per kind of menu.
#include "parts/menus/MenuFactory.h"

#include <array>

#include "parts/menus/CountdownOver.h"
#include "parts/menus/MenuGameOver.h"
#include "parts/menus/MenuHowTo.h"
#include "parts/menus/MenuLevelSelect.h"
#include "parts/menus/MenuMain.h"
#include "parts/menus/MenuOvers.h"
#include "parts/menus/MenuPause.h"
#include "parts/menus/MenuShop.h"
#include "parts/menus/ResultBox.h"
#include "states/PrizeLinks.h"

namespace {

using Maker = MenuFactory::Maker;

// Gives menus built without arguments one common function type; ResultBox needs an argument, so it
// has its own lambda in the table.
template <class M>
Maker maker() {
    return [] { return eng::Ref<MenuBase>(eng::make<M>()); };
}

std::array<Maker, MenuOvers::LAST_MENU + 1> builtIn() {
    // Slots are indexed by menu number, so slot 0 stays empty.
    std::array<Maker, MenuOvers::LAST_MENU + 1> m{};
    m[MenuOvers::MAIN_MENU] = maker<MenuMain>();
    m[MenuOvers::LEVEL_SELECT] = maker<MenuLevelSelect>();
    // PrizeLinks::resultBox() runs each time a box is made, not when the table is filled.
    m[MenuOvers::RESULT_BOX] = [] { return eng::Ref<MenuBase>(eng::make<ResultBox>(PrizeLinks::resultBox())); };
    m[MenuOvers::PAUSE] = maker<MenuPause>();
    m[MenuOvers::GAME_OVER] = maker<MenuGameOver>();
    m[MenuOvers::SHOP] = maker<MenuShop>();
    m[MenuOvers::COUNTDOWN] = maker<CountdownOver>();
    m[MenuOvers::HOW_TO_PLAY] = maker<MenuHowTo>();
    return m;
}

std::array<Maker, MenuOvers::LAST_MENU + 1>& makers() {
    // Filled on the first call, so the table does not depend on the order in which static objects
    // are initialised.
    static std::array<Maker, MenuOvers::LAST_MENU + 1> m = builtIn();
    return m;
}

bool inRange(int id) { return id >= 1 && id <= MenuOvers::LAST_MENU; }

}  // namespace

eng::Ref<MenuBase> MenuFactory::make(int menuID) {
    // The range test has to come first, as it guards the array index after it.
    if (!inRange(menuID) || !makers()[menuID]) return nullptr;
    return makers()[menuID]();
}

void MenuFactory::setMaker(int menuID, Maker maker) {
    if (!inRange(menuID)) return;
    // The built-in maker comes from a fresh table, so replacements in the other slots stay.
    makers()[menuID] = maker ? std::move(maker) : builtIn()[menuID];
}

void MenuFactory::restoreDefaults() { makers() = builtIn(); }
