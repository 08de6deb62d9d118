#pragma once
// Memory tracking hook of the development builds; does nothing while
// Config::MEMORY_CHECKER is off, as in every release build.
#include <string_view>

class MemoryTracker {
public:
    MemoryTracker() = delete;

    static void track(const void* object, std::string_view label);
};
