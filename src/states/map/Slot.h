#pragma once
// One level slot of the map: the "Level" picture with its number, or, once
// locked, "locked level" without a number and deaf to taps.
#include <cstdint>

#include "engine/ui/Button.h"
#include "vo/MapSlotVO.h"

class Slot : public eng::Button {
public:
    explicit Slot(const MapSlotVO& vo);

    // The level number of the slot's map entry.
    std::uint32_t id() const { return vo_.id; }
    const MapSlotVO& vo() const { return vo_; }

    void lock();
    bool isLocked() const { return locked_; }

private:
    MapSlotVO vo_;
    bool locked_ = false;
};
