/*
 * Keeps a table from names to bytes linked into the program: addTable() fills it and the lookups
 * read it. The spans point into the caller's arrays without copying, so those arrays must outlive
 * the table's use.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <map>

namespace eng {
namespace {
// Built on first use, so addTable() may run during static initialisation in whatever order files
// start. std::less<> allows lookups by string_view without building a string.
std::map<std::string, std::span<const unsigned char>, std::less<>>& table() {
    static std::map<std::string, std::span<const unsigned char>, std::less<>> t;
    return t;
}
}  // namespace

bool Resources::addTable(const Entry* entries, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        // end is one past the last byte; a repeated name replaces the earlier entry.
        table()[e.name] = std::span<const unsigned char>(e.begin, static_cast<std::size_t>(e.end - e.begin));
    }
    return true;
}

std::span<const unsigned char> Resources::get(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? std::span<const unsigned char>() : it->second;
}

bool Resources::has(std::string_view name) { return table().find(name) != table().end(); }

std::string Resources::text(std::string_view name) {
    auto bytes = get(name);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::string> Resources::list(std::string_view prefix) {
    std::vector<std::string> out;
    for (auto it = table().lower_bound(prefix); it != table().end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace eng
