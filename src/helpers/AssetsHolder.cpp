/*
 * Fills and empties the static texture lists, building the atlas names and looking each one up
 * through Assets. initAssets replaces the content of each list, so it can run again without
 * doubling entries, and clear drops the references. Position in a list carries meaning, so the
 * order of names and loops here must be kept.
 */
#include "helpers/AssetsHolder.h"

#include <cstdio>
#include <string>

#include "am/Assets.h"

namespace {

AssetsHolder::Txs byNames(std::initializer_list<const char*> names) {
    AssetsHolder::Txs out;
    for (const char* n : names) out.push_back(Assets::getTexture(n));
    return out;
}

}  // namespace

AssetsHolder::Txs AssetsHolder::enemyFrames(int kind, int count) {
    Txs out;
    out.reserve(count);
    char name[64];
    // Frame numbers start at 1 but list positions at 0: enemyFrames(3, 30) puts
    // "enemiesSheet/e_3_0001" at index 0 and "enemiesSheet/e_3_0030" at index 29.
    for (int f = 1; f <= count; ++f) {
        std::snprintf(name, sizeof name, "enemiesSheet/e_%d_%04d", kind, f);
        out.push_back(Assets::getTexture(name));
    }
    return out;
}

void AssetsHolder::initAssets() {
    menuRectBgTx = Assets::getTexture("menuSt/MenuSmallBgRect");
    menuBtnPinkTxs = byNames({"menuSt/btnBgContinueUp", "menuSt/btnBgContinueDn"});
    menuVolumeSliderTxs = byNames({"menuSt/volumeSliderBg", "menuSt/volumeSliderFill", "menuSt/volumeSliderThumb"});
    shopItemBgTxs = byNames({"menuSt/shopItemBgUp", "menuSt/shopItemBgDn"});
    bonusPtsTxs = byNames({"mainSheet/bonusIcoPts_3", "mainSheet/bonusIcoPts_4", "mainSheet/bonusIcoPts_5"});

    // This list is appended to rather than assigned, so old entries must go first.
    bonusTxs.clear();
    char name[48];
    for (int i = 0; i <= 14; ++i) {
        std::snprintf(name, sizeof name, "mainSheet/bonusIco_%02d", i);
        bonusTxs.push_back(Assets::getTexture(name));
    }
    Tex gem = Assets::getTexture("Gem");
    // The three gem ids share one texture. They bring the list to 18 entries, so a power-up id is
    // also its index.
    for (int i = 15; i <= 17; ++i) bonusTxs.push_back(gem);

    enm_block_1_Txs = enemyFrames(1, 32);
    enm_block_2_Txs = enemyFrames(2, 32);
    enm_mirror_Txs = enemyFrames(3, 30);
    enm_rebuild_Txs = enemyFrames(4, 32);
    enm_bomb_1_Txs = enemyFrames(5, 24);
    enm_bomb_2_Txs = enemyFrames(6, 32);
    filled_ = true;
}

void AssetsHolder::clear() {
    menuRectBgTx.reset();
    // A new list field must be added here as well, or it would keep its textures after the others
    // are released.
    for (Txs* list : {&menuBtnPinkTxs, &menuVolumeSliderTxs, &shopItemBgTxs, &bonusPtsTxs, &bonusTxs, &enm_block_1_Txs,
                      &enm_block_2_Txs, &enm_mirror_Txs, &enm_rebuild_Txs, &enm_bomb_1_Txs, &enm_bomb_2_Txs}) {
        list->clear();
    }
    filled_ = false;
}
