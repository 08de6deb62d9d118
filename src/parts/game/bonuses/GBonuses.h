#pragma once
// The falling-items layer: hides the level's random power-ups and points
// items in the blocks at each level start, builds the level's schedules,
// turns releases into falling items and applies what the paddle catches.
#include <cstdint>
#include <vector>

#include "engine/core/Value.h"
#include "parts/game/GameLayers.h"
#include "parts/game/bonuses/BonusItem.h"
#include "vo/PowerUp.h"

class GBonuses : public GBonusesLayer {
public:
    static constexpr std::int32_t POWER_UP = kPowerUpItemBase, POINTS = 1000;
    static constexpr int GEM_HINT = 4;

    GBonuses();

    // After the blocks' reset and Config::resetLevelVars (lvlScoreTotal at 0).
    void resetPt() override;
    // From Config::bnsTempID at (bnsTempX, bnsTempY).
    void createBonus() override;
    // Returns 4 when a gem item was caught this frame, else 0.
    int uPt(double paddleX) override;
    bool endCheck() override { return items_.empty(); }
    eng::Value describe() const override;

    const std::vector<eng::Ref<BonusItem>>& items() const { return items_; }
    // Items kept for the next drops.
    std::size_t spares() const { return spare_.size(); }

    // What a caught power-up does in this layer (stocks, lives, gems, slow
    // ball, wide paddle, sound); the running game does the rest on "UseBonus".
    static void applyPowerUp(std::int32_t id);
    // Points of a caught points item of kind 0-2; 0 otherwise.
    static double pointsOf(std::int32_t kind);
    // What a placed points item adds to the level's reference total.
    static double referenceOf(std::int32_t kind);
    // Index of the candidate a draw r in [0, 1) picks among n (halves up).
    static std::size_t pickIndex(double r, std::size_t n);

private:
    void placeRandomPowerUps();
    void placePointsItems();
    void catchItem(const BonusItem& item);

    eng::Ref<eng::Container> drawn_;
    std::vector<eng::Ref<BonusItem>> items_;
    std::vector<eng::Ref<BonusItem>> spare_;  // finished ones, to fall again
};
