#pragma once
// The gem shop: a full-screen overlay over the level map, the result box or
// the power-up shop, with the seven gem packs (Item tiles, three to a row),
// the balance bar and a back button that takes the overlay away. A tap on a
// tile buys its pack through the phone's store (GemPurchase). It takes every
// touch on the stage below it, so nothing of its host reacts while it is up.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "display/Currency.h"
#include "engine/display/Container.h"
#include "engine/display/TapTarget.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"
#include "events/ButtonNames.h"
#include "parts/menus/GemPurchase.h"
#include "vo/GemShopVO.h"

class GemShop : public eng::Container {
public:
    static constexpr std::size_t PACKS = 7;
    // The tile pictures, index for index with the packs and the store products.
    static constexpr std::array<const char*, PACKS> ITEMS{
        "gemShop_item_02teacup",     "gemShop_item_03tub",       "gemShop_item_04crate",   "gemShop_item_05handCart",
        "gemShop_item_06largeChest", "gemShop_item_07hugeChest", "gemShop_item_08mineCart"};
    // The grid within the 768 x 1152 design field.
    static constexpr double GRID_X = 39, GRID_Y = 237, COL_PITCH = 243, ROW_PITCH = 260;
    static constexpr int COLUMNS = 3;
    static constexpr const char* BACK_NAME = btn::GemShopBack;

    // One pack's tile; a touch ending anywhere on it (price tag included)
    // raises PURCHASE on the tile, not bubbling.
    class Item : public eng::Container, public eng::TapTarget {
    public:
        static constexpr const char* PURCHASE = "onPurchaseItem";
        static constexpr double TILE_W = 204, TILE_H = 173;

        explicit Item(std::uint32_t id);

        std::uint32_t id() const { return id_; }
        const GemShopVO& vo() const;
        double price() const { return vo().price; }
        double totalRewards() const { return vo().total; }
        const char* productId() const;

        std::string tapName() const override { return name(); }

    private:
        void onTouch(eng::TouchEvent& e);

        std::uint32_t id_;
        eng::Subscription touchSub_;
    };

    // `refreshHost` brings the host's own balance up to date: it runs when
    // gems are credited and when the overlay closes.
    explicit GemShop(std::function<void()> refreshHost = {});
    ~GemShop() override;

    // Any point of the stage: what the overlay does not use, it swallows.
    eng::DisplayObject* hitTest(eng::Point local) override;

    const eng::Ref<Item>& item(std::size_t index) const { return items_[index]; }
    const eng::Ref<Currency>& currency() const { return currency_; }
    const eng::Ref<eng::Button>& backButton() const { return back_; }
    // The purchase under way or last made; null before the first.
    const eng::Ref<GemPurchase>& purchase() const { return purchase_; }

    // What the back button does: the tiles stop listening and the overlay
    // leaves its host and is disposed.
    void close();

private:
    void addBackground(double w, double h);
    void addTiles(double w, double h);
    void addBands(double w, double h);
    void addBackButton(double w, double h);
    void startPurchase(std::uint32_t pack);

    std::array<eng::Ref<Item>, PACKS> items_{};
    std::array<eng::Subscription, PACKS> itemSubs_{};
    eng::Ref<Currency> currency_;
    eng::Ref<eng::Button> back_;
    eng::Subscription backSub_, touchSub_;
    eng::Ref<GemPurchase> purchase_;
    std::function<void()> refreshHost_;
};
