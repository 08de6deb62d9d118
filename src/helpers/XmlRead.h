#pragma once
// Strict readers for the numbers of the level files: the whole text (blanks
// around it aside) must be the number, so "12abc" or "" is an error rather
// than a silent 0.
#include <cstdint>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

namespace xmlread {

std::optional<std::int32_t> toInt(std::string_view text);
// A finite decimal number.
std::optional<double> toDecimal(std::string_view text);
// The attribute as an integer; none when it is absent or not an integer.
std::optional<std::int32_t> intAttr(const pugi::xml_node& node, const char* name);

}  // namespace xmlread
