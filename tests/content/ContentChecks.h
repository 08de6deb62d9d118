#pragma once
// Checks of the shipped level files and map description. Every check returns the
// faults it finds as readable lines that start with the file name, so a broken
// file names itself and the reason in the test output.
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct Placed {
    std::string kind;  // element name: "BL_CL_ice", "Enemy_5", ...
    int x = 0;
    int y = 0;
};

struct Layout {
    std::vector<Placed> blocks;
    std::vector<Placed> enemies;
};

using Problems = std::vector<std::string>;

// One layout file of level `level` (1-based). Fills `out` with what it could read.
Problems checkLayout(const std::string& file, int level, std::string_view text, Layout& out);

// Every kind is first used on its level and nowhere earlier; layouts[i] is level i + 1.
Problems checkFirstAppearances(const std::vector<Layout>& layouts);

// One settings file of level `level`.
Problems checkSettings(const std::string& file, int level, std::string_view text);

// The map description.
Problems checkMap(const std::string& file, std::string_view text);

}  // namespace content
