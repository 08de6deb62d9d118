#pragma once
// The level's power-up schedules: set power-ups, released by the block that
// brings the destroyed-block count to their value, and timed power-ups, due
// from a second of play on. The pending entries live in Config.setBonuses and
// Config.timedBonuses; each is removed as it is released.
#include <cstdint>
#include <vector>

#include <pugixml.hpp>

#include "helpers/SetBonusObj.h"
#include "helpers/TimedBonusObj.h"
#include "vo/PowerUp.h"

class BonusHelper {
public:
    BonusHelper() = delete;

    // Item values: 100 + power-up id; points items 1000 + kind.
    static constexpr std::int32_t POWER_UP_BASE = kPowerUpItemBase;
    static constexpr std::int32_t POINTS_BASE = 1000;

    // 100 + the id of the first set entry due at Config.blocksDestroyed, removed; 0 when none.
    static std::int32_t tryGetSetBonus();
    // 100 + the id of the first timed entry due by Config.lvlSec, removed; 0 when none.
    static std::int32_t tryGetTimedBonus();

    // 0-8, 10, 11 and the gems 15-17.
    static bool isPowerUpId(std::int32_t id);
    // Points items 0, 1, 2.
    static bool isPointsId(std::int32_t id);

    struct Amount {
        std::int32_t id;
        std::int32_t amt;
    };
    // The entries of a settings document in file order; an entry with an id
    // outside its table, or without its numbers, is skipped with a debug line.
    static std::vector<SetBonusObj> readSetBonuses(const pugi::xml_document& settings);
    static std::vector<TimedBonusObj> readTimedBonuses(const pugi::xml_document& settings);
    static std::vector<Amount> readRandomPowerUps(const pugi::xml_document& settings);
    static std::vector<Amount> readPointsBonuses(const pugi::xml_document& settings);
    // Replaces both Config schedules with the level's fresh entries.
    static void loadSchedules(const pugi::xml_document& settings);
};
