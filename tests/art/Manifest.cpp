/*
 * Lists, group by group, the atlas pages and the texture names that belong to them. Single names
 * are written out, while numbered runs are stored as a base with a range and become full names
 * only when passed through the expansion function. Each group is a constant table built once and
 * handed out by reference. The tables do no checking of their own: they are data to be compared
 * with what the atlases hold.
 */
#include "Manifest.h"

#include <cstdio>

namespace manifest {

// Makes the names in rising order: base "mainSheet/bonusIco_", first 0, last 14, digits 2 gives 15
// names, from "mainSheet/bonusIco_00" to "mainSheet/bonusIco_14".
std::vector<std::string> expand(const NumberedSet& s) {
    std::vector<std::string> out;
    // Both ends are included, so first equal to last gives one name and last below first gives
    // none.
    for (int i = s.first; i <= s.last; ++i) {
        // Sixteen bytes hold every 32-bit int with its sign and terminator, and snprintf cuts off
        // a wider padding rather than writing past the end.
        char buf[16];
        // The star takes the width from s.digits. It is a minimum, not a limit: width 4 turns 7
        // into "0007", while width 2 leaves 123 whole.
        std::snprintf(buf, sizeof buf, "%0*d", s.digits, i);
        // Zero digits means no padding, so "menuSt/itmIco_" runs from 1 to 12 as "menuSt/itmIco_1"
        // up to "menuSt/itmIco_12".
        out.push_back(std::string(s.base) + (s.digits ? buf : std::to_string(i)));
    }
    return out;
}

// The tables stand as written: a line per group of names.
// clang-format off
const Group& common() {
    // A local static is built on the first call and lives until the program ends, so callers may
    // keep the reference. The page names repeat those in the table of artfiles::loadGroup, in the
    // same order; a page added only here would not be loaded there.
    static const Group g{
        "common",
        {"common", "common-hd"},
        {"Background", "White_Brust", "buttons/btnBgUp", "buttons/btnBgDn", "shop/gems/gemShop_gemBar@4x",
         "shopBallanceBg", "shop/gems/gemShop_gemBar_plus@4x", "ShopBgBm", "menuSt/shopOverTop", "menuSt/shopOverBtm",
         "menuSt/shopContinueBtnUp", "menuSt/shopContinueBtnDn", "shop/gems/gemShop_title@4x",
         "shop/gems/gemShop_item_02teacup@4x", "shop/gems/gemShop_item_03tub@4x", "shop/gems/gemShop_item_04crate@4x",
         "shop/gems/gemShop_item_05handCart@4x", "shop/gems/gemShop_item_06largeChest@4x",
         "shop/gems/gemShop_item_07hugeChest@4x", "shop/gems/gemShop_item_08mineCart@4x",
         "shop/gems/gemShop_item_02teacup_price@4x", "shop/gems/gemShop_item_03tub_price@4x",
         "shop/gems/gemShop_item_04crate_price@4x", "shop/gems/gemShop_item_05handCart_price@4x",
         "shop/gems/gemShop_item_06largeChest_price@4x", "shop/gems/gemShop_item_07hugeChest_price@4x",
         "shop/gems/gemShop_item_08mineCart_price@4x", "NMX_Background_Box", "titles/Congratulations", "mainAliens",
         "sharers/Box", "sharers/round", "sharers/Twitter", "sharers/Facebook", "sharers/Email", "sharers/SMS",
         // the play-time dialogs' panels draw from the page of their button faces
         "menuSt/MenuSmallBgRect", "menuSt/btnBgContinueUp", "menuSt/btnBgContinueDn", "menuSt/volumeSliderBg",
         "menuSt/volumeSliderFill", "menuSt/volumeSliderThumb", "result/levelComplete_header@4x",
         "result/levelComplete_star@4x", "result/levelComplete_gems@4x", "result/levelComplete_button_retry@4x",
         "result/levelComplete_button_next@4x",
         // the HUD's top buttons and gauges go out with the burst behind them
         "mainSheet/pauseBtn_up", "mainSheet/pauseBtn_dn", "mainSheet/gameShopBtn_up", "mainSheet/gameShopBtn_dn",
         "mainSheet/shotMtrBgFill"},
        {{"mainSheet/shotMtrIco_", 1, 4, 0}},
        {}};
    return g;
}

// The map's decorations draw on this group: "anims/ship/" and "anims/aliens/red", listed at the
// end, also appear as item types in the map reader's tests, spelled the same way.
const Group& menu() {
    // The fields are filled by position. The empty braces after the single names stand for "no
    // numbered sets" and must stay, or the animation list would land in the wrong field; common()
    // has its empty list last instead.
    static const Group g{
        "menu",
        {"menu0", "menu1", "menu_background"},
        {"MainMenuBg", "mainTitle", "Gift_Button3", "LvlSelectBg", "howTo", "part1", "part2", "part3", "part4", "part5",
         "part6", "Level", "locked level", "paddleNormal", "buttons/x", "login/Box_B", "levelComplete_star@4x",
         "login/Box_A", "Nimbrax_Logo", "login/Login_Text", "login/Login_Button", "login/Referred_by_a_Friend__Text",
         "login/Gem", "login/Thank_You", "login/Register_Button", "referrer/Box copy",
         "referrer/Referred_by_a_Friend_Text", "referrer/Male_Avatar_Circle copy",
         "referrer/Female_Avatar_Circle copy", "referrer/Submit_Button copy", "referrer/Skip_Button copy", "Box",
         "titles/Registration_Text", "cup", "Ruby_Set", "qvr/Chest_of_Gems", "arrow", "lvl_select/lvlThumb_1",
         "lvl_select/lvlThumb_2", "lvl_select/lvlThumb_3", "lvl_select/lvlThumb_lock",
         "lvl_select/lvlSelectStar_active", "lvl_select/lvlSelectStar_inactive"},
        {},
        {{"anims/star", 8, 8},
         {"anims/ship/", 12, 12},
         {"anims/aliens/green/alien1", 6, 6},
         {"anims/aliens/purple", 6, 6},
         {"anims/aliens/red", 6, 6},
         {"anims/rocket1/", 4, 4},
         {"anims/rocket2/", 4, 4}}};
    return g;
}

// The enemy runs differ in length: sets 1, 2, 4 and 6 end at 0032, set 3 at 0030 and set 5 at
// 0024, which makes 182 names. Copying one line's range to another would therefore add names or
// lose some.
const Group& game() {
    // Some entries share their beginnings: "enemiesSheet/e_1_ex" in the last list starts with the
    // numbered base "enemiesSheet/e_1_", so a search by that base through artfiles::withPrefix
    // also returns any names with the longer beginning. The underscore ending
    // "mainSheet/bonusIco_" is what keeps "mainSheet/bonusIcoPts_3" out of a search for it.
    static const Group g{
        "game",
        {"game0", "game1", "game2", "game-hd0", "game_background1", "game_background2"},
        {"mainSheet/ball_normal", "mainSheet/paddleNormal", "mainSheet/paddleDouble", "mainSheet/laserSide",
         "mainSheet/laserMiddle", "mainSheet/paddleMissileLauncherNormal", "mainSheet/paddleMissileLauncherGuided",
         "mainSheet/bottom_barrier", "mainSheet/bordersTop", "mainSheet/bordersBtm", "mainSheet/bordersMiddle",
         "mainSheet/padSlider", "mainSheet/guiLifeIco", "mainSheet/guiScoreBarBg", "mainSheet/guiScoreBarFill",
         "mainSheet/guiScoreBarStar", "m1_bg", "m2_bg", "m3_bg", "m4_bg", "m5_bg",
         "bgSts/1_planet", "bgSts/2_planet", "bgSts/3_planet", "bgSts/4_planet", "bgSts/1_over", "bgSts/2_over",
         "bgSts/3_over", "bgSts/4_over", "Gem", "mainSheet/guidedMissileCross", "menuSt/shopItemBgUp",
         "menuSt/shopItemBgDn", "shop/shop_itemPrice_bar@4x", "shop/shop_itemPrice_gem@4x",
         "shop/shop_itemPrice_socialPoint@4x"},
        {{"mainSheet/bonusIco_", 0, 14, 2},
         {"mainSheet/bonusIcoPts_", 3, 5, 0},
         {"menuSt/itmIco_", 1, 12, 0},
         {"menuSt/itmTitle_", 1, 12, 0},
         {"enemiesSheet/e_1_", 1, 32, 4},
         {"enemiesSheet/e_2_", 1, 32, 4},
         {"enemiesSheet/e_3_", 1, 30, 4},
         {"enemiesSheet/e_4_", 1, 32, 4},
         {"enemiesSheet/e_5_", 1, 24, 4},
         {"enemiesSheet/e_6_", 1, 32, 4},
         {"countDownSt/countdown_", 1, 12, 0}},
        {{"fireball/newFireBall", 10, 0},
         {"mainSheet/block_norm1", 1, 0},
         {"mainSheet/block_norm2", 1, 0},
         {"mainSheet/block_norm3", 1, 0},
         {"mainSheet/block_double_1", 2, 0},
         {"mainSheet/block_double_2", 2, 0},
         {"mainSheet/block_ice", 8, 0},
         {"mainSheet/block_phoenix", 8, 0},
         {"mainSheet/block_exploding", 8, 0},
         {"mainSheet/block_solid", 1, 0},
         {"aliens/laser/alienShooterIdle", 10, 0},
         {"aliens/laser/alienShooterShake", 5, 0},
         {"aliens/laser/alienShooterShot", 6, 0},
         {"aliens/fire/alienShooter02", 10, 0},
         {"aliens/fire/attack/alienShooter02attack", 8, 0},
         {"aliens/brain/drbrain", 12, 0},
         {"mainSheet/bombClip", 4, 0},
         {"laser/newLaser", 5, 0},
         {"laser/hit/newLaserHit", 7, 0},
         {"mainSheet/rocketNormal", 4, 0},
         {"mainSheet/explosionMissile", 14, 0},
         {"mainSheet/bombExplosion", 12, 0},
         {"mainSheet/explosionPaddle", 15, 0},
         {"enemiesSheet/e_1_ex", 10, 0},
         {"enemiesSheet/e_2_ex", 10, 0},
         {"enemiesSheet/e_3_ex", 10, 0},
         {"enemiesSheet/e_4_ex", 10, 0},
         {"enemiesSheet/e_5_ex", 10, 0},
         {"enemiesSheet/e_6_ex", 10, 0}}};
    return g;
}

// clang-format on

}  // namespace manifest
