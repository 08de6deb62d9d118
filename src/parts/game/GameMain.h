#pragma once
// One running game inside Home: loads the game atlases, builds the layers,
// owns the program's only per-frame update, turns touches into paddle moves,
// shots and ball releases, and routes the actors' game events to the layers.
// Reports a won level ("LvlComplete") or a lost game ("GameOver") upwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Quad.h"
#include "engine/events/Subscription.h"
#include "engine/events/TouchEvent.h"
#include "parts/game/GameChallenge.h"
#include "parts/game/GameLayerSet.h"
#include "parts/game/balls/GBalls.h"
#include "parts/game/blocks/GBlocksCont.h"
#include "parts/game/paddle/GBarrier.h"
#include "parts/game/paddle/GGhostPaddle.h"
#include "parts/game/paddle/GPaddle.h"

class GameMain : public eng::Container {
public:
    struct Setup {
        // Off for tests: the layers are built at once, without atlases.
        bool loadAtlases = true;
        GameLayerFactory layers = makeGameLayers;
    };

    GameMain();
    explicit GameMain(Setup setup);
    ~GameMain() override;

    // The game being played, if any (for the driver's state).
    static eng::Ref<GameMain> running();

    void startLevel();
    void restartGame();
    void tryPauseGame(bool showPauseMenu);
    void tryUnPauseGame();
    void destroy();

    // One frame of play, t in seconds (the frame event calls it).
    void frame(double t);
    // Touch phases in stage coordinates.
    void touchBegan(double x, double y);
    void touchMoved(double x, double y);
    void touchEnded();
    // The game-event routing, by name.
    void routeGameEvent(const std::string& name);

    bool built() const { return built_; }
    // Every layer is there once the game is built.
    GameLayerSet layers;
    // The HUD, for the controller.
    const eng::Ref<GameGUILayer>& gGUI() const { return layers.gui; }
    const eng::Ref<GBalls>& balls() const { return balls_; }
    const eng::Ref<GBlocksCont>& blocks() const { return blocks_; }
    const eng::Ref<GPaddle>& paddle() const { return paddle_; }
    const eng::Ref<GGhostPaddle>& ghost() const { return ghost_; }
    const eng::Ref<GBarrier>& barrier() const { return barrier_; }
    const GameChallenge* challenge() const { return challenge_.get(); }
    // Shows hint n unless it was shown since the last entry into Home.
    void tryHint(int n);

private:
    void prepareExplosions();
    void onAssetsLoaded();
    void build();
    void buildLayers();
    void add(const eng::Ref<eng::DisplayObject>& layer);
    void setTouches(bool on);
    void movePaddle(double x, double y, bool snap);
    void placeGhost();
    void levelComplete();
    void gameOver();
    void useBonus();
    void fireballCheck();
    void createEnemyLaser(bool big);
    void disablePaddle();
    void continueAfterGameOver();
    static const std::unordered_map<std::string_view, void (*)(GameMain&)>& gameEventRoutes();
    void onTouch(eng::TouchEvent& e);
    HitSources hitSources() const;
    double clampToField(double x) const;

    Setup setup_;
    bool built_ = false, destroyed_ = false, tapStart_ = false;
    eng::Ref<eng::Quad> touchArea_;
    eng::Ref<GBlocksCont> blocks_;
    eng::Ref<GBalls> balls_;
    eng::Ref<GPaddle> paddle_;
    eng::Ref<GGhostPaddle> ghost_;
    eng::Ref<GBarrier> barrier_;
    eng::Ref<eng::DisplayObject> particles_;
    std::vector<double> shotsXVec_, padXVec_;
    eng::Subscription frameSub_, touchSub_, gameEvtSub_, addedSub_;
    // Listens from creation to disposal in a challenge game.
    std::unique_ptr<GameChallenge> challenge_;
};
