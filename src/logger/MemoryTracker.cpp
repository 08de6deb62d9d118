/*
 * Turns a tracked label into an ordinary log line through logger::log.
 */
#include "logger/MemoryTracker.h"

#include <string>

#include "Config.h"
#include "logger/Log.h"

void MemoryTracker::track(const void* object, std::string_view label) {
    if constexpr (!Config::MEMORY_CHECKER) return;
    logger::log("track : " + std::string(label));
}
