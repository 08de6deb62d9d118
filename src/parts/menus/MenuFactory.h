#pragma once
// Makes the overlay's menus by number. Each kind of menu has one line in
// MenuFactory.cpp; a number without a maker gives null. Tests (and
// stand-ins) may put their own maker in place of a kind.
#include <functional>

#include "engine/core/Ref.h"
#include "parts/menus/MenuBase.h"

class MenuFactory {
public:
    using Maker = std::function<eng::Ref<MenuBase>()>;

    static eng::Ref<MenuBase> make(int menuID);
    // Replaces the maker of a kind; an empty maker restores the built-in one.
    static void setMaker(int menuID, Maker maker);
    static void restoreDefaults();
};
