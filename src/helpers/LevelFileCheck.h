#pragma once
// The checks a level file passes before the store accepts it. Each returns
// the first problem found, in words, or nothing when the file is sound.
#include <optional>
#include <string>

#include <pugixml.hpp>

struct LevelValues;

namespace levelcheck {

// Root "level" with "Blocks" (and optional "Enemies"), every entry with integer "x" and "y"
// within the playfield (a block's width outside it allowed).
std::optional<std::string> checkLayout(const pugi::xml_document& doc);
// Root "lvlConfig"; "settings" with positive speeds and a phoenix time of 0 or more;
// every list entry of its own kind with integer attributes; every number
// within what the game can use. Fills values.
std::optional<std::string> checkSettings(const pugi::xml_document& doc, LevelValues& values);

}  // namespace levelcheck
