#pragma once
// One level slot of the map description.
#include <cstdint>

struct MapSlotVO {
    std::uint32_t id = 0;  // the level number shown on the slot
    double x = 0;
    double y = 0;
};
