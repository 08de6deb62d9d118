#include "Config.h"

#include <algorithm>
#include <string>

#include "helpers/LevelsHolder.h"
#include "logger/Log.h"

std::optional<double> Config::maxScoreOfLevel(std::int64_t levelNumber) {
    if (levelNumber < 1 || levelNumber > static_cast<std::int64_t>(lvlMaxScore.size())) return std::nullopt;
    return lvlMaxScore[static_cast<std::size_t>(levelNumber - 1)];
}

void Config::init() {
    padTop = padBtm = padLeft = padRight = 0;
    stageW = stageH = 0;
    topBorder = padOffY = padY = 0;
    dragZone = 220;
    paddleWidth = 100;
    lvlTime = lvlSec = 0;
    gRun = false;
    fDf = 0;
    bSpd = bLvSpdLim = bSpdU = 0;
    spdSlowVal = 0;
    hitBlcLvlTot = 0;
    hitBlocksVec.clear();
    lastLevel = false;
    phoenixLimit = 0;
    rebuildBlocksVec.clear();
    phoenixVec.clear();
    rebuildEnPt = Point{};
    tempUseBonus = 0;
    barrierEnabled = false;
    blocksDestroyed = 0;
    setBonuses.clear();
    timedBonuses.clear();
    paddleEnlargeTime = 10000;
    ballsVec.clear();
    bombTempX = bombTempY = 0;
    currentEnemy.reset();
    bnsTempID = bnsTempX = bnsTempY = 0;
    exploTempPoint = Point{};
    exploTempID = effectTempID = effectTempX = effectTempY = 0;
    playShipAnim = false;
    hintsDone.fill(false);
    // lives, the scores, godmode, rebuildBlock, CHALLENGE_MODE, the map and
    // the progress arrays stay as they are.
}

void Config::resetGameVars() { lastLevel = false; }

void Config::resetLevelVars(std::uint32_t currentLevel) {
    std::optional<LevelValues> s = LevelsHolder::getLevelValues(static_cast<std::int32_t>(currentLevel) - 1);
    if (!s) {
        // Only a store that failed to load gets here; start-up stops before play in that case.
        logger::error("No settings for level " + std::to_string(currentLevel) + "; using the first level's speeds");
        s = LevelValues{0.35, 1, 60};
    }
    spdSlowVal = 1;
    phoenixLimit = s->phoenixTime * 1000;
    bLvSpdLim = std::min(s->maxBallSpd * 1.5, MAX_BLL_SPD);
    bSpd = std::min(s->startBallSpd * 1.5, MAX_BLL_SPD);
    lvlTime = lvlSec = 0;
    blocksDestroyed = 0;
    hitBlocksVec.clear();
    hitBlcLvlTot = 0;
    rebuildBlocksVec.clear();
    phoenixVec.clear();
    lvlScore = lvlScoreTotal = 0;
    // A level started after a lost game gets two lives, not NB_LIVES.
    if (lives <= 0) lives = 2;
}
