#pragma once
// Menu 6, over the paused game at every level start and from the HUD's shop
// button: twelve power-up offers (ShopItem) in a 3 x 4 grid, the balance bar
// with its plus button (the gem shop), and the back button
// ("btnShopGameBack", routed to the countdown).
#include <array>
#include <functional>

#include "display/Currency.h"
#include "engine/ui/Button.h"
#include "parts/menus/MenuBase.h"
#include "parts/menus/MenuOvers.h"
#include "parts/menus/menusParts/ShopItem.h"

class MenuShop : public MenuBase, public ShopUpdatable {
public:
    // The grid within the 768 x 1152 design field.
    static constexpr double GRID_X = 39, GRID_Y = 138, COL_PITCH = 243, ROW_PITCH = 241;
    static constexpr int COLUMNS = 3, ROWS = 4;
    static constexpr double ROOM_GAP = 6;
    struct Rows {
        double top, pitch;  // the first row's top, and the rows' pitch
    };
    static Rows rows(double padTop, double topBandH, double priceBarH, double backTop);

    void setMenu() override;
    void showMenu() override;
    void destroy() override;
    // The balance from User again, and every offer's enabling.
    void shopUpdate() override;

    const eng::Ref<ShopItem>& item(int itemID) const { return items_[itemID]; }
    const eng::Ref<Currency>& currency() const { return currency_; }

    // Opens a gem shop on top of host (the power-up shop, the result box,
    // the map); `refreshHost` shows the host the new balance.
    static void openGemShop(eng::Container& host, std::function<void()> refreshHost = {});
    // The same, refreshing the host's balance bar.
    static void openGemShop(eng::Container& host, const eng::Ref<Currency>& hostBar);

private:
    void addBackground();
    void addBands();
    void addBackButton();

    std::array<eng::Ref<ShopItem>, ShopItem::COUNT> items_{};
    eng::Ref<Currency> currency_;
    eng::Ref<eng::Button> back_;
    eng::Subscription backSub_, gemShopSub_;
};
