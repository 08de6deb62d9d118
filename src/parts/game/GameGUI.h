#pragma once
// The in-game HUD: score with the star bar, lives, level, the four
// ammunition gauges and counters, the shop and pause buttons and the slider
// under the paddle. It changes no game state: the running game and the game
// controller call its refresh operations.
#include <array>
#include <cstdint>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "engine/ui/Button.h"
#include "parts/game/GameLayers.h"
#include "parts/game/guiParts/ShotsMeter.h"

class GameGUI : public GameGUILayer {
public:
    static constexpr double SLDR_WH = 50;
    static constexpr double BOB_STEP = 0.03, BOB_AMPLITUDE = 5;
    static constexpr double FLY_IN_S = 1.5;
    static constexpr double BURST_TURN = 0.1 * 3.14159265358979323846 / 180;  // per display frame
    static constexpr std::array<double, 3> STAR_AT{36, 85, 133};
    // The gauges stand between the level text and the shop button (and its
    // burst), all four clear of both.
    static constexpr double METER_PITCH = 54, METER_X = 356;

    // The star bar for a score against the level's reference total: the
    // fill's horizontal scale (0 to 1) and the stars shown (0 to 3). A total
    // of 0 (or anything not a positive number) gives no fill and no star.
    struct StarBar {
        double fill;
        int stars;
    };
    static StarBar starBar(double score, double total);
    // Writes the fixed reference of levels 1 to 16 into Config::lvlScoreTotal.
    static void applyFixedReference(std::uint32_t level);

    GameGUI();
    ~GameGUI() override;

    void updateTopGuiComplete() override;
    void updateTopGuiScore() override;
    void updateTopGuiLives() override;
    void updateTopGuiLevel();
    void updateShotsIcos() override;
    void updateLaserCount() override;
    void updateSlider(double paddleX) override;
    void playShopBtnAnim() override;
    // Only with the MULTIPLAYER setting on.
    void updateChallengerData(const std::string& text) override;
    const eng::TextField* challengerText() const { return challenger_.get(); }
    void dispose() override;

    // For tests and the driver.
    const ShotsMeter& meter(int i) const { return *meters_[static_cast<std::size_t>(i)]; }
    const eng::TextField& scoreText() const { return *score_; }
    const eng::TextField& livesText() const { return *lives_; }
    const eng::TextField& levelText() const { return *level_; }
    const eng::TextField& counterText(int i) const { return *counters_[static_cast<std::size_t>(i)]; }
    const eng::Image& scoreFill() const { return *barFill_; }
    bool starShown(int i) const { return stars_[static_cast<std::size_t>(i)]->visible(); }
    const eng::Button& shopButton() const { return *shopBtn_; }
    const eng::Image& slider() const { return *slider_; }
    bool flyingIn() const { return flyIn_; }
    double bobAngle() const { return bobAngle_; }
    const eng::Ref<eng::Image>& burst() const { return burst_; }

private:
    void setCount(eng::TextField& field, const char* label, std::int64_t n);
    void buildFrames();
    void buildTop();
    void buildCounters();
    void buildButtons();
    eng::Ref<eng::Image> addImage(const char* name, double x, double y);
    eng::Ref<eng::TextField> addText(double x, double y, double w, double h, const char* font, double size,
                                     eng::HAlign align);
    eng::Ref<eng::Button> addButton(const char* up, const char* down, const char* eventName, eng::Subscription& sub);
    void endFlyIn();

    std::array<eng::Ref<ShotsMeter>, 4> meters_;
    std::array<eng::Ref<eng::TextField>, 4> counters_;
    std::string countText_;
    std::array<eng::Ref<eng::Image>, 3> stars_;
    eng::Ref<eng::TextField> score_, lives_, level_, challenger_;
    eng::Ref<eng::Image> barBg_, barFill_, slider_, burst_;
    eng::Ref<eng::Button> pauseBtn_, shopBtn_;
    eng::Subscription pauseSub_, shopSub_, burstSub_;
    double shopRestX_ = 0, shopRestY_ = 0, barFillW_ = 0;
    double bobAngle_ = 0;
    bool flyIn_ = false;
};
