#pragma once
// The state in which the game is played: the main menu and every level run
// inside it. Each entry resets Config and makes a new game controller; a
// start level from 1 starts that level at once, 0 shows the main menu.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/app/Options.h"
#include "engine/app/State.h"

class NbxGame;

class Home : public eng::State {
public:
    explicit Home(std::uint32_t startLvl = 0);
    // Start-up's form: no level shows the main menu.
    explicit Home(std::optional<std::uint32_t> startLvl) : Home(startLvl.value_or(0)) {}
    ~Home() override;

    // The stored session's profile has loaded: the main menu shows it.
    void connect();
    void destroy() override;

    std::string stateName() const override { return "Home"; }
    std::uint32_t startLevel() const { return startLvl_; }
    const eng::Ref<NbxGame>& game() const { return _game; }

    // "--level N": the level the first Home of the run starts with (0: none).
    static eng::OptionSpec levelOption();
    static std::uint32_t optionLevel();
    // The level start-up enters Home with: the option's once, then none.
    static std::uint32_t takeOptionLevel();

private:
    std::uint32_t startLvl_;
    eng::Ref<NbxGame> _game;
};
