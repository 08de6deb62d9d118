/*
 * Builds one tile of the shop and carries out its purchase. The id fixed in the constructor
 * indexes the tables of power-ups, amounts and costs. A tap runs purchase(): paymentFor() picks
 * the balance, that balance is lowered, and give() applies the effect and raises the two events.
 * With gems the offer is given before User::purchase is called; with social points it waits for
 * the callback. The stocks and balances live in User and Config, shared by the tiles, and
 * offerDisabled() reads them back when checkBtn() is called.
 */
#include "parts/menus/menusParts/ShopItem.h"

#include "Config.h"
#include "Constantes.h"
#include "User.h"
#include "display/Popup.h"
#include "engine/app/Timers.h"
#include "events/ButtonNames.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "helpers/AssetsHolder.h"
#include "logger/Log.h"
#include "parts/game/balls/GBall.h"
#include "parts/menus/MenuLinks.h"

namespace {

constexpr double PRICE_SIZE = 25, COMPLETED_MS = 500;

// The cache's texture, or the same picture by name while no game has filled it.
eng::Ref<eng::Texture> cached(const AssetsHolder::Txs& txs, std::size_t i, const char* name) {
    // A vector that is too short and a slot holding null both fall through to the lookup by name.
    if (i < txs.size() && txs[i]) return txs[i];
    return menulinks::texture(name);
}

eng::Ref<eng::Image> picture(eng::Container& tile, const std::string& name) {
    auto img = eng::make<eng::Image>(menulinks::texture(name));
    img->setTouchable(false);  // the background button alone takes taps
    tile.addChild(img);
    return img;
}

// ballsVec holds weak references, so balls already destroyed may still have an entry; they are
// skipped rather than counted.
std::size_t ballsInPlay() {
    std::size_t n = 0;
    for (const auto& b : Config::ballsVec)
        if (!b.expired()) ++n;
    return n;
}

// Asks the front entry alone: an expired front gives false, whatever the later balls are.
bool firstBallIsFireball() {
    if (Config::ballsVec.empty()) return false;
    auto ball = Config::ballsVec.front().lock();
    return ball && ball->isFireball();
}

// Applies the offer and tells the running game and the shop. `from` is the
// tile when it is still shown, else the events go to the app's stage.
void give(int itemID, const eng::DisplayObject* from) {
    ShopItem::applyEffect(itemID);
    // Set before UseBonus is raised, so that a handler of that event finds the power-up in place.
    // ShopUpdate comes last, when the stocks have already changed.
    Config::tempUseBonus = powerUpId(ShopItem::POWER_IDS[itemID]);
    events::raiseGame(from, gameevt::UseBonus);
    events::raiseButton(from, btn::ShopUpdate);
}

// Takes the answer of User::purchase, where no error means success. An error stays up as a
// message; the success message is taken down after 500 ms by its own ticket.
void showOutcome(const std::optional<std::string>& error) {
    Popup& popup = Popup::getInstance();
    if (error) {
        popup.show(*error, false);
        return;
    }
    const Popup::Ticket t = popup.show("Purchase Completed", true);
    eng::Timers::main().setTimeout(COMPLETED_MS, [t] {
        // existing() rather than getInstance(): the popup may be gone when the timer fires, and
        // then there is nothing to hide.
        if (Popup* p = Popup::existing()) p->hide(t);
    });
}

}  // namespace

// The tables are indexed by itemID_ without a check, so an id outside 0 to 11 becomes 0 here,
// before anything reads them.
ShopItem::ShopItem(int itemID) : itemID_(itemID < 0 || itemID >= COUNT ? 0 : itemID) {
    if (itemID_ != itemID) logger::error("ShopItem : no offer " + std::to_string(itemID) + "; showing offer 0");
    bg_ = eng::make<eng::Button>(cached(AssetsHolder::shopItemBgTxs, 0, "menuSt/shopItemBgUp"), "",
                                 cached(AssetsHolder::shopItemBgTxs, 1, "menuSt/shopItemBgDn"));
    bg_->setName("shopItem" + std::to_string(itemID_ + 1));
    addChild(bg_);
    tapSub_ = bg_->on("triggered", [this] { purchase(); });

    // Picture names count from 1 while ids count from 0: offer 0 shows itmIco_1 and offer 11 shows
    // itmIco_12.
    const std::string n = std::to_string(itemID_ + 1);
    auto icon = picture(*this, "menuSt/itmIco_" + n);
    icon->setPosition((TILE_W - icon->width()) / 2, 30);
    auto title = picture(*this, "menuSt/itmTitle_" + n);
    title->setPosition((TILE_W - title->width()) / 2, TILE_H - title->height() - 12);

    auto bar = picture(*this, "shop/shop_itemPrice_bar@4x");
    const double barW = bar->width(), barH = bar->height();
    // Centres the bar on the tile's top edge, half of it above the tile. With a bar 160 wide, x is
    // (204 - 160) / 2 = 22, the gem icon goes to 30 and the social point icon, half a bar further,
    // to 110.
    bar->setPosition((TILE_W - barW) / 2, -barH / 2);
    const double half = barW / 2, iconX = bar->x() + 8;
    auto gem = picture(*this, "shop/shop_itemPrice_gem@4x");
    gem->setPosition(iconX, bar->y() + (barH - gem->height()) / 2);
    auto sp = picture(*this, "shop/shop_itemPrice_socialPoint@4x");
    sp->setPosition(iconX + half, bar->y() + (barH - sp->height()) / 2);
    gemTxt_ = priceText(gem->x() + gem->width() + 4, bar->y(), std::to_string(gemPrice()));
    spTxt_ = priceText(sp->x() + sp->width() + 4, bar->y(), std::to_string(cost()));
}

eng::Ref<eng::TextField> ShopItem::priceText(double x, double y, const std::string& text) {
    auto t = eng::make<eng::TextField>(60, 40, text, Constantes::MAINFRAME_FONT, PRICE_SIZE, 0xFFFFFF);
    t->setHAlign(eng::HAlign::Left);
    t->setAutoScale(true);
    t->setTouchable(false);
    t->setPosition(x, y);
    addChild(t);
    return t;
}

// paymentFor() compares the gem balance with this same product, so the two must change together:
// purchase() subtracts this amount on the strength of that test.
std::uint32_t ShopItem::gemPrice() const { return cost() * Constantes::GEMS_FACTOR; }

// itemID must be within 0 to 11. Offers sharing a power-up are ruled out together: offers 3, 4 and
// 5 all fill shotDouble, so buying one disables the three until those shots are used up.
bool ShopItem::offerDisabled(int itemID) {
    switch (POWER_IDS[itemID]) {
        case PowerUp::Fireball: return ballsInPlay() > 0 && firstBallIsFireball();
        case PowerUp::Laser: return User::shotSingle > 0;
        case PowerUp::DoubleLaser: return User::shotDouble > 0;
        case PowerUp::MultiBall: return ballsInPlay() > 1;
        // applyEffect() sets 0.5, which is below 1, so the offer stays disabled until the value is
        // back at 1 or more.
        case PowerUp::SlowBall: return Config::spdSlowVal < 1;
        case PowerUp::WidePaddle: return Config::paddleWidth > Config::INIT_PADDLE_W;
        case PowerUp::Barrier: return Config::barrierEnabled;
        case PowerUp::Missile: return User::shotMissile > 0;
        case PowerUp::GuidedMissile: return User::shotMisGuided > 0;
        default: return false;  // the extra life is always on sale
    }
}

void ShopItem::applyEffect(int itemID) {
    // The shop's amounts are its own: not capped by the pick-up limits.
    const std::int32_t amount = AMOUNTS[itemID];
    switch (POWER_IDS[itemID]) {
        case PowerUp::ExtraLife: Config::lives += amount; break;
        case PowerUp::Laser: User::shotSingle += amount; break;
        case PowerUp::DoubleLaser: User::shotDouble += amount; break;
        case PowerUp::SlowBall: Config::spdSlowVal = 0.5; break;
        case PowerUp::Missile: User::shotMissile += amount; break;
        case PowerUp::GuidedMissile: User::shotMisGuided += amount; break;
        case PowerUp::WidePaddle: Config::paddleEnlargeTime = SHOP_ENLARGE_TIME; break;
        default: break;  // fireball, multi-ball, barrier: the running game does it on "UseBonus"
    }
}

std::optional<std::string> ShopItem::paymentFor(int itemID) {
    const std::uint32_t cost = COSTS[itemID];
    // A balance equal to the price is enough, and gems win when both would do. Offer 5 costs 4
    // points: with too few gems, 4 social points give "sp" and 3 give nothing.
    if (User::gems >= cost * Constantes::GEMS_FACTOR) return std::string("gems");
    if (User::socialPoints >= cost) return std::string("sp");
    return std::nullopt;
}

void ShopItem::checkBtn() { enableBtn(!offerDisabled(itemID_)); }

void ShopItem::enableBtn(bool doEnable) {
    enabled_ = doEnable;
    setTouchable(doEnable);
    setAlpha(doEnable ? 1 : 0.3);
}

void ShopItem::givePowerUp() { give(itemID_, this); }

void ShopItem::purchase() {
    menulinks::playClickSnd();
    const auto pay = paymentFor(itemID_);
    if (!pay) {
        Popup::getInstance().show("Not enough money", false);
        return;
    }
    Popup& popup = Popup::getInstance();
    // The ticket is kept so that the callback can take down this message before it shows the
    // outcome.
    const Popup::Ticket purchasing = popup.show("Purchasing...", true);
    if (*pay == "gems") {
        User::gems -= gemPrice();
        // Given before the save, so that what is stored holds what was paid for.
        givePowerUp();
        User::purchase("gems", gemPrice(), showOutcome);
        return;
    }
    // Lowered before the portal answers, so another tap in the meantime is judged against what is
    // left.
    User::socialPoints -= cost();
    // The answer may come after the tile is gone. The callback therefore holds a weak reference
    // and its own copy of the id, and the offer is still given without the tile.
    const eng::Weak<DisplayObject> self = weakRef();
    const int id = itemID_;
    // The portal takes the points: the offer is given only once it has.
    User::purchase("sp", cost(), [self, id, purchasing](const std::optional<std::string>& error) {
        if (Popup* p = Popup::existing()) p->hide(purchasing);
        if (!error) {
            auto item = self.lock();
            give(id, item && !item->isDisposed() ? item.get() : nullptr);
            User::save(nullptr, false);  // the stocks bought survive a kill
        }
        showOutcome(error);
    });
}
