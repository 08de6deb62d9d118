/*
 * Reads a settings file into a Content value and looks for an equal one among the six shipped
 * contents. Reading reports faults of form, such as bad numbers or unknown ids, while the
 * comparison catches a well-formed file whose values differ. Which content matched then decides
 * whether it is allowed on the given level. A malformed entry is reported and reading goes on, so
 * one file can yield several faults.
 */
#include "content/ContentChecks.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>

#include "content/CheckSupport.h"

namespace content {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Everything a settings file says, in file order.
struct Content {
    // Speeds and times stay text, so the comparison is by spelling: "0.350" does not equal "0.35".
    std::string start, max, phoenix;
    // Vectors compare in order, so the same entries in another sequence do not match.
    Pairs randoms, sets, timed, points;
    bool operator==(const Content&) const = default;
};

// Gives ids 0 to 8 an amount of 1 each, and adds 10 and 11 on request; 9 is left out in both
// cases.
Pairs randomIds(bool withShields) {
    Pairs out;
    for (int id = 0; id <= 8; ++id) out.emplace_back(id, 1);
    if (withShields) out.insert(out.end(), {{10, 1}, {11, 1}});
    return out;
}

// The six contents shipped with the game, named after their first level.
const std::map<int, Content>& shipped() {
    // Built once, on the first call, and shared by later ones.
    static const std::map<int, Content> table = [] {
        const Pairs sets{{1, 1}, {2, 3}, {3, 5}};
        const Pairs early{{1, 5}, {2, 10}, {3, 15}};
        const Pairs ten{{0, 10}, {1, 10}, {2, 10}};
        return std::map<int, Content>{
            {1, {"0.35", "1", "60", randomIds(false), sets, {{1, 100}, {2, 200}, {3, 300}}, ten}},
            {2, {"0.35", "1", "12.5", randomIds(true), sets, early, ten}},
            {5, {"0.35", "1", "60", randomIds(true), sets, early, ten}},
            {6, {"0.3", "0.7", "12.5", randomIds(true), sets, early, ten}},
            {9, {"0.3", "0.8", "12.5", randomIds(true), sets, early, ten}},
            {53, {"0.3", "0.8", "12.5", randomIds(true), sets, early, {{0, 5}, {1, 5}, {2, 5}}}},
        };
    }();
    return table;
}

// Wider than what the shipped contents use: 15, 16 and 17 pass as known ids, yet a file holding
// them still matches no content.
const std::set<int> kPowerUps = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 15, 16, 17};

// Reads one list element: every child must be `entry` with integer "id" and `amount`.
Pairs readList(const pugi::xml_node& root, const char* list, const char* entry, const char* amount,
               const std::set<int>& ids, Report& report) {
    // A missing list yields an empty result without a fault here; the comparison with the shipped
    // contents then fails, as none of them has an empty list.
    Pairs out;
    for (auto node : root.child(list).children()) {
        if (node.type() != pugi::node_element) continue;
        int id = 0, value = 0;
        if (std::string_view(node.name()) != entry) {
            report.add(std::string(list) + " holds <" + node.name() + ">, expected <" + entry + ">");
            continue;
        }
        if (!readInt(node, "id", id) || !readInt(node, amount, value)) {
            report.add(std::string(list) + ": \"id\" and \"" + amount + "\" must be integers");
            continue;
        }
        // The pair is kept even with an unknown id, so the result still mirrors the file.
        if (!ids.contains(id)) report.add(std::string(list) + ": unknown " + entry + " id " + std::to_string(id));
        out.emplace_back(id, value);
    }
    return out;
}

void readSpeeds(const pugi::xml_node& settings, Report& report, Content& out) {
    std::array<std::pair<const char*, std::string*>, 3> fields{
        {{"startBallSpd", &out.start}, {"maxBallSpd", &out.max}, {"phoenixTime", &out.phoenix}}};
    std::size_t count = 0;
    // Counting alone would accept a repeated name, but then another of the three is absent, reads
    // as empty text and fails isDecimal below.
    for (auto node : settings.children()) count += node.type() == pugi::node_element;
    if (count != fields.size()) report.add("\"settings\" must hold exactly startBallSpd, maxBallSpd and phoenixTime");
    for (auto [name, value] : fields) {
        *value = settings.child(name).child_value();
        if (!isDecimal(*value)) report.add(std::string(name) + " must be a decimal number, got \"" + *value + "\"");
    }
}

}  // namespace

Problems checkSettings(const std::string& file, int level, std::string_view text) {
    Report report(file);
    pugi::xml_document doc;
    if (!parseXml(doc, text, report)) return report.take();
    auto decl = doc.first_child();
    if (decl.type() != pugi::node_declaration || std::string_view(decl.attribute("version").value()) != "1.0" ||
        std::string_view(decl.attribute("encoding").value()) != "utf-8")
        report.add("needs the declaration <?xml version=\"1.0\" encoding=\"utf-8\"?>");
    auto root = doc.child("lvlConfig");
    // Stopping here avoids a string of follow-on faults about values that could not be read.
    if (!root) {
        report.add("root element must be \"lvlConfig\"");
        return report.take();
    }
    Content content;
    readSpeeds(root.child("settings"), report, content);
    content.randoms = readList(root, "randomPowerUps", "powerup", "amt", kPowerUps, report);
    content.sets = readList(root, "setPowerUps", "powerup", "block", kPowerUps, report);
    content.timed = readList(root, "timedPowerUps", "powerup", "time", kPowerUps, report);
    content.points = readList(root, "pointsBonuses", "pointsBonus", "amt", {0, 1, 2}, report);

    const auto& table = shipped();
    // The six contents all differ, so at most one can match. Levels that are keys of the table
    // need their own: level 5 with content 6 is a fault. Others may use any of them, except that
    // levels up to 16 may not use content 53, which has 5 points items of each kind instead of 10;
    // level 12 fails with it, level 20 passes.
    auto match = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.second == content; });
    if (match == table.end()) report.add("matches none of the six settings contents");
    else if (table.contains(level) && match->first != level)
        report.add("level " + std::to_string(level) + " must have its own fixed settings, not those of level " +
                   std::to_string(match->first));
    else if (level <= 16 && match->first == 53)
        report.add("levels 1 to 16 need 10 points items of each kind for their reference scores");
    return report.take();
}

}  // namespace content
