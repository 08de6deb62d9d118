#pragma once
// The first state. A minimal stand-in until the game controller arrives:
// it resets Config and remembers the level it was asked to start.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/app/State.h"

class Home : public eng::State {
public:
    explicit Home(std::optional<std::uint32_t> startLevel = std::nullopt);

    // The profile has been loaded (or failed to load) at start-up.
    void connect();

    std::string stateName() const override { return "Home"; }
    const std::optional<std::uint32_t>& startLevel() const { return startLevel_; }

private:
    std::optional<std::uint32_t> startLevel_;
};
