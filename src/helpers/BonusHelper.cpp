/*
 * Turns a level's XML lists into schedules and hands out the power-ups that come due.
 * loadSchedules() fills the two Config lists; the tryGet methods then compare their entries with
 * the play counters in Config and remove what they release. readList() does the parsing for every
 * list and takeFirstDue() the release for both schedules. The random and points lists are only
 * returned to the caller.
 */
#include "helpers/BonusHelper.h"

#include <string>

#include "Config.h"
#include "engine/core/Log.h"
#include "helpers/XmlRead.h"

namespace {

// Prints the id as the file has it, so text that is no number still shows; a missing id prints as
// nothing.
void skipped(const char* list, const pugi::xml_node& entry, const char* why) {
    eng::debugOut(std::string("Skipped ") + list + " entry (" + why + "): id " + entry.attribute("id").value());
}

// Walks the entries of one list, handing (id, second attribute) of the sound ones to add.
template <class Add>
void readList(const pugi::xml_document& settings, const char* list, const char* entryName, const char* second,
              bool (*validId)(std::int32_t), Add add) {
    // An absent list gives no entries rather than an error, because pugixml answers with null
    // nodes.
    for (pugi::xml_node entry : settings.document_element().child(list).children(entryName)) {
        auto id = xmlread::intAttr(entry, "id");
        auto value = xmlread::intAttr(entry, second);
        if (!id || !value) {
            skipped(list, entry, "not a number");
            continue;
        }
        if (!validId(*id)) {
            skipped(list, entry, "unknown id");
            continue;
        }
        add(*id, *value);
    }
}

// Takes out the first entry that is due and returns its item value; entries
// with an unknown id that come due are dropped on the way.
template <class Entry, class Due>
std::int32_t takeFirstDue(std::vector<Entry>& list, Due due, const char* name) {
    // i moves on only past entries that are not due, since erasing shifts the next entry into the
    // same slot.
    for (std::size_t i = 0; i < list.size();) {
        if (!due(list[i])) {
            ++i;
            continue;
        }
        std::int32_t id = list[i].bonusID;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (BonusHelper::isPowerUpId(id)) return BonusHelper::POWER_UP_BASE + id;
        eng::debugOut(std::string("Skipped ") + name + " power-up with unknown id " + std::to_string(id));
    }
    // Zero can't be mistaken for a power-up: id 0 returns POWER_UP_BASE itself.
    return 0;
}

}  // namespace

// Every id with a picture; 9 and 12 to 14 fall and are caught without effect.
bool BonusHelper::isPowerUpId(std::int32_t id) { return id >= 0 && id <= 17; }

bool BonusHelper::isPointsId(std::int32_t id) { return id >= 0 && id <= 2; }

// The count must match exactly: an entry for block 12 is due only while blocksDestroyed is 12. Two
// entries for 12 take two calls.
std::int32_t BonusHelper::tryGetSetBonus() {
    return takeFirstDue(
        Config::setBonuses, [](const SetBonusObj& e) { return e.bonusBlock == Config::blocksDestroyed; }, "set");
}

// An entry stays due once its second has come. With times 10 and 20 at second 25, the first call
// releases whichever is listed first, the next call the other.
std::int32_t BonusHelper::tryGetTimedBonus() {
    return takeFirstDue(
        Config::timedBonuses, [](const TimedBonusObj& e) { return e.bonusTime <= Config::lvlSec; }, "timed");
}

std::vector<SetBonusObj> BonusHelper::readSetBonuses(const pugi::xml_document& settings) {
    std::vector<SetBonusObj> out;
    readList(settings, "setPowerUps", "powerup", "block", isPowerUpId,
             [&](std::int32_t id, std::int32_t block) { out.emplace_back(id, block); });
    return out;
}

std::vector<TimedBonusObj> BonusHelper::readTimedBonuses(const pugi::xml_document& settings) {
    std::vector<TimedBonusObj> out;
    readList(settings, "timedPowerUps", "powerup", "time", isPowerUpId,
             [&](std::int32_t id, std::int32_t time) { out.emplace_back(id, time); });
    return out;
}

std::vector<BonusHelper::Amount> BonusHelper::readRandomPowerUps(const pugi::xml_document& settings) {
    std::vector<Amount> out;
    readList(settings, "randomPowerUps", "powerup", "amt", isPowerUpId,
             [&](std::int32_t id, std::int32_t amt) { out.push_back({id, amt}); });
    return out;
}

std::vector<BonusHelper::Amount> BonusHelper::readPointsBonuses(const pugi::xml_document& settings) {
    std::vector<Amount> out;
    readList(settings, "pointsBonuses", "pointsBonus", "amt", isPointsId,
             [&](std::int32_t id, std::int32_t amt) { out.push_back({id, amt}); });
    return out;
}

// The assignments also drop whatever was still pending in either list.
void BonusHelper::loadSchedules(const pugi::xml_document& settings) {
    Config::setBonuses = readSetBonuses(settings);
    Config::timedBonuses = readTimedBonuses(settings);
}
