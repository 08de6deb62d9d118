#pragma once
// The screen that announces a weekly prize. Shown for the first time
// (history off) it marks the prize shown, credits a gem prize and saves,
// and its one button waits for that save; shown again from the prize-entry
// popup (history on) it only shows. The button enters Home.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "display/Currency.h"
#include "display/PrizeLayout.h"
#include "engine/app/State.h"
#include "engine/display/Image.h"
#include "engine/net/ImageLoader.h"
#include "parts/menus/MenuBtnBase.h"
#include "vo/PrizeVO.h"

class Prize : public eng::State {
public:
    static constexpr const char* BUTTON_LABEL = "AWESOME!\nI'M A WINNER!";
    static constexpr const char* LOAD_FAILED = "error while loading prize";
    static constexpr double BURST_DY = 50, CUP_DY = 50, PICTURE_DY = 40, CUP_SCALE = 1.5;

    explicit Prize(PrizeVO prize, bool history = false);
    ~Prize() override;
    void destroy() override;
    std::string stateName() const override { return "Prize"; }

    // What a "gems" prize's text credits: a whole decimal number that fits
    // the balance type, else nothing.
    static std::optional<std::uint32_t> gemsOf(const std::string& text);

    const PrizeVO& prize() const { return prize_; }
    bool history() const { return history_; }
    const eng::Ref<MenuBtnBase>& button() const { return button_; }
    // The cup of a gem prize or the prize's picture once it has arrived.
    const eng::Ref<eng::Image>& picture() const { return picture_; }
    const eng::Ref<Currency>& currency() const { return currency_; }
    const PrizeLayout& layout() const { return layout_; }
    bool pictureLoading() const { return pictureLoad_.pending(); }

private:
    void addLines(double y);
    void showPicture();
    void loadPicture();
    void markShown();
    void onPicture(eng::Ref<eng::Texture> texture);
    void leave();

    PrizeVO prize_;
    bool history_;
    PrizeLayout layout_;
    eng::Ref<MenuBtnBase> button_;
    eng::Ref<eng::Image> picture_;
    eng::Ref<Currency> currency_;
    eng::ImageLoad pictureLoad_;
    eng::Subscription buttonSub_;
    // Completions that may come after the screen is gone hold this weakly.
};
