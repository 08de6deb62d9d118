#pragma once
// The compiled-in resources that go into the asset registry with the common
// group: the three bitmap fonts (a page image "<name>.png" and a glyph
// description "<name>.xml" each) and the twelve sound effects, all under
// their own names. The music loop is made directly by the sound manager.
#include <array>

class EmbeddedAssets {
public:
    EmbeddedAssets() = delete;

    static constexpr std::array<const char*, 3> BITMAP_FONTS = {"font_btn", "gameGuiFont", "shopNumFont"};
    static constexpr std::array<const char*, 12> SOUNDS = {
        "Snd_ballFall",  "Snd_blckE",         "Snd_bonus",     "Snd_buttonConfirm", "Snd_enCrash",  "Snd_gameOver",
        "Snd_laserShot", "Snd_levelComplete", "Snd_LifeBonus", "Snd_plHit",         "Snd_PlrCrash", "Snd_wallHit"};
    static constexpr const char* SND_LOOP = "SND_LOOP";
};
