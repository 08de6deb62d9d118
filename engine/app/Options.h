#pragma once
// Command-line options. The game adds its own (--portal, --level) through
// OptionSpec entries; a bad option is reported as one line and exit code 2.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct Options {
    bool headless = false;
    bool drive = false;  // commands from stdin
    std::string script;  // commands from a file
    bool strict = false;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string platform = "desktop";  // desktop | android | ios | web
    int windowWidth = 540, windowHeight = 768;
    int screenWidth = 0, screenHeight = 0;          // headless surface; 0: the design size
    std::string assetsDir;                          // default: "assets" beside the executable
    std::string services;                           // real | fake; default: fake headless, real otherwise
    std::string appVersion;                         // overrides the descriptor's version
    std::map<std::string, std::string> pageParams;  // --page-param name=value (web)
    std::string report;                             // windowed: frame counts and buttons for benchmarks
    bool help = false;
};

// One extra option: handle() gets the value ("" for flags) and returns an
// error text, or nothing when it is accepted.
struct OptionSpec {
    std::string name;       // "--portal"
    std::string valueName;  // "URL"; empty for a flag
    std::string help;
    std::function<std::optional<std::string>(const std::string&)> handle;
};

struct ParseResult {
    Options options;
    std::optional<std::string> error;  // one line
};

ParseResult parseOptions(const std::vector<std::string>& args, const std::vector<OptionSpec>& extra = {});
std::string usage(const std::string& program, const std::vector<OptionSpec>& extra = {});
// "WxH" with both sides positive.
std::optional<std::pair<int, int>> parseSize(const std::string& text);

}  // namespace eng
