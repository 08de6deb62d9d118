/*
 * Holds the gem packs, smallest first; moving one needs the same move in IN_APP_ITEMS: entry 3,
 * with 10000 gems, pairs with the id ending nmx_10000_gems.
 */
#include "Constantes.h"

const std::array<GemShopVO, 7> Constantes::GEMS_SHOP_VO{
    GemShopVO("cup", "Tea Cup\nOf Gems", 0.99, 1000, 0),
    GemShopVO("tub", "Tub\nOf Gems", 1.99, 2000, 200),
    GemShopVO("crate", "Crate\nOf Gems", 4.99, 5000, 500),
    GemShopVO("handcart", "Hand Cart\nOf Gems", 9.99, 10000, 1000),
    GemShopVO("wagon", "Little Wagon\nOf Gems", 19.99, 20000, 3000),
    GemShopVO("chest", "Chest\nOf Gems", 29.99, 30000, 6000),
    GemShopVO("treasure", "Huge Treasure\nChest Of Gems", 49.99, 50000, 12500),
};
