/*
 * Resolves a type to a readable class name and stores it, so a log call keeps no pointer to the
 * object.
 */
#include "logger/LogObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeindex>

namespace {
// Demangling allocates, and the same few classes log over and over.
const std::string& readableName(const std::type_info& type) {
    static std::map<std::type_index, std::string> cache;
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : type.name();
    std::free(raw);
    // The returned reference stays valid because later map inserts do not move existing entries,
    // and none is erased here.
    return cache.emplace(type, std::move(name)).first->second;
}
}  // namespace

LogObject LogObject::named(std::string className) {
    LogObject o;
    o.present_ = true;
    o.name_ = std::move(className);
    return o;
}

// Reached only for a non-null pointer.
void LogObject::set(const std::type_info& type) {
    present_ = true;
    name_ = readableName(type);
}
