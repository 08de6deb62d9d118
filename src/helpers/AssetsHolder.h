#pragma once
// The running game's texture cache: filled from the game atlases each time a
// game has loaded them, emptied when they are released, so no field ever
// holds a texture of a released atlas.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/display/Texture.h"

class AssetsHolder {
public:
    AssetsHolder() = delete;

    using Tex = eng::Ref<eng::Texture>;
    using Txs = std::vector<Tex>;

    static inline Tex menuRectBgTx;
    static inline Txs menuBtnPinkTxs;       // up, down
    static inline Txs menuVolumeSliderTxs;  // background, fill, thumb
    static inline Txs shopItemBgTxs;        // up, down
    static inline Txs bonusPtsTxs;          // by points-item kind 0, 1, 2
    static inline Txs bonusTxs;             // by power-up id 0..17
    static inline Txs enm_block_1_Txs;
    static inline Txs enm_block_2_Txs;
    static inline Txs enm_mirror_Txs;
    static inline Txs enm_rebuild_Txs;
    static inline Txs enm_bomb_1_Txs;
    static inline Txs enm_bomb_2_Txs;

    // Fills every field from the default asset set. A missing name leaves
    // its slot null; nothing is raised.
    static void initAssets();
    // Forgets every texture (the game atlases are going away).
    static void clear();
    static bool filled() { return filled_; }

    // "enemiesSheet/e_<kind>_<four-digit frame>", frames 1..count.
    static Txs enemyFrames(int kind, int count);

private:
    static inline bool filled_ = false;
};
