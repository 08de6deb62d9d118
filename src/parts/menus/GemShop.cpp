/*
 * Builds the overlay in its constructor and runs one purchase at a time from it. A touch released
 * on a tile becomes the tile's PURCHASE event, which startPurchase turns into a GemPurchase; once
 * the gems are credited, the balance bar and then the host are refreshed. close drops the
 * listeners, removes the overlay and refreshes the host. Background, tiles, bands and back button
 * are placed from the stage size read at construction, so a later change of size does not move
 * them.
 */
#include "parts/menus/GemShop.h"

#include <algorithm>
#include <cmath>

#include "Config.h"
#include "Constantes.h"
#include "engine/app/App.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"
#include "logger/Log.h"
#include "parts/menus/MenuLinks.h"

namespace {

// Below the balance bar (16 px down, 56 high), above the grid.
constexpr double TITLE_TOP = 84;
constexpr double BACK_BOTTOM_GAP = 30;
constexpr double FIELD_W = 768, FIELD_H = 1152;

eng::Ref<eng::Image> picture(const std::string& name, bool touchable = false) {
    auto img = eng::make<eng::Image>(menulinks::texture(name));
    img->setTouchable(touchable);
    return img;
}

// The stage's size now, or the design size before there is one.
void stageSize(double& w, double& h) {
    w = Config::DESIGN_W;
    h = Config::DESIGN_H;
    if (eng::App* app = eng::App::current()) {
        w = app->stage().stageWidth();
        h = app->stage().stageHeight();
    }
}

// The design field's corner, centred as the game's playfield is.
double fieldOffset(double stageSide, double fieldSide) { return std::floor((stageSide - fieldSide) / 2 + 0.5); }

}  // namespace

// Clamped before use, because the id indexes the pictures, the prices and the store products: 9
// becomes 6.
GemShop::Item::Item(std::uint32_t id) : id_(std::min<std::uint32_t>(id, PACKS - 1)) {
    setName("gemShopItem" + std::to_string(id_));
    const std::string base = std::string("shop/gems/") + ITEMS[id_];
    // Both pictures are made touchable, against the helper's default, so that touches on them
    // reach the tile's listener.
    addChild(picture(base + "@4x", true));
    auto price = picture(base + "_price@4x", true);
    // Centres the tag on the tile's bottom edge, with half of its height hanging below.
    price->setPosition((TILE_W - price->width()) / 2, TILE_H - price->height() / 2);
    addChild(price);
    touchSub_ = on<eng::TouchEvent>("touch", [this](eng::TouchEvent& e) { onTouch(e); });
}

const GemShopVO& GemShop::Item::vo() const { return Constantes::GEMS_SHOP_VO[id_]; }

const char* GemShop::Item::productId() const { return Constantes::IN_APP_ITEMS[id_]; }

void GemShop::Item::onTouch(eng::TouchEvent& e) {
    eng::Touch* t = e.getTouch(this, eng::TouchPhase::Ended);
    // A touch that was cancelled, or dragged off the tile before its release, buys nothing.
    if (!t || t->cancelled || !t->isOver(*this)) return;
    dispatchEventWith(PURCHASE);
}

GemShop::GemShop(std::function<void()> refreshHost) : refreshHost_(std::move(refreshHost)) {
    setName("GemShop");
    // Touches on the overlay end here: the host beneath never hears of them.
    touchSub_ = on<eng::TouchEvent>("touch", [](eng::TouchEvent& e) { e.stopPropagation(); });
    double w = 0, h = 0;
    stageSize(w, h);
    // Later children are drawn over earlier ones, so this order puts the bands over the tiles and
    // the back button on top of everything.
    addBackground(w, h);
    addTiles(w, h);
    addBands(w, h);
    currency_ = eng::make<Currency>(false);
    addChild(currency_);
    currency_->position();
    addBackButton(w, h);
}

GemShop::~GemShop() = default;

// Children are asked first; where none is hit the overlay answers for itself instead of returning
// null, which would let the touch through to the host.
eng::DisplayObject* GemShop::hitTest(eng::Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (eng::DisplayObject* hit = eng::Container::hitTest(local)) return hit;
    return this;
}

void GemShop::addBackground(double w, double h) {
    auto bg = picture("ShopBgBm");
    // Grows with the stage but never shrinks below its own size: a height of 1280 gives 1280 /
    // 1024 = 1.25, and 900 gives 1. The width is read after this, so the centring uses the scaled
    // picture.
    if (bg->height() > 0) bg->setScale(std::max(1.0, h / 1024));
    bg->setX((w - bg->width()) / 2);
    addChild(bg);
}

void GemShop::addTiles(double w, double h) {
    const double left = fieldOffset(w, FIELD_W), top = fieldOffset(h, FIELD_H);
    for (std::uint32_t i = 0; i < PACKS; ++i) {
        auto tile = eng::make<Item>(i);
        // The remainder picks the column and the quotient the row: pack 4 is in column 1, row 1,
        // at (39 + 243, 237 + 260) = (282, 497) from the field's corner. On a stage 800 wide that
        // corner is at x 16.
        tile->setPosition(left + GRID_X + (i % COLUMNS) * COL_PITCH, top + GRID_Y + (i / COLUMNS) * ROW_PITCH);
        itemSubs_[i] = tile->on(Item::PURCHASE, [this, i] { startPurchase(i); });
        addChild(tile);
        items_[i] = tile;
    }
}

void GemShop::addBands(double w, double h) {
    auto top = picture("menuSt/shopOverTop");
    top->setX((w - top->width()) / 2);
    addChild(top);
    auto title = picture("shop/gems/gemShop_title@4x");
    title->setPosition((w - title->width()) / 2, TITLE_TOP);
    addChild(title);
    auto btm = picture("menuSt/shopOverBtm");
    btm->setPosition((w - btm->width()) / 2, h - btm->height());
    addChild(btm);
}

void GemShop::addBackButton(double w, double h) {
    back_ = eng::make<eng::Button>(menulinks::texture("menuSt/shopContinueBtnUp"), "",
                                   menulinks::texture("menuSt/shopContinueBtnDn"));
    back_->setName(BACK_NAME);
    back_->setPosition((w - back_->width()) / 2, h - back_->height() - BACK_BOTTOM_GAP);
    backSub_ = back_->on("triggered", [this] {
        menulinks::playClickSnd();
        close();
    });
    addChild(back_);
}

void GemShop::startPurchase(std::uint32_t pack) {
    // The locked message covers the tiles while a purchase runs; a tap that
    // gets through anyway starts nothing.
    if (purchase_ && !purchase_->finished()) {
        logger::log("a purchase is already under way", this);
        return;
    }
    // The bar is held weakly and the host's function is copied below, so the credit callback never
    // reaches through this overlay.
    eng::Weak<Currency> bar = currency_;
    // The purchase may end after the overlay has gone: the host hears of it then.
    purchase_ = GemPurchase::start(pack, [bar, host = refreshHost_] {
        if (auto c = bar.lock()) c->update();
        if (host) host();
    });
}

void GemShop::close() {
    for (auto& s : itemSubs_) s.reset();
    backSub_.reset();
    if (currency_) currency_->destroy();
    touchSub_.reset();
    // Taken out first: the removal may drop the last hold on this overlay.
    auto host = std::move(refreshHost_);
    removeFromParent(true);
    if (host) host();
}
