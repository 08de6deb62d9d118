#pragma once
// The map description "xml/map.xml": the level slots and the decorations the
// level map draws. Read once at start-up into Config.MAP_SLOTS / MAP_ITEMS.
#include <string>
#include <string_view>
#include <vector>

#include "vo/MapItemVO.h"
#include "vo/MapSlotVO.h"

struct MapDescription {
    std::vector<MapSlotVO> slots;
    std::vector<MapItemVO> items;
    // Set when the text is not an XML document; the lists are then empty.
    std::string error;

    bool ok() const { return error.empty(); }
};

class MapReader {
public:
    MapReader() = delete;

    // Every `level` below a `levels` child of the root and every `item` below
    // an `items` child, in document order. An element with an unreadable
    // number is skipped with an error line, so one typo loses one slot.
    static MapDescription parse(std::string_view xml);
};
