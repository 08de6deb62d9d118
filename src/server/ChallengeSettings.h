#pragma once
// The start-up setting that turns the two-player challenge on for a run:
// the multiplayer server's address, from NIMBRAX_MULTIPLAYER and then from
// --multiplayer HOST[:PORT] (port 9933 when left out). Without either the
// challenge stays off. The player's password at that server, if it asks
// for one, comes from NIMBRAX_MULTIPLAYER_PASSWORD only (a command line is
// visible to every user of the machine).
#include <optional>
#include <string>

struct ChallengeAddress {
    std::string host;
    int port = 0;
};

namespace challengesettings {

constexpr const char* ADDRESS_ENV = "NIMBRAX_MULTIPLAYER";
constexpr const char* PASSWORD_ENV = "NIMBRAX_MULTIPLAYER_PASSWORD";

// "host", "host:port", "[v6]" or "[v6]:port"; nothing for anything else.
std::optional<ChallengeAddress> parse(const std::string& text);

// The environment's address (a bad one is logged and ignored), or the
// option's when given; turns MULTIPLAYER on and installs the broker client.
void apply(const std::optional<ChallengeAddress>& option);

}  // namespace challengesettings
