#pragma once
// Reading another player's user variables. They come from other clients, so
// each is checked against the type the game expects: a value of another type
// (or a number that is not finite) gets one log line and reads as absent.
#include <optional>
#include <string>

#include "engine/services/MultiplayerClient.h"

class PeerVariables {
public:
    PeerVariables() = delete;

    static std::optional<double> number(const eng::MultiplayerUser& user, const std::string& name);
    // Absent reads as false.
    static bool flag(const eng::MultiplayerUser& user, const std::string& name);
    static std::optional<std::string> text(const eng::MultiplayerUser& user, const std::string& name);
};
