#pragma once
// The game controller inside Home: lays out the playfield metrics, owns the
// menu overlay and the running game, and routes the stage's ButtonEvents and
// AppEvents by name. Controls never call it; they raise their events.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/events/Subscription.h"

class GameMain;
class MenuOvers;

class NbxGame : public eng::Container {
public:
    enum class Screen { Map, Login, Home };

    explicit NbxGame(std::uint32_t startLvl = 0);
    ~NbxGame() override;

    void connect();
    void destroy();

    // Sets the playfield metrics of Config from the stage size.
    static void layOut(double stageWidth, double stageHeight);

    void routeButton(const std::string& buttonName);
    void routeApp(const std::string& eventName);
    static const std::vector<std::string>& buttonNames();
    static const std::vector<std::string>& appNames();

    const eng::Ref<GameMain>& gameMain() const { return gameMain_; }
    const eng::Ref<MenuOvers>& menuOvers() const { return menuOvers_; }

protected:
    // What the routes reach (tests record them).
    virtual void showMenu(int menuID);
    virtual void hideMenu();
    virtual void changeState(Screen screen);
    virtual void startLevelPath();
    virtual void leaveGame();
    virtual void pauseGame(bool showPauseMenu);
    virtual void unpauseGame();
    virtual void nextLevel();
    virtual void retryLevel();
    virtual void shopUpdate();
    virtual void updateTopGuiComplete();
    virtual eng::Ref<GameMain> makeGame();
    virtual eng::Ref<MenuOvers> makeOverlay();

private:
    friend struct NbxGameRoutes;
    void start();

    std::uint32_t directStartLvl_;
    eng::Ref<MenuOvers> menuOvers_;
    eng::Ref<GameMain> gameMain_;
    eng::Subscription addedSub_, appSub_, btnSub_;
    bool started_ = false;
};
