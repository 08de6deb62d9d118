/*
 * Gathers the player's saved figures and the running game's state into one JSON value.
 * addGameReport adds to the object it is given and leaves members with other names alone.
 */
#include "utils/StateReport.h"

#include "Config.h"
#include "User.h"
#include "parts/game/GameState.h"
#include "parts/menus/MenuOvers.h"

namespace {
// Levels never written read as null, as the saved progression has them.
eng::Value progressArray(const SparseArray& a) {
    eng::Value list = eng::Value::array();
    // Keeps each level at its own index: with only levels 0 and 2 written, the list is the first
    // value, null, the third value.
    for (std::size_t i = 0; i < a.size(); ++i) list.push_back(a.has(i) ? eng::Value(a.get(i)) : eng::Value());
    return list;
}
}  // namespace

eng::Value describeUser() {
    return {{"currentLevel", User::currentLevel},
            {"gems", User::gems},
            {"socialPoints", User::socialPoints},
            {"shotSingle", User::shotSingle},
            {"shotDouble", User::shotDouble},
            {"shotMissile", User::shotMissile},
            {"shotMisGuided", User::shotMisGuided},
            {"lvlUnlocked", progressArray(Config::lvlUnlocked)},
            {"lvlStars", progressArray(Config::lvlStars)},
            {"lvlScores", progressArray(Config::lvlScores)}};
}

void addGameReport(eng::Value& state) {
    state["menu"] = MenuOvers::menuOnShow();
    state["user"] = describeUser();
    eng::Value game = describeGame();
    // The game's members go in flat, beside "menu" and "user". They are copied last, so a member
    // with the same name would win.
    for (auto& [key, value] : game.items()) state[key] = value;
}
