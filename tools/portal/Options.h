#pragma once
// The command line of nimbrax-portal.
#include <optional>
#include <string>
#include <vector>

#include "Server.h"

namespace portal {

struct Options {
    int port = -1;
    std::string portFile;
    PortalConfig config;
};

// Nothing on error, with `error` set to a one-line message.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

std::string usage();

}  // namespace portal
