/*
 * Builds the XML text of level layouts and settings and hands it to LevelsHolder as a lookup by
 * file name.
 */
#pragma once
// Small level files for the level-store tests: N sound levels by default,
// any of which a test can replace or remove.
#include <map>
#include <optional>
#include <string>

#include "helpers/LevelsHolder.h"

namespace fixtures {

// The first block's x is 24 times n, so a test can tell the levels apart: level 2 has 48.
inline std::string layout(int n) {
    return "<level width=\"768\" height=\"720\"><Blocks>"
           "<BL_CL_Normal_1 id=\"1\" x=\"" +
        std::to_string(24 * n) +
        "\" y=\"48\"/>"
        "<BL_Exploding id=\"2\" x=\"-24\" y=\"72\"/></Blocks><Enemies/></level>";
}

// The values are text so that a test can pass "nan"; lists lands after the settings element, as
// its sibling.
inline std::string settings(const std::string& start, const std::string& max, const std::string& phoenix,
                            const std::string& lists = "") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><lvlConfig><settings>"
           "<startBallSpd>" +
        start + "</startBallSpd><maxBallSpd>" + max +
        "</maxBallSpd>"
        "<phoenixTime>" +
        phoenix + "</phoenixTime></settings>" + lists + "</lvlConfig>";
}

struct Files {
    std::map<std::string, std::string> byName;

    explicit Files(int count) {
        for (int n = 1; n <= count; ++n) {
            byName["Lvl" + std::to_string(n)] = layout(n);
            byName["LvlStg" + std::to_string(n)] = settings("0.35", "1", "60");
        }
    }
    // The closure keeps its own copy of the map, so it can outlive this object and does not see
    // later edits.
    LevelsHolder::Source source() const {
        return [files = byName](const std::string& name) -> std::optional<std::string> {
            auto it = files.find(name);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
    }
};

}  // namespace fixtures
