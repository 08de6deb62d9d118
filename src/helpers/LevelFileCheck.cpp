/*
 * Checks the shape of parsed level documents and returns the first problem as text, or an empty
 * optional when there is none. checkLayout and checkSettings test the root and the required
 * elements, then hand the entries to checkPositions and checkList. The helpers report in the same
 * way, so a caller returns a problem as soon as it gets one.
 */
#include "helpers/LevelFileCheck.h"

#include <array>
#include <string_view>

#include "helpers/LevelsHolder.h"
#include "helpers/XmlRead.h"

namespace levelcheck {
namespace {

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::optional<std::string> checkPositions(const pugi::xml_node& list) {
    // Counts elements only, from 0, to say where a problem is: a second block without y is
    // reported as "Blocks entry 1".
    int index = 0;
    for (pugi::xml_node item : list.children()) {
        if (item.type() != pugi::node_element) continue;
        for (const char* attr : {"x", "y"}) {
            if (!xmlread::intAttr(item, attr)) {
                return std::string(list.name()) + " entry " + std::to_string(index) + " (" + item.name() +
                       ") has no integer " + quoted(attr);
            }
        }
        ++index;
    }
    return std::nullopt;
}

// out is written only on success. A missing element and one whose text isn't a number get
// different messages.
std::optional<std::string> readSetting(const pugi::xml_node& settings, const char* name, double& out) {
    pugi::xml_node n = settings.child(name);
    if (!n) return std::string("settings has no ") + quoted(name);
    auto v = xmlread::toDecimal(n.text().get());
    if (!v) return std::string("settings/") + name + " is not a number (" + quoted(n.text().get()) + ")";
    out = *v;
    return std::nullopt;
}

struct ListKind {
    const char* list;
    const char* entry;
    const char* second;  // the attribute beside "id"
};

std::optional<std::string> checkList(const pugi::xml_node& root, const ListKind& kind) {
    // A missing list has no children and passes, so all four lists are optional.
    pugi::xml_node list = root.child(kind.list);
    int index = 0;
    for (pugi::xml_node item : list.children()) {
        if (item.type() != pugi::node_element) continue;
        std::string where = std::string(kind.list) + " entry " + std::to_string(index);
        // The string_view makes this compare the characters; two plain char pointers would compare
        // addresses.
        if (std::string_view(item.name()) != kind.entry) return where + " is " + quoted(item.name()) + ", not " + quoted(kind.entry);
        for (const char* attr : {"id", kind.second}) {
            if (!xmlread::intAttr(item, attr)) return where + " has no integer " + quoted(attr);
        }
        ++index;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkLayout(const pugi::xml_document& doc) {
    pugi::xml_node root = doc.document_element();
    // A document without a root gives an empty name, so it is refused here as well.
    if (std::string_view(root.name()) != "level") return "the root element is " + quoted(root.name()) + ", not \"level\"";
    pugi::xml_node blocks = root.child("Blocks");
    if (!blocks) return std::string("it has no \"Blocks\" element");
    if (auto p = checkPositions(blocks)) return p;
    if (pugi::xml_node enemies = root.child("Enemies")) return checkPositions(enemies);
    return std::nullopt;
}

std::optional<std::string> checkSettings(const pugi::xml_document& doc, LevelValues& values) {
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "lvlConfig") return "the root element is " + quoted(root.name()) + ", not \"lvlConfig\"";
    pugi::xml_node settings = root.child("settings");
    if (!settings) return std::string("it has no \"settings\" element");
    // Read into a local and copied to values only after the last check, so a refused file leaves
    // the caller's values untouched.
    LevelValues v;
    if (auto p = readSetting(settings, "startBallSpd", v.startBallSpd)) return p;
    if (auto p = readSetting(settings, "maxBallSpd", v.maxBallSpd)) return p;
    if (auto p = readSetting(settings, "phoenixTime", v.phoenixTime)) return p;
    if (v.startBallSpd <= 0 || v.maxBallSpd <= 0) return std::string("the ball speeds must be above 0");
    if (v.phoenixTime < 0) return std::string("phoenixTime must not be negative");
    // These lists sit directly under the root, beside "settings", which is where BonusHelper reads
    // them. Here the ids need only be integers; BonusHelper skips the unknown ones when it reads
    // the lists.
    static constexpr std::array<ListKind, 4> lists{{{"randomPowerUps", "powerup", "amt"},
                                                    {"setPowerUps", "powerup", "block"},
                                                    {"timedPowerUps", "powerup", "time"},
                                                    {"pointsBonuses", "pointsBonus", "amt"}}};
    for (const ListKind& kind : lists) {
        if (auto p = checkList(root, kind)) return p;
    }
    values = v;
    return std::nullopt;
}

}  // namespace levelcheck
