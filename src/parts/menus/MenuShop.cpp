#include "parts/menus/MenuShop.h"

#include <algorithm>

#include "Config.h"
#include "engine/display/Image.h"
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
}  // namespace

void MenuShop::openGemShop(eng::Container& host, std::function<void()> refreshHost) {
    host.addChild(eng::make<GemShop>(std::move(refreshHost)));
}

void MenuShop::openGemShop(eng::Container& host, const eng::Ref<Currency>& hostBar) {
    openGemShop(host, [bar = eng::Weak<Currency>(hostBar)] {
        if (auto b = bar.lock()) b->update();
    });
}

void MenuShop::setMenu() {
    addBackground();
    for (int i = 0; i < ShopItem::COUNT; ++i) {
        auto item = eng::make<ShopItem>(i);
        item->setPosition(Config::padLeft + GRID_X + (i % COLUMNS) * COL_PITCH,
                          Config::padTop + GRID_Y + (i / COLUMNS) * ROW_PITCH);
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
    back_->setName("btnShopGameBack");
    back_->setPosition((stageW() - back_->width()) / 2, stageH() - back_->height() - BACK_BOTTOM_GAP);
    backSub_ = back_->on("triggered", [this] {
        menulinks::playClickSnd();
        events::raiseButton(this, "btnShopGameBack");
    });
    addChild(back_);
}

void MenuShop::showMenu() { shopUpdate(); }

void MenuShop::shopUpdate() {
    if (currency_) currency_->update();
    for (auto& item : items_)
        if (item) item->checkBtn();
}

void MenuShop::destroy() {
    gemShopSub_.reset();
    if (currency_) currency_->destroy();
}
