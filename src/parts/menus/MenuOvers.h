#pragma once
// The menu layer above the running game: at most one menu on show, chosen
// by number. Every showing builds a fresh menu from the current state; a
// hidden menu of another kind stays in its slot until its kind is shown
// again or the layer is destroyed. While a menu is up, a transparent sheet
// under it takes every touch, so nothing beneath (the HUD) can be pressed.
#include <array>

#include "engine/core/Ref.h"
#include "engine/display/Container.h"
#include "engine/display/Quad.h"
#include "engine/events/Subscription.h"
#include "parts/menus/MenuBase.h"

class MenuOvers : public eng::Container {
public:
    // The menu numbers the game controller asks for.
    static constexpr int MAIN_MENU = 1;
    static constexpr int LEVEL_SELECT = 2;
    static constexpr int RESULT_BOX = 3;
    static constexpr int PAUSE = 4;
    static constexpr int GAME_OVER = 5;
    static constexpr int SHOP = 6;
    static constexpr int COUNTDOWN = 7;
    static constexpr int HOW_TO_PLAY = 8;
    static constexpr int LAST_MENU = 8;

    MenuOvers();
    ~MenuOvers() override;

    // Hides the menu on show, then builds and shows menu menuID; a number
    // outside 1..8, or a kind not built into the game, leaves the layer
    // empty with a debug line.
    void showMenu(int menuID);
    // Takes the menu on show off the layer (kept in its slot); nothing when empty.
    void tryHideMenu();
    // The player has signed in: the main menu, when one was made, shows it.
    void connect();
    // Refreshes the power-up shop, when one was made.
    void shopUpdate();
    // Destroys every menu made (shown or hidden) and empties the slots.
    void destroy();

    // The menu on show, or null, and its number (0 for none).
    const eng::Ref<MenuBase>& actualMenu() const { return actualMenu_; }
    int actualMenuID() const { return actualID_; }
    // The last menu made of that kind, shown or hidden, or null.
    eng::Ref<MenuBase> menuAt(int menuID) const;
    // For the driver's `state`: the number of the menu on show on the stage
    // (the latest overlay made), 0 when none shows.
    static int menuOnShow();

    void dispose() override;

private:
    void releaseSlot(int menuID);
    void fitSheet();

    std::array<eng::Ref<MenuBase>, LAST_MENU + 1> slots_{};
    eng::Ref<MenuBase> actualMenu_;
    int actualID_ = 0;
    eng::Ref<eng::Quad> sheet_;
    eng::Subscription sheetSub_;
};

// A menu that the overlay's shopUpdate refreshes (the power-up shop).
class ShopUpdatable {
public:
    virtual ~ShopUpdatable() = default;
    virtual void shopUpdate() = 0;
};

// A menu that the overlay's connect tells of a sign-in (the main menu).
class ConnectListener {
public:
    virtual ~ConnectListener() = default;
    virtual void connected() = 0;
};
