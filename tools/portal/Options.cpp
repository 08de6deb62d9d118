/*
 * Parses the portal's command line into an Options value. parseOptions reads flag and value pairs
 * from left to right, checks port and game id as they appear, and tests for the required ones at
 * the end; a repeated flag keeps its last value. Failure is an empty optional with the reason in
 * `error`.
 */
#include "Options.h"

#include <charconv>

namespace portal {
namespace {

bool isHex32(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

}  // namespace

std::string usage() {
    return "usage: nimbrax-portal --port N --db FILE [--port-file FILE] [--version TEXT]\n"
           "                      [--game-id HEX32] [--seed-file FILE] [--referral-by-address USER]\n"
           "                      [--web-root DIR]\n"
           "  --port N        port on 127.0.0.1; 0 picks a free one (printed on stdout)\n"
           "  --db FILE       SQLite file with the accounts, created when absent\n"
           "  --port-file F   also write the port to F once listening\n"
           "  --version TEXT  the version \"getversion\" answers (default 1.5)\n"
           "  --game-id HEX   the only GameID accepted (default: any 32 hex digits)\n"
           "  --seed-file F   JSON members and weekly prizes to add at start\n"
           "  --referral-by-address USER  the referrer the address check reports (default: none)\n"
           "  --web-root DIR  serve the game's web page from DIR under /play/\n";
}

// `error` must be empty on entry, because the final test treats any text in it as a failure.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            // Help takes the same way out as a mistake; the word "help" lets the caller tell them
            // apart.
            error = "help";
            return std::nullopt;
        }
        // A last argument has no value to go with it: "--db" alone reports a missing value, "db"
        // an unknown argument.
        if (i + 1 >= args.size()) {
            error = flag.starts_with("--") ? flag + " needs a value" : "unknown argument " + flag;
            return std::nullopt;
        }
        // Taken whatever it looks like: in "--db --port", "--port" becomes the file name.
        const std::string& value = args[++i];
        if (flag == "--port") {
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), o.port);
            // The end check refuses trailing text: "80x" stops at the x.
            if (ec != std::errc() || p != value.data() + value.size() || o.port < 0 || o.port > 65535) {
                error = "--port needs a number from 0 to 65535";
                return std::nullopt;
            }
        } else if (flag == "--db") {
            o.config.database = value;
        } else if (flag == "--port-file") {
            o.portFile = value;
        } else if (flag == "--version") {
            o.config.protocol.version = value;
        } else if (flag == "--game-id") {
            if (!isHex32(value)) {
                error = "--game-id needs 32 hexadecimal digits";
                return std::nullopt;
            }
            o.config.protocol.gameId = value;
        } else if (flag == "--seed-file") {
            o.config.seedFile = value;
        } else if (flag == "--web-root") {
            o.config.webRoot = value;
        } else if (flag == "--referral-by-address") {
            o.config.protocol.referralByAddress = value;
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    // The port doubles as its own "not given" mark: 0 is a valid choice, so only a value below 0
    // can mean that no --port came.
    if (o.port < 0) error = "--port is required";
    else if (o.config.database.empty()) error = "--db is required";
    if (!error.empty()) return std::nullopt;
    return o;
}

}  // namespace portal
