/*
 * Lays out the power-up shop and keeps its balance bar and offers in step with the player's gems.
 * setMenu works out the row positions, then adds children from back to front: background, offers,
 * bands, balance bar, back button. The gem shop opened from the balance bar reports back through a
 * weakly held callback that ends in shopUpdate, which showMenu runs too.
 */
#include "parts/menus/MenuShop.h"

#include <algorithm>

#include "Config.h"
#include "engine/display/Image.h"
#include "events/ButtonNames.h"
#include "events/Dispatch.h"
#include "parts/menus/GemShop.h"
#include "parts/menus/MenuLinks.h"

namespace {
constexpr double BACK_BOTTOM_GAP = 30;

eng::Ref<eng::Image> picture(const std::string& name) {
    auto img = eng::make<eng::Image>(menulinks::texture(name));
    img->setTouchable(false);
    return img;
}

// A texture that is not found counts as height 0, so the layout can still be computed.
double textureHeight(const std::string& name) {
    auto t = menulinks::texture(name);
    return t ? t->height() : 0;
}
}  // namespace

void MenuShop::openGemShop(eng::Container& host, std::function<void()> refreshHost) {
    host.addChild(eng::make<GemShop>(std::move(refreshHost)));
}

void MenuShop::openGemShop(eng::Container& host, const eng::Ref<Currency>& hostBar) {
    // The bar is held weakly: the callback neither keeps it alive nor touches it once it is gone.
    openGemShop(host, [bar = eng::Weak<Currency>(hostBar)] {
        if (auto b = bar.lock()) b->update();
    });
}

MenuShop::Rows MenuShop::rows(double padTop, double topBandH, double priceBarH, double backTop) {
    // The field's rows where they leave the price bars clear of the top band
    // and the last row clear of the back button; else the rows close up.
    const double top = std::max(padTop + GRID_Y, topBandH + priceBarH / 2 + ROOM_GAP);
    const double room = std::min(padTop + GRID_Y + (ROWS - 1) * ROW_PITCH + ShopItem::TILE_H, backTop - ROOM_GAP) - top;
    // With padTop 0, a top band of 120 and a price bar of 40, top is 146 instead of 138. If the
    // back button leaves room, the pitch becomes 715 / 3, about 238.3, and the last row still
    // starts at 861.
    const double pitch = std::min(ROW_PITCH, (room - ShopItem::TILE_H) / (ROWS - 1));
    return {top, pitch};
}

void MenuShop::setMenu() {
    addBackground();
    // The button does not exist yet, so its top is derived from the texture. This must stay the
    // same sum as in addBackButton, or the rows will keep clear of the wrong place.
    const double backTop = stageH() - textureHeight("menuSt/shopContinueBtnUp") - BACK_BOTTOM_GAP;
    const Rows r =
        rows(Config::padTop, textureHeight("menuSt/shopOverTop"), textureHeight("shop/shop_itemPrice_bar@4x"), backTop);
    for (int i = 0; i < ShopItem::COUNT; ++i) {
        auto item = eng::make<ShopItem>(i);
        // Offers fill row by row: number 7 lands in column 1, row 2.
        item->setPosition(Config::padLeft + GRID_X + (i % COLUMNS) * COL_PITCH, r.top + (i / COLUMNS) * r.pitch);
        addChild(item);
        items_[i] = item;
    }
    addBands();
    currency_ = eng::make<Currency>(true);
    addChild(currency_);
    currency_->position();
    gemShopSub_ = currency_->on(Currency::GEMS_SHOP, [this] {
        // The offers a purchase makes affordable light up with the balance.
        openGemShop(*this, [self = eng::Weak<eng::DisplayObject>(ref())] {
            auto shop = std::dynamic_pointer_cast<MenuShop>(self.lock());
            if (shop && !shop->isDisposed()) shop->shopUpdate();
        });
    });
    addBackButton();
}

void MenuShop::addBackground() {
    auto bg = picture("ShopBgBm");
    // The scale only ever enlarges: a stage height of 1152 gives 1.125, a height of 1024 or less
    // gives 1.
    if (bg->height() > 0) bg->setScale(std::max(1.0, stageH() / 1024));
    bg->setX((stageW() - bg->width()) / 2);
    addChild(bg);
}

void MenuShop::addBands() {
    auto top = picture("menuSt/shopOverTop");
    top->setX((stageW() - top->width()) / 2);
    addChild(top);
    auto btm = picture("menuSt/shopOverBtm");
    btm->setPosition((stageW() - btm->width()) / 2, stageH() - btm->height());
    addChild(btm);
}

void MenuShop::addBackButton() {
    back_ = eng::make<eng::Button>(menulinks::texture("menuSt/shopContinueBtnUp"), "",
                                   menulinks::texture("menuSt/shopContinueBtnDn"));
    back_->setName(btn::ShopGameBack);
    back_->setPosition((stageW() - back_->width()) / 2, stageH() - back_->height() - BACK_BOTTOM_GAP);
    backSub_ = back_->on("triggered", [this] {
        menulinks::playClickSnd();
        events::raiseButton(this, btn::ShopGameBack);
    });
    addChild(back_);
}

void MenuShop::showMenu() { shopUpdate(); }

void MenuShop::shopUpdate() {
    if (currency_) currency_->update();
    // The slots are null until setMenu has filled them, hence the check on each.
    for (auto& item : items_)
        if (item) item->checkBtn();
}

void MenuShop::destroy() {
    gemShopSub_.reset();
    if (currency_) currency_->destroy();
}
