/*
 * Builds the picture of a falling item only once it reaches the stage. The constructor merely
 * subscribes to the stage event; setLook then picks a texture from the item value and starts the
 * pop-in tween. Falling is not automatic: the owning layer calls moveItem for every step.
 */
#include "parts/game/bonuses/BonusItem.h"

#include "Config.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "helpers/AssetsHolder.h"

namespace {

// The texture of a list entry, or null for an index outside it.
eng::Ref<eng::Texture> entry(const AssetsHolder::Txs& list, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

BonusItem::BonusItem(std::int32_t value) : bnsID(value) {
    setTouchable(false);
    addedSub_ = on("addedToStage", [this] { setLook(); });
}

void BonusItem::setLook() {
    // With the subscription dropped, entering the stage a second time adds no second picture.
    addedSub_.reset();
    bns_rad = 22;
    eng::Ref<eng::Texture> tx;
    double corner = -25, size = 1;
    if (isPoints()) {
        tx = entry(AssetsHolder::bonusPtsTxs, bnsID - 1000);
        corner = -20;
    } else {
        // Value 116 gives id 16, whose picture is drawn at 1.5 times the size.
        const std::int32_t id = bnsID - 100;
        tx = entry(AssetsHolder::bonusTxs, id);
        if (id == 16) size = 1.5;
        if (id == 17) size = 2;
    }
    if (tx) {
        auto img = eng::make<eng::Image>(tx);
        img->setPosition(corner, corner);
        img->setScale(size);
        addChild(img);
    }
    setScale(0);
    eng::Juggler::main().tween(ref(), POP_IN_S, "easeOutBack")->scaleTo(1);
}

void BonusItem::moveItem() { setY(y() + SPEED * Config::fDf); }

void BonusItem::destroyItem() { removeFromParent(true); }
