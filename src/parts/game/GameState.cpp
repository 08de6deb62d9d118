/*
 * Builds a snapshot of the running game as a value tree, reading shared numbers from Config and
 * the rest from the game that GameMain::running() returns. It changes nothing in the game, so it
 * can be asked for at any time, including before the layers exist.
 */
#include "parts/game/GameState.h"

#include "Config.h"
#include "parts/game/GameMain.h"

namespace {

eng::Value describeConfig() {
    eng::Value c = eng::Value::object();
    c["gRun"] = Config::gRun;
    c["lives"] = Config::lives;
    c["lvlScore"] = Config::lvlScore;
    c["lvlScoreTotal"] = Config::lvlScoreTotal;
    c["padLeft"] = Config::padLeft;
    c["padTop"] = Config::padTop;
    c["padBtm"] = Config::padBtm;
    c["topBorder"] = Config::topBorder;
    c["padY"] = Config::padY;
    c["dragZone"] = Config::dragZone;
    c["paddleWidth"] = Config::paddleWidth;
    c["hitBlcLvlTot"] = Config::hitBlcLvlTot;
    c["blocksDestroyed"] = Config::blocksDestroyed;
    c["lvlSec"] = Config::lvlSec;
    c["spdSlowVal"] = Config::spdSlowVal;
    c["barrierEnabled"] = Config::barrierEnabled;
    c["godmode"] = Config::godmode;
    c["challengeMode"] = Config::CHALLENGE_MODE;
    return c;
}

eng::Value describeBalls() {
    eng::Value list = eng::Value::array();
    // The list holds weak references, so a ball that has been released is skipped and the output
    // may be shorter than the list.
    for (const auto& w : Config::ballsVec) {
        auto b = w.lock();
        if (!b) continue;
        list.push_back({{"x", b->x()},
                        {"y", b->y()},
                        {"vx", b->vx()},
                        {"vy", b->vy()},
                        {"padLocked", b->padLocked},
                        {"isFireball", b->isFireball()}});
    }
    return list;
}

eng::Value describeBlocks(const GBlocksCont& blocks) {
    eng::Value list = eng::Value::array();
    for (const auto& b : blocks.blocks()) list.push_back({{"x", b->x()}, {"y", b->y()}, {"kind", b->blockID}});
    return list;
}

}  // namespace

eng::Value describeGame() {
    eng::Value out = eng::Value::object();
    auto game = GameMain::running();
    out["config"] = describeConfig();
    // The config member is filled in even when no game runs. The rest needs a built game, because
    // paddle() and blocks() are null until then and are dereferenced below.
    if (!game || !game->built()) return out;
    if (const GameChallenge* c = game->challenge())
        out["challenge"] = {{"active", c->active()}, {"line", c->lastLine()}};
    out["balls"] = describeBalls();
    const GPaddle& p = *game->paddle();
    // The width is taken from Config, the value that also limits the paddle's travel.
    out["paddle"] = {{"x", p.x()}, {"y", p.y()}, {"width", Config::paddleWidth}, {"visible", p.visible()}};
    out["blocks"] = describeBlocks(*game->blocks());
    if (game->layers.enemies) out["enemies"] = game->layers.enemies->describe();
    if (game->layers.bonuses) out["items"] = game->layers.bonuses->describe();
    // Enemy projectiles first, then the player's shots.
    eng::Value projectiles = eng::Value::array();
    if (game->layers.bombs)
        for (auto& p : game->layers.bombs->describe()) projectiles.push_back(p);
    if (game->layers.shots)
        for (auto& p : game->layers.shots->describe()) projectiles.push_back(p);
    // Both kinds of projectile share one list, which is present but empty when nothing is flying.
    out["projectiles"] = projectiles;
    return out;
}
