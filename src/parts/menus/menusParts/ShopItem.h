#pragma once
// One offer of the power-up shop: a 204 x 173 tile whose background button
// alone takes taps, with the offer's icon, title and its two prices (gems
// and social points). A tap pays (gems first), takes effect at once in the
// level being played, saves or asks the portal, then raises "UseBonus" and
// "ShopUpdate" so that the running game and the shop catch up.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "engine/ui/Button.h"
#include "vo/PowerUp.h"

class ShopItem : public eng::Container {
public:
    static constexpr int COUNT = 12;
    static constexpr double TILE_W = 204, TILE_H = 173;
    // By itemID: the power-up each offer gives and its price in social points.
    using P = PowerUp;
    static constexpr std::array<PowerUp, COUNT> POWER_IDS{
        P::ExtraLife, P::Fireball, P::Laser,   P::DoubleLaser,   P::DoubleLaser, P::DoubleLaser,
        P::MultiBall, P::SlowBall, P::Missile, P::GuidedMissile, P::WidePaddle,  P::Barrier};
    // What an offer adds to its stock (lives or shots), where it has one.
    static constexpr std::array<std::int32_t, COUNT> AMOUNTS{1, 0, 10, 10, 25, 45, 0, 0, 10, 10, 0, 0};
    static constexpr std::array<std::uint32_t, COUNT> COSTS{15, 1, 1, 2, 3, 4, 3, 5, 5, 6, 6, 8};
    // The wide paddle bought here outlasts any level: 0.7 x the largest int32.
    static constexpr std::int32_t SHOP_ENLARGE_TIME = 1503238552;

    explicit ShopItem(int itemID);

    int itemID() const { return itemID_; }
    std::int32_t powerID() const { return powerUpId(POWER_IDS[itemID_]); }
    std::uint32_t cost() const { return COSTS[itemID_]; }
    std::uint32_t gemPrice() const;

    // Enables the offer unless the current game state rules it out.
    void checkBtn();
    // Enabled: takes taps, opaque; disabled: no taps, alpha 0.3.
    void enableBtn(bool doEnable);
    bool isEnabled() const { return enabled_; }

    // The rules by themselves, for any offer (tests, the shop).
    static bool offerDisabled(int itemID);
    // The shop's own effect of buying offer itemID (before "UseBonus").
    static void applyEffect(int itemID);
    // "gems", "sp", or none when neither balance covers the offer.
    static std::optional<std::string> paymentFor(int itemID);

    // What a tap on the tile does.
    void purchase();

    const eng::Ref<eng::Button>& button() const { return bg_; }
    const std::string& gemPriceText() const { return gemTxt_->text(); }
    const std::string& costText() const { return spTxt_->text(); }

private:
    eng::Ref<eng::TextField> priceText(double x, double y, const std::string& text);
    void givePowerUp();

    int itemID_;
    bool enabled_ = true;
    eng::Ref<eng::Button> bg_;
    eng::Ref<eng::TextField> gemTxt_, spTxt_;
    eng::Subscription tapSub_;
};
