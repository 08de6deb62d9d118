#pragma once
// The texture names, frame sets and prefixes the game asks for, by group.
#include <string>
#include <vector>

namespace manifest {

// A frame prefix: "name_0001".. (or "name0001".. when it ends in '/').
struct Prefix {
    const char* prefix;
    int minFrames;  // at least this many (the stated count, or the recommended one)
    int maxFrames;  // 0 = no upper bound
};

// A numbered set looked up name by name: base + number, `digits` wide (0 = no padding).
struct NumberedSet {
    const char* base;
    int first, last, digits;
};

struct Group {
    const char* name;
    std::vector<std::string> atlases;
    std::vector<std::string> names;
    std::vector<NumberedSet> sets;
    std::vector<Prefix> prefixes;
};

const Group& common();
const Group& menu();
const Group& game();

// Every name of a group's exact-name sets, expanded.
std::vector<std::string> expand(const NumberedSet& s);

}  // namespace manifest
