// A level's two files (layout, then settings, split at the first NUL byte),
// read by the level store and the power-up schedules as a level start does.
#include <cstring>

#include "Config.h"
#include "FuzzSupport.h"
#include "helpers/BonusHelper.h"
#include "helpers/LevelsHolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const std::string all = fuzz::text(data, size);
    const std::size_t cut = all.find('\0');
    const std::string layout = all.substr(0, cut);
    const std::string settings = cut == std::string::npos ? std::string() : all.substr(cut + 1);
    auto source = [&](const std::string& name) -> std::optional<std::string> {
        return name == "Lvl1" ? layout : settings;
    };
    if (LevelsHolder::setLevels(source, 1)) {
        const pugi::xml_document& s = LevelsHolder::getLevelSettings(0);
        (void)BonusHelper::readRandomPowerUps(s);
        (void)BonusHelper::readPointsBonuses(s);
        BonusHelper::loadSchedules(s);
        Config::resetLevelVars(1);
        for (int i = 0; i < 3; ++i) {
            (void)BonusHelper::tryGetSetBonus();
            (void)BonusHelper::tryGetTimedBonus();
        }
    }
    LevelsHolder::clear();
    return 0;
}
