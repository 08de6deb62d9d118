/*
 * Checks the map description in two passes over one parsed document: the level slots first, then
 * the decorations, which must not cover those slots. The slot pass returns a box for each slot it
 * read, faulty ones included, and the decoration pass tests its own boxes against them. Both write
 * to the same Report, whose problems become the result.
 */
#include "content/ContentChecks.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "content/CheckSupport.h"

namespace content {
namespace {

constexpr double kMapW = 768;
constexpr double kMapH = 2551 + 512;  // six 512 px strips overlapping by one pixel
constexpr double kSlot = 72;
constexpr double kMinGap = 84;  // between slot centres: room for the label and a finger
constexpr double kJitter = 5;   // decorations wander this far from their place
constexpr int kLevels = 70;

struct Box {
    double left, top, right, bottom;
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// An attribute that is missing or empty fails the first test, trailing text as in "12px" the
// second, and "inf" or "nan", which strtod accepts, the last. The value is written even when the
// result is false.
bool readNumber(const pugi::xml_node& node, const char* name, double& value) {
    const char* text = node.attribute(name).value();
    char* end = nullptr;
    value = std::strtod(text, &end);
    return *text != '\0' && *end == '\0' && std::isfinite(value);
}

// Decoration kinds, how many the map shows of each, and their size at scale 1.
struct Decoration {
    int count;
    double w, h;
};
// Types are looked up by the exact string, closing slash included.
const std::map<std::string, Decoration> kDecorations = {
    {"anims/ship/", {1, 160, 110}},
    {"anims/aliens/green/alien1", {5, 110, 110}},
    {"anims/aliens/purple", {3, 110, 110}},
    {"anims/aliens/red", {3, 110, 110}},
};

std::vector<Box> checkSlots(const pugi::xml_node& levels, Report& report) {
    std::vector<Box> slots;
    for (auto node : levels.children("level")) {
        std::string label = "slot " + std::to_string(slots.size() + 1);
        int id = 0;
        double x = 0, y = 0;
        // The expected id follows from the slots read so far, so one left out makes each later id
        // a fault as well.
        if (!readInt(node, "id", id) || id != int(slots.size()) + 1)
            report.add(label + " has id \"" + node.attribute("id").value() + "\"; ids run 1 to 70 in order");
        if (!readNumber(node, "x", x) || !readNumber(node, "y", y))
            report.add(label + ": \"x\" and \"y\" must be numbers");
        else if (x < 0 || x > kMapW - kSlot || y < 0 || y > kMapH - kSlot) report.add(label + " lies outside the map");
        // A faulty slot is kept too; dropping it would shift the numbering of those after it.
        slots.push_back({x, y, x + kSlot, y + kSlot});
    }
    // Returning here also keeps front() and back() below from being called on an empty list.
    if (slots.size() != kLevels) {
        report.add("has " + std::to_string(slots.size()) + " level slots, expected 70");
        return slots;
    }
    if (slots.front().top != 2640 || slots.back().top != 669)
        report.add("level 1 belongs at y 2640 and level 70 at y 669");
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            // All slots have the same size, so the distance between corners equals that between
            // centres. An offset of 50 by 60 gives about 78.1 and is reported as 78; 60 by 60
            // gives about 84.9 and passes.
            double gap = std::hypot(slots[i].left - slots[j].left, slots[i].top - slots[j].top);
            if (gap < kMinGap)
                report.add("slots " + std::to_string(j + 1) + " and " + std::to_string(i + 1) + " are only " +
                           std::to_string(int(gap)) + " px apart");
        }
    return slots;
}

void checkItems(const pugi::xml_node& items, const std::vector<Box>& slots, Report& report) {
    std::map<std::string, int> counts;
    int index = 0;
    for (auto node : items.children("item")) {
        std::string label = "decoration " + std::to_string(++index);
        std::string type = node.attribute("type").value();
        auto kind = kDecorations.find(type);
        double x = 0, y = 0, scale = 0;
        if (kind == kDecorations.end()) {
            report.add(label + " has the unknown type \"" + type + "\"");
            continue;
        }
        // Counted before its numbers are read, so a malformed decoration is not reported as
        // missing too.
        ++counts[type];
        if (!readNumber(node, "x", x) || !readNumber(node, "y", y) || !readNumber(node, "scale", scale)) {
            report.add(label + ": \"x\", \"y\" and \"scale\" must be numbers");
            continue;
        }
        if (scale < 0.6 || scale > 1.1)
            report.add(label + " has scale " + node.attribute("scale").value() + ", outside 0.6 to 1.1");
        // The box covers the full drift on each side: an alien at x 100 with scale 0.6 is 66 wide
        // and takes up 95 to 171.
        Box box{x - kJitter, y - kJitter, x + kind->second.w * scale + kJitter, y + kind->second.h * scale + kJitter};
        if (box.left < 0 || box.right > kMapW) report.add(label + " sticks out of the map's width");
        for (std::size_t s = 0; s < slots.size(); ++s)
            if (box.overlaps(slots[s])) report.add(label + " (" + type + ") covers slot " + std::to_string(s + 1));
    }
    // A type that never occurred gets a count of 0 from the lookup and is reported like a wrong
    // count.
    for (const auto& [type, kind] : kDecorations)
        if (counts[type] != kind.count)
            report.add("has " + std::to_string(counts[type]) + " \"" + type + "\" decorations, expected " +
                       std::to_string(kind.count));
}

}  // namespace

Problems checkMap(const std::string& file, std::string_view text) {
    Report report(file);
    pugi::xml_document doc;
    if (!parseXml(doc, text, report)) return report.take();
    auto root = doc.child("data");
    if (!root) report.add("root element must be \"data\"");
    auto slots = checkSlots(root.child("levels"), report);
    checkItems(root.child("items"), slots, report);
    return report.take();
}

}  // namespace content
