#pragma once
// A falling item: a power-up (item value 100 + id) or a points item
// (1000 + kind). It falls at 0.2 px/ms; its picture is built as it enters the
// stage and it pops in from scale 0. The layer drops a finished item again
// as a new one (relaunch), its picture and pop-in kept.
#include <cstdint>

#include "engine/animation/Tween.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/events/Subscription.h"

class BonusItem : public eng::Container {
public:
    static constexpr double SPEED = 0.2;
    static constexpr double POP_IN_S = 0.6;

    explicit BonusItem(std::int32_t value);

    std::int32_t bnsID;
    // The catch margin: 20 until the picture is built, then 22.
    int bns_rad = 20;

    bool isPoints() const { return bnsID >= 1000; }
    void moveItem();
    // Off the field; it may fall again as another item.
    void destroyItem();
    // A finished item starts afresh as a new one of that value would.
    void relaunch(std::int32_t value);

private:
    void setLook();

    eng::Subscription addedSub_;
    eng::Ref<eng::Image> look_;
    eng::Ref<eng::Tween> popIn_;
    bool lookDue_ = true;  // its picture is built when it next enters the stage
};
