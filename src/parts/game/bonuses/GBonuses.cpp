/*
 * Hides items in blocks at level start, then runs the ones that fall. resetPt() writes item values
 * into the bnsID of free blocks, and createBonus() turns the value in Config::bnsTempID into a
 * falling item. uPt() moves the items each frame and sorts them into caught, lost or still
 * falling. Finished items go from items_ to spare_, where createBonus() looks first.
 */
#include "parts/game/bonuses/GBonuses.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Config.h"
#include "User.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "helpers/BonusHelper.h"
#include "helpers/LevelsHolder.h"
#include "helpers/SoundManager.h"
#include "parts/game/blocks/GBlockBase.h"
#include "utils/Spares.h"
#include "vo/PowerUp.h"

namespace {

constexpr double CATCH_ABOVE = 21, CATCH_BELOW = 39;
constexpr std::size_t SET_ITEMS_ROOM = 16, MAX_ITEMS_AHEAD = 48;
constexpr std::int32_t FIREBALL_ITEM = itemValueOf(PowerUp::Fireball);

using Candidates = std::vector<eng::Ref<GBlockHit>>;

// The breakable blocks still carrying nothing, in list order.
Candidates freeBlocks(bool skipIce) {
    // Rebuilt from Config::hitBlocksVec on each call, so blocks filled by an earlier entry drop
    // out. Blocks that no longer exist are skipped.
    Candidates out;
    for (const auto& w : Config::hitBlocksVec) {
        auto block = w.lock();
        if (!block || block->bnsID != 0) continue;
        if (skipIce && block->blockID == GBlockBase::ICE) continue;
        out.push_back(std::move(block));
    }
    return out;
}

// Hides `amt` items of one value in drawn candidates, which it uses up; returns how many it placed.
std::int32_t place(Candidates& candidates, std::int32_t amt, std::int32_t value, const char* note, std::int32_t id) {
    // With 5 items wanted and 3 blocks free, the note logs a shortage of 2 and 3 are placed. The
    // cut also keeps the draws below from running on an empty list.
    if (amt > static_cast<std::int32_t>(candidates.size())) {
        eng::debugOut(std::string(note) + std::to_string(id) + " - " +
                      std::to_string(amt - static_cast<std::int32_t>(candidates.size())));
        amt = static_cast<std::int32_t>(candidates.size());
    }
    for (std::int32_t k = 0; k < amt; ++k) {
        const std::size_t at = GBonuses::pickIndex(eng::Random::game().next(), candidates.size());
        candidates[at]->bnsID = value;
        // A used block leaves the list, so a later draw cannot overwrite its item.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // A negative amount places nothing and counts as 0, so it cannot lower the score total.
    return std::max(amt, 0);
}

const pugi::xml_document& levelSettings() {
    // Levels count from 1 and the settings from 0.
    return LevelsHolder::getLevelSettings(static_cast<std::int32_t>(User::currentLevel) - 1);
}

void addCapped(std::int32_t& stock, std::int32_t amount, double limit) {
    // With a limit of 99, a stock of 95 plus 10 ends at 99.
    stock = std::min(stock + amount, static_cast<std::int32_t>(limit));
}

}  // namespace

GBonuses::GBonuses() : drawn_(eng::make<eng::Container>()) {
    setTouchable(false);
    addChild(drawn_);
}

std::size_t GBonuses::pickIndex(double r, std::size_t n) {
    if (n <= 1) return 0;
    // Rounding to the nearest index gives the first and last candidates half the share of the
    // others: with n = 5, index 0 takes r below 0.125 and index 1 takes 0.125 up to 0.375. An
    // empty list also yields 0, so callers must check for it before indexing.
    const auto at = static_cast<std::size_t>(std::floor(r * static_cast<double>(n - 1) + 0.5));
    return std::min(at, n - 1);
}

double GBonuses::pointsOf(std::int32_t kind) {
    switch (kind) {
        case 0: return 300;
        case 1: return 400;
        case 2: return 500;
        default: return 0;
    }
}

double GBonuses::referenceOf(std::int32_t kind) {
    switch (kind) {
        case 0: return 250;
        case 1: return 330;
        case 2: return 400;
        default: return 0;
    }
}

void GBonuses::resetPt() {
    // Items leave the layer here before removeChildren() below disposes what is still on it;
    // otherwise the spares would be disposed too.
    for (const auto& item : items_) {
        item->destroyItem();
        spare_.push_back(item);
    }
    items_.clear();
    drawn_->removeChildren(0, -1, true);
    const pugi::xml_document& settings = levelSettings();
    BonusHelper::loadSchedules(settings);
    // Power-ups choose their blocks first, and the points items share what is left.
    placeRandomPowerUps();
    placePointsItems();
    // Room for every item the level hides, and the set ones besides: the
    // lists items pass through never grow in play.
    std::size_t hidden = SET_ITEMS_ROOM;
    for (const auto& w : Config::hitBlocksVec)
        if (auto block = w.lock(); block && block->bnsID != 0) ++hidden;
    items_.reserve(hidden);
    spare_.reserve(hidden);
    drawn_->reserveChildren(hidden);
    // Made ahead as a new item starts (relaunch gives it its value), drawing nothing.
    const std::size_t ahead = std::min(hidden - SET_ITEMS_ROOM, MAX_ITEMS_AHEAD);
    stockSpares(spare_, ahead, [] { return eng::make<BonusItem>(0); });
}

void GBonuses::placeRandomPowerUps() {
    // Unknown ids were skipped with a debug line as the settings were read.
    for (const auto& e : BonusHelper::readRandomPowerUps(levelSettings())) {
        Candidates candidates = freeBlocks(e.id == powerUpId(PowerUp::Fireball));  // an ice block cannot hold one
        place(candidates, e.amt, POWER_UP + e.id, "NOTE: Not enough free boxes for bonuses! - ", e.id);
    }
}

void GBonuses::placePointsItems() {
    Candidates candidates = freeBlocks(false);
    for (const auto& e : BonusHelper::readPointsBonuses(levelSettings())) {
        const std::int32_t placed =
            place(candidates, e.amt, POINTS + e.id, "NOTE: Not enough free boxes for point bonuses! - ", e.id);
        // Counts what was placed, not what was asked for: 3 placed items of kind 1 add 990.
        Config::lvlScoreTotal += placed * referenceOf(e.id);
    }
}

void GBonuses::createBonus() {
    eng::Ref<BonusItem> item = takeSpare(spare_);
    // The value must be set before addChild() below, because entering the stage builds the picture
    // from bnsID.
    if (item) item->relaunch(Config::bnsTempID);
    else item = eng::make<BonusItem>(Config::bnsTempID);
    item->setPosition(Config::bnsTempX, Config::bnsTempY);
    drawn_->addChild(item);
    items_.push_back(item);
}

void GBonuses::applyPowerUp(std::int32_t id) {
    switch (static_cast<PowerUp>(id)) {
        case PowerUp::ExtraLife: Config::lives += 1; break;
        case PowerUp::Laser: addCapped(User::shotSingle, 10, Config::SHOT_LIMIT_Single); break;
        case PowerUp::DoubleLaser: addCapped(User::shotDouble, 10, Config::SHOT_LIMIT_Double); break;
        case PowerUp::SlowBall: Config::spdSlowVal = 0.5; break;
        case PowerUp::WidePaddle: Config::paddleEnlargeTime = 10000; break;
        case PowerUp::Missile: addCapped(User::shotMissile, 3, Config::SHOT_LIMIT_Missile); break;
        case PowerUp::GuidedMissile: addCapped(User::shotMisGuided, 3, Config::SHOT_LIMIT_Guided); break;
        case PowerUp::OneGem: User::gems += 1; break;
        case PowerUp::FiveGems: User::gems += 5; break;
        case PowerUp::TenGems: User::gems += 10; break;
        default: break;  // the running game carries out the rest on "UseBonus"
    }
    // The sound is chosen apart from the switch, so ids that fall to its default are heard as
    // well.
    if (id == powerUpId(PowerUp::ExtraLife)) {
        SoundManager::playLifeBonusSnd();
    } else {
        SoundManager::playBonusSnd();
    }
}

void GBonuses::catchItem(const BonusItem& item) {
    if (item.isPoints()) {
        Config::lvlScore += pointsOf(item.bnsID - POINTS);
        SoundManager::playBonusSnd();
        events::raiseGame(this, gameevt::GuiUpdateScore);
        return;
    }
    const std::int32_t id = item.bnsID - POWER_UP;
    // Stocks, lives and gems change before UseBonus is raised, so its listeners find them up to
    // date.
    applyPowerUp(id);
    Config::tempUseBonus = id;
    events::raiseGame(this, gameevt::UseBonus);
}

int GBonuses::uPt(double paddleX) {
    int hint = 0;
    const double half = Config::paddleWidth / 2.0;
    // Newest first; a catch raises events that may create items, so re-check the bounds.
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (i >= items_.size()) continue;
        eng::Ref<BonusItem> item = items_[i];
        item->moveItem();
        const double ix = item->x(), iy = item->y(), rad = item->bns_rad;
        // The item's point is tested against a band around the paddle: with padY at 500 it reaches
        // from 479 to 539. A paddle 100 wide and a margin of 22 catch up to 72 px either side of
        // paddleX.
        const bool caught = iy >= Config::padY - CATCH_ABOVE && iy <= Config::padY + CATCH_BELOW &&
            ix >= paddleX - half - rad && ix <= paddleX + half + rad;
        const bool lost = !caught && iy > Config::padTop + Config::GAME_H + rad;
        if (!caught && !lost) continue;
        // Taken out before any event is raised, so listeners no longer see it in items_ and
        // endCheck() can already be true. It joins spare_ only after the events, so a drop made by
        // a listener cannot reuse it while it is still being handled.
        items_.erase(std::find(items_.begin(), items_.end(), item));
        if (caught) {
            const std::int32_t id = item->bnsID - POWER_UP;
            // Once set, the hint stands for the whole frame, whatever else is caught after the
            // gem.
            if (!item->isPoints() && id >= 15 && id <= 17) hint = GEM_HINT;
            catchItem(*item);
        } else if (item->bnsID == FIREBALL_ITEM) {
            // Raised just for a fireball item that fell past the paddle; a caught one goes through
            // UseBonus instead.
            events::raiseGame(this, gameevt::FireballCheck);
        }
        item->destroyItem();
        spare_.push_back(item);
    }
    return hint;
}

eng::Value GBonuses::describe() const {
    eng::Value list = eng::Value::array();
    for (const auto& item : items_) list.push_back({{"x", item->x()}, {"y", item->y()}, {"value", item->bnsID}});
    return list;
}
