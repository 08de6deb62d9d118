#pragma once
// The game's global blackboard: build settings, playfield metrics, gameplay
// constants, the state of the running level, the shared actor lists, the
// argument fields of game events and the per-level progress.
//
// The actor lists never own: the layers own their actors, and a Weak handle
// simply expires when a layer drops one, so nothing here can dangle.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "helpers/SetBonusObj.h"
#include "helpers/TimedBonusObj.h"
#include "vo/MapItemVO.h"
#include "vo/MapSlotVO.h"
#include "vo/Point.h"
#include "vo/SparseArray.h"

class GBall;
class GBlockHit;
class EnemyBase;
class Server;

class Config {
public:
    Config() = delete;

    // Build settings.
    // Off unless the start-up names a multiplayer server (--multiplayer).
    static inline bool MULTIPLAYER = false;
    static constexpr bool DISTRIBUTION = true;
    static constexpr bool SCENE_LOGGER = false;
    static constexpr bool MEMORY_CHECKER = false;
    static inline bool DEBUG = false;
    static inline bool UNLOCK_ALL_LVLS = false;
    static constexpr const char* WEB_VERSION = "1.5";
    static constexpr std::int32_t CACHE_VERSION = 1;
    // The social network's application id: a setting, filled in by start-up when one is given.
    static inline std::string FACEBOOK_ID = "nimbrax-local";
    static inline std::string APP_VERSION;

    // The portal client; a process-wide singleton, so a plain pointer.
    static inline Server* apiServer = nullptr;

    // Map description, filled once at start-up.
    static inline std::vector<MapSlotVO> MAP_SLOTS;
    static inline std::vector<MapItemVO> MAP_ITEMS;

    // The stage the art is drawn for; other screens scale it (App's design size).
    static constexpr double DESIGN_W = 808, DESIGN_H = 1152;
    // The store's application id; the product ids start with it.
    static constexpr const char* APP_ID = "com.brenholt.Nimbrax";
    // Playfield metrics.
    static constexpr std::int32_t GAME_W = 768;
    static constexpr std::int32_t GAME_H = 1152;
    // Stage pixels; all laid out by NbxGame::layOut when the controller goes on stage.
    static inline std::int32_t stageW = 0, stageH = 0;
    static inline std::int32_t padLeft = 0, padRight = 0;  // stage margin beside the 768 px field
    static inline std::int32_t padTop = 0, padBtm = 0;     // stage margin above and below the field
    static inline std::int32_t topBorder = 0;              // y of the field's top wall (padTop + 96)
    static inline std::int32_t padOffY = 0;     // paddle line's distance from the stage bottom (padBtm + 180)
    static inline std::int32_t padY = 0;        // y of the paddle line
    static inline std::int32_t dragZone = 220;  // height of the bottom band where a touch moves the paddle

    // Gameplay constants and limits.
    static constexpr std::int32_t BALL_R = 7;
    static constexpr std::int32_t BARRIER_OFFSET = 30;
    static constexpr std::int32_t INIT_PADDLE_W = 116;
    static constexpr std::uint32_t NB_LIVES = 3;
    static constexpr double MAX_BLL_SPD = 0.8;
    static constexpr double SHOT_LIMIT_Single = 45;
    static constexpr double SHOT_LIMIT_Double = 45;
    static constexpr double SHOT_LIMIT_Missile = 10;
    static constexpr double SHOT_LIMIT_Guided = 10;
    static inline double SOUND_VOLUME = 1;
    // Reference (maximum) score of levels 1 to 16, by level number - 1.
    static constexpr std::array<double, 16> lvlMaxScore{3000,  7000,  7000,  8500, 9000, 9000, 9500, 10400,
                                                        10500, 10500, 11000, 6000, 5500, 6000, 5500, 6000};
    // The entry of a 1-based level number; none from level 17 on.
    static std::optional<double> maxScoreOfLevel(std::int64_t levelNumber);

    // State of the level being played.
    // Written by GameMain unless said otherwise.
    static inline bool gRun = false;         // the frame loop runs (false while paused, in a menu, after the end)
    static inline double fDf = 0;            // this frame's duration in ms; speeds are px/ms
    static inline double lvlTime = 0;        // seconds of play not yet counted into lvlSec
    static inline double lvlSec = 0;         // whole seconds of play, for the timed power-ups
    static inline double lives = 0;          // lives left: the save, the ball and bombs, items, continue, shop
    static inline double lvlScore = 0;       // the level's score, raised by caught points items
    static inline double lvlScoreTotal = 0;  // the star ratio's base: placed points items, or lvlMaxScore
    static inline double bSpd = 0;           // the level's ball start speed, px/ms (resetLevelVars)
    static inline double bLvSpdLim = 0;      // the level's ball speed limit, px/ms (resetLevelVars)
    static inline double bSpdU = 0;          // px/ms a ball gains per block it destroys (blocks)
    static inline double spdSlowVal = 0;     // factor on every ball's movement: 1, or 0.5 after slow ball, recovering
    static inline std::int32_t paddleWidth = 100;          // paddle collision width in px (GPaddle)
    static inline std::int32_t paddleEnlargeTime = 10000;  // ms the next enlargement adds (items, shop)
    static inline bool godmode = false;                    // the paddle is invulnerable (GPaddle)
    static inline bool barrierEnabled = false;             // the barrier below the paddle is up (GPaddle)
    static inline double phoenixLimit = 0;                 // ms a destroyed phoenix block waits (resetLevelVars)
    static inline double hitBlcLvlTot = 0;                 // breakable blocks standing; the level ends at 0 (blocks)
    static inline std::int32_t blocksDestroyed = 0;        // blocks destroyed this level (blocks)
    static inline bool lastLevel = false;                  // the last level is reached (NbxGame, LevelsHolder)
    static inline bool playShipAnim = false;               // the next start plays the shop button's intro (NbxGame)
    static inline std::array<bool, 5> hintsDone{};         // in-game hints shown since the last init
    static inline bool CHALLENGE_MODE = false;             // started from the challenge lobby (map: false, lobby: true)

    // Shared lists.
    static inline std::vector<eng::Weak<GBall>> ballsVec;
    static inline std::vector<eng::Weak<GBlockHit>> hitBlocksVec;
    static inline std::vector<eng::Weak<GBlockHit>> rebuildBlocksVec;
    static inline std::vector<eng::Weak<GBlockHit>> phoenixVec;
    static inline std::vector<SetBonusObj> setBonuses;
    static inline std::vector<TimedBonusObj> timedBonuses;

    // Event arguments, written just before the synchronous dispatch.
    static inline std::int32_t bnsTempID = 0, bnsTempX = 0, bnsTempY = 0;
    static inline std::int32_t exploTempID = 0;
    static inline Point exploTempPoint;
    static inline std::int32_t effectTempID = 0, effectTempX = 0, effectTempY = 0;
    static inline std::int32_t bombTempX = 0, bombTempY = 0;
    static inline eng::Weak<EnemyBase> currentEnemy;
    static inline eng::Weak<GBlockHit> rebuildBlock;
    static inline Point rebuildEnPt;
    static inline std::int32_t tempUseBonus = 0;

    // Progress per level, by level number - 1; kept across the resets below.
    static inline SparseArray lvlUnlocked;
    static inline SparseArray lvlStars;
    static inline SparseArray lvlScores;

    // On every entry into Home.
    static void init();
    // At the start of a game and on a retry.
    static void resetGameVars();
    // At the start of every level; currentLevel is the profile's 1-based level number.
    static void resetLevelVars(std::uint32_t currentLevel);
};
