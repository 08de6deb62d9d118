/*
 * Tests parsed level documents and returns the first problem as text, or nothing when every test
 * passes. Both public checks work from the outside in: the root's name, the required child
 * element, then the entries in order, stopping as soon as a helper hands back a problem. The
 * problem texts name element, entry and attribute but not the file, which the caller has to add.
 */
#include "helpers/LevelFileCheck.h"

#include <array>
#include <string_view>

#include "helpers/LevelsHolder.h"
#include "helpers/XmlRead.h"

namespace levelcheck {
namespace {

std::string quoted(std::string_view s) {
    std::string q(1, '"');
    q.append(s).push_back('"');
    return q;
}

// What the game can use of each number; past these the block and enemy
// positions, counts and timers overflow where they are added up.
struct Bounds {
    // Both ends belong to the range: checkInt refuses only what lies below lo or above hi, so for
    // kX an x of 840 passes and 841 does not.
    double lo, hi;
};
// The 768 x 720 playfield, with up to one block's width outside it.
constexpr Bounds kX{-72, 768 + 72}, kY{-72, 720 + 72};
constexpr Bounds kId{-1000, 1000};
constexpr Bounds kAmount{0, 1000};        // items placed at random in one level
constexpr Bounds kBlockCount{0, 100000};  // destroyed blocks, rebuilt ones counted again
constexpr Bounds kSeconds{0, 24 * 3600};  // seconds of play, rebirth time
constexpr Bounds kSpeed{0, 100};          // px/ms before scaling, capped at 0.8 after

// The casts drop any fraction, which loses nothing while the bounds are whole numbers: kX prints
// as [-72, 840].
std::string range(const Bounds& b) {
    std::string r(1, '[');
    r.append(std::to_string(static_cast<long>(b.lo))).append(", ").append(std::to_string(static_cast<long>(b.hi)));
    r.push_back(']');
    return r;
}

// An integer attribute within bounds, or the problem in words.
std::optional<std::string> checkInt(const pugi::xml_node& item, const char* attr, const Bounds& b,
                                    const std::string& where) {
    auto v = xmlread::intAttr(item, attr);
    // intAttr gives none both for an absent attribute and for one that is not an integer, so the
    // two cases share this message.
    if (!v) return where + " has no integer " + quoted(attr);
    if (*v < b.lo || *v > b.hi)
        return where + " " + quoted(attr) + " " + std::to_string(*v) + " is outside " + range(b);
    return std::nullopt;
}

std::optional<std::string> checkPositions(const pugi::xml_node& list) {
    int index = 0;
    for (pugi::xml_node item : list.children()) {
        // pugixml lists stray text among the children too. Skipping it before index is raised
        // keeps the reported number a 0-based count of elements: the third element is entry 2.
        if (item.type() != pugi::node_element) continue;
        const std::string where =
            std::string(list.name()) + " entry " + std::to_string(index) + " (" + item.name() + ")";
        if (auto p = checkInt(item, "x", kX, where)) return p;
        if (auto p = checkInt(item, "y", kY, where)) return p;
        ++index;
    }
    return std::nullopt;
}

// Writes out only on success. Just the upper end of b is tested; checkSettings tests the lower
// ends itself, more strictly for the speeds: 0 passes here and is refused there.
std::optional<std::string> readSetting(const pugi::xml_node& settings, const char* name, const Bounds& b, double& out) {
    pugi::xml_node n = settings.child(name);
    if (!n) return std::string("settings has no ") + quoted(name);
    auto v = xmlread::toDecimal(n.text().get());
    if (!v) return std::string("settings/") + name + " is not a number (" + quoted(n.text().get()) + ")";
    if (*v > b.hi) return std::string("settings/") + name + " " + n.text().get() + " is above " + range(b);
    out = *v;
    return std::nullopt;
}

struct ListKind {
    const char* list;
    const char* entry;
    const char* second;  // the attribute beside "id"
    Bounds bounds;       // of the second
};

std::optional<std::string> checkList(const pugi::xml_node& root, const ListKind& kind) {
    // A missing list gives a null node, whose children are an empty range, so a settings file
    // without this list passes.
    pugi::xml_node list = root.child(kind.list);
    int index = 0;
    for (pugi::xml_node item : list.children()) {
        if (item.type() != pugi::node_element) continue;
        std::string where = std::string(kind.list) + " entry " + std::to_string(index);
        // The string_view makes this compare the characters; two plain const char* would compare
        // addresses.
        if (std::string_view(item.name()) != kind.entry)
            return where + " is " + quoted(item.name()) + ", not " + quoted(kind.entry);
        if (auto p = checkInt(item, "id", kId, where)) return p;
        if (auto p = checkInt(item, kind.second, kind.bounds, where)) return p;
        ++index;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkLayout(const pugi::xml_document& doc) {
    pugi::xml_node root = doc.document_element();
    // A document without a root element gives a null node with an empty name, so it is refused
    // here and needs no test of its own.
    if (std::string_view(root.name()) != "level")
        return "the root element is " + quoted(root.name()) + ", not \"level\"";
    pugi::xml_node blocks = root.child("Blocks");
    if (!blocks) return std::string("it has no \"Blocks\" element");
    if (auto p = checkPositions(blocks)) return p;
    // Enemies may be left out, unlike Blocks; either list may be empty, as checkPositions then has
    // nothing to refuse.
    if (pugi::xml_node enemies = root.child("Enemies")) return checkPositions(enemies);
    return std::nullopt;
}

std::optional<std::string> checkSettings(const pugi::xml_document& doc, LevelValues& values) {
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "lvlConfig")
        return "the root element is " + quoted(root.name()) + ", not \"lvlConfig\"";
    pugi::xml_node settings = root.child("settings");
    if (!settings) return std::string("it has no \"settings\" element");
    // Filled locally and copied out after the last check, so the caller's values stay untouched
    // when a problem is returned.
    LevelValues v;
    if (auto p = readSetting(settings, "startBallSpd", kSpeed, v.startBallSpd)) return p;
    if (auto p = readSetting(settings, "maxBallSpd", kSpeed, v.maxBallSpd)) return p;
    if (auto p = readSetting(settings, "phoenixTime", kSeconds, v.phoenixTime)) return p;
    if (v.startBallSpd <= 0 || v.maxBallSpd <= 0) return std::string("the ball speeds must be above 0");
    if (v.phoenixTime < 0) return std::string("phoenixTime must not be negative");
    // One row describes one list: each element in timedPowerUps must be a powerup with an integer
    // id and a time from 0 to 86400. A new list of this shape needs only a row and the new array
    // size.
    static constexpr std::array<ListKind, 4> lists{{{"randomPowerUps", "powerup", "amt", kAmount},
                                                    {"setPowerUps", "powerup", "block", kBlockCount},
                                                    {"timedPowerUps", "powerup", "time", kSeconds},
                                                    {"pointsBonuses", "pointsBonus", "amt", kAmount}}};
    for (const ListKind& kind : lists) {
        if (auto p = checkList(root, kind)) return p;
    }
    values = v;
    return std::nullopt;
}

}  // namespace levelcheck
