/*
 * Owns one NbxGame from construction to destroy(), and keeps the start level given on the command
 * line until start-up takes it.
 */
#include "states/Home.h"

#include <charconv>

#include "Config.h"
#include "engine/core/Log.h"
#include "parts/game/NbxGame.h"

namespace {
std::uint32_t& levelFromOption() {
    static std::uint32_t level = 0;
    return level;
}
}  // namespace

Home::Home(std::uint32_t startLvl) : startLvl_(startLvl) {
    Config::init();
    _game = eng::make<NbxGame>(startLvl);
    addChild(_game);
}

Home::~Home() = default;

void Home::connect() {
    if (_game) _game->connect();
}

void Home::destroy() {
    if (_game) {
        // The reference is dropped last, so a second destroy() or a late connect() does nothing.
        _game->destroy();
        removeChild(_game, true);
        _game.reset();
    }
    eng::debugOut("GC requested");
}

eng::OptionSpec Home::levelOption() {
    return {"--level", "N", "start level N at once when start-up reaches the game",
            [](const std::string& v) -> std::optional<std::string> {
                std::uint32_t n = 0;
                auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                // "12" passes; "12x" stops before the end of the text, "-1" does not parse as
                // unsigned, and 0 and 71 are out of range.
                if (ec != std::errc{} || end != v.data() + v.size() || n < 1 || n > 70) {
                    return "--level needs a level number from 1 to 70";
                }
                levelFromOption() = n;
                return std::nullopt;
            }};
}

std::uint32_t Home::optionLevel() { return levelFromOption(); }

std::uint32_t Home::takeOptionLevel() {
    const std::uint32_t n = levelFromOption();
    levelFromOption() = 0;
    return n;
}
