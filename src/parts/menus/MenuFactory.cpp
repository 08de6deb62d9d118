// One line per kind of menu. A kind whose class is not part of the build
// yet has no maker: the overlay then shows nothing for it.
#include "parts/menus/MenuFactory.h"

#include <array>

#include "parts/menus/MenuOvers.h"

namespace {

using Maker = MenuFactory::Maker;

std::array<Maker, MenuOvers::LAST_MENU + 1> builtIn() {
    std::array<Maker, MenuOvers::LAST_MENU + 1> m{};
    return m;
}

std::array<Maker, MenuOvers::LAST_MENU + 1>& makers() {
    static std::array<Maker, MenuOvers::LAST_MENU + 1> m = builtIn();
    return m;
}

bool inRange(int id) { return id >= 1 && id <= MenuOvers::LAST_MENU; }

}  // namespace

eng::Ref<MenuBase> MenuFactory::make(int menuID) {
    if (!inRange(menuID) || !makers()[menuID]) return nullptr;
    return makers()[menuID]();
}

void MenuFactory::setMaker(int menuID, Maker maker) {
    if (!inRange(menuID)) return;
    makers()[menuID] = maker ? std::move(maker) : builtIn()[menuID];
}

void MenuFactory::restoreDefaults() { makers() = builtIn(); }
