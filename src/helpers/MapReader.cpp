/*
 * Turns the text of the map description into a list of slots and a list of items. The parse method
 * loads the XML and walks it twice with eachBelow, converting one attribute at a time through
 * number. A document that cannot be loaded ends the work with error set, while a bad element costs
 * only itself and a log line.
 */
#include "helpers/MapReader.h"

#include <charconv>
#include <cmath>
#include <optional>

#include <pugixml.hpp>

#include "logger/Log.h"

namespace {

// Empty for a missing attribute as well as for a malformed one, so callers need a single test. "
// 1.5 " gives 1.5, but "1.5px" fails because the conversion stops before the p.
std::optional<double> number(const pugi::xml_node& node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return std::nullopt;
    std::string_view text = a.value();
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also accepts "inf" and "nan", which would poison later coordinates.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

void badElement(const char* what, std::size_t index) {
    logger::error(std::string("map.xml: ") + what + " #" + std::to_string(index + 1) + " has a bad attribute, skipped");
}

// The elements named `leaf` anywhere below the root's children named `group`.
template <class F>
void eachBelow(const pugi::xml_node& root, const char* group, const char* leaf, F&& fn) {
    for (pugi::xml_node g : root.children(group)) {
        for (pugi::xpath_node n : g.select_nodes((std::string(".//") + leaf).c_str())) fn(n.node());
    }
}

}  // namespace

MapDescription MapReader::parse(std::string_view xml) {
    MapDescription out;
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    pugi::xml_node root = doc.document_element();
    if (!res || !root) {
        out.error = std::string("map.xml is not XML: ") + (res ? "no root element" : res.description());
        return out;
    }
    std::size_t index = 0;
    eachBelow(root, "levels", "level", [&](const pugi::xml_node& n) {
        auto id = number(n, "id");
        auto x = number(n, "x");
        auto y = number(n, "y");
        // The range test must come before the cast, since converting an out-of-range double to an
        // unsigned integer is undefined. An id of 2.5 fails the floor comparison.
        if (!id || *id < 0 || *id != std::floor(*id) || *id > 4294967295.0 || !x || !y) {
            // Skipped elements advance the index too, so the third level is reported as #3
            // whatever happened to the first two.
            badElement("level", index++);
            return;
        }
        out.slots.push_back({static_cast<std::uint32_t>(*id), *x, *y});
        ++index;
    });
    index = 0;
    eachBelow(root, "items", "item", [&](const pugi::xml_node& n) {
        auto x = number(n, "x");
        auto y = number(n, "y");
        auto scale = number(n, "scale");
        if (!x || !y || !scale) {
            badElement("item", index++);
            return;
        }
        out.items.push_back({n.attribute("type").value(), *scale, *x, *y});
        ++index;
    });
    return out;
}
