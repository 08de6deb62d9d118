#pragma once
// The background: the theme's picture with its slowly turning planet and its
// overlay, scaled to cover the stage, and the field's side frames.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "parts/game/GameLayers.h"

class GBg : public GBgLayer {
public:
    static constexpr double BG_W = 768, BG_H = 1024;
    static constexpr double TURN = 0.00002;  // radians per ms of running play

    struct Theme {
        const char* planet;  // null: no planet and no overlay
        double planetX, planetY, pivotX, pivotY;
        const char* overlay;
        double overlayX, overlayY;
    };
    static int themeOf(std::uint32_t level);
    static const Theme& themeTable(int theme);
    // Covers the stage: the larger of the two ratios, at least 1.
    static double coverScale(double stageW, double stageH);

    GBg();
    void setBg() override;
    void bgUpdate() override;

    int theme() const { return theme_; }
    const eng::Ref<eng::Image>& planet() const { return planet_; }
    const eng::Ref<eng::Image>& overlay() const { return overlay_; }
    const eng::Ref<eng::Container>& art() const { return art_; }

private:
    eng::Ref<eng::Container> art_;
    eng::Ref<eng::Image> picture_, planet_, overlay_;
    int theme_ = 0;
};
