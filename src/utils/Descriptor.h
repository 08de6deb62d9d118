#pragma once
// The installed application's own description.
#include <string>

class Descriptor {
public:
    Descriptor() = delete;

    // Its version number ("1.5").
    static std::string version();
};
