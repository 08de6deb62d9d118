/*
 * Gives a bonus item its picture and pop-in and moves it down the field. The picture waits for
 * "addedToStage" and is set once per drop: relaunch() marks it due, setLook() clears the mark. The
 * one image and one tween made in the constructor serve every drop.
 */
#include "parts/game/bonuses/BonusItem.h"

#include "Config.h"
#include "engine/animation/Juggler.h"
#include "helpers/AssetsHolder.h"

namespace {

// The texture of a list entry, or null for an index outside it.
eng::Ref<eng::Texture> entry(const AssetsHolder::Txs& list, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

BonusItem::BonusItem(std::int32_t value)
    : bnsID(value),
      // Its picture and pop-in made with it, so that its first fall takes no heap.
      look_(eng::make<eng::Image>(nullptr)),
      popIn_(eng::make<eng::Tween>(nullptr, POP_IN_S, "easeOutBack")) {
    setTouchable(false);
    reserveChildren(1);  // its picture
    addedSub_ = on("addedToStage", [this] {
        if (lookDue_) setLook();
    });
}

void BonusItem::relaunch(std::int32_t value) {
    bnsID = value;
    bns_rad = 20;
    lookDue_ = true;
    setScale(1);
    if (look_) look_->removeFromParent();
}

void BonusItem::setLook() {
    lookDue_ = false;
    bns_rad = 22;
    eng::Ref<eng::Texture> tx;
    double corner = -25, size = 1;
    if (isPoints()) {
        // The item value carries the list index: 1002 takes entry 2 of the points pictures, while
        // 116 takes entry 16 of the power-ups, drawn at 1.5 times its size.
        tx = entry(AssetsHolder::bonusPtsTxs, bnsID - 1000);
        corner = -20;
    } else {
        const std::int32_t id = bnsID - 100;
        tx = entry(AssetsHolder::bonusTxs, id);
        if (id == 16) size = 1.5;
        if (id == 17) size = 2;
    }
    // Without a texture the item has no child to draw, yet it still pops in, falls and can be
    // caught.
    if (tx) {
        look_->setTexture(tx);
        look_->readjustSize();
        look_->setPosition(corner, corner);
        look_->setScale(size);
        addChild(look_);
    }
    setScale(0);
    popIn_->reset(ref(), POP_IN_S, "easeOutBack");
    popIn_->scaleTo(1);
    eng::Juggler::main().add(popIn_);
}

void BonusItem::moveItem() { setY(y() + SPEED * Config::fDf); }

void BonusItem::destroyItem() {
    // Left on the clock, the pop-in would go on scaling an item already off the field.
    if (popIn_) eng::Juggler::main().remove(popIn_.get());
    removeFromParent();
}
