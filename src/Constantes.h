#pragma once
// Fixed texts and numbers shared by the screens: the font, the rewards and
// the store's gem packs (IN_APP_ITEMS and GEMS_SHOP_VO index for index).
#include <array>
#include <cstdint>

#include "vo/GemShopVO.h"

class Constantes {
public:
    Constantes() = delete;

    static constexpr const char* MAINFRAME_FONT = "MainFrame";
    static constexpr std::uint32_t GEMS_FACTOR = 10;
    static constexpr std::uint32_t BONUS_CODE_REWARD = 150;
    static constexpr std::uint32_t REGISTER_REWARD = 150;
    static constexpr std::array<const char*, 7> IN_APP_ITEMS{
        "com.brenholt.Nimbrax.nmx_1000_gems",  "com.brenholt.Nimbrax.nmx_2000_gems",
        "com.brenholt.Nimbrax.nmx_5000_gems",  "com.brenholt.Nimbrax.nmx_10000_gems",
        "com.brenholt.Nimbrax.nmx_20000_gems", "com.brenholt.Nimbrax.nmx_30000_gems",
        "com.brenholt.Nimbrax.nmx_50000_gems"};
    static const std::array<GemShopVO, 7> GEMS_SHOP_VO;
};

class Colors {
public:
    Colors() = delete;

    static constexpr std::uint32_t PINK = 0xDF71D8;
};
