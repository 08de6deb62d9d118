#pragma once
// Files compiled into the program at build time (fonts, level files, particle
// descriptions, sounds, the loading-screen pictures).
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Resources {
public:
    struct Entry {
        const char* name;
        const unsigned char* begin;
        const unsigned char* end;
    };

    // Called by the generated resource table during static initialisation.
    static bool addTable(const Entry* entries, std::size_t count);

    // The bytes of a resource, or an empty span when there is none by that name.
    static std::span<const unsigned char> get(std::string_view name);
    static bool has(std::string_view name);
    static std::string text(std::string_view name);
    // Names starting with prefix, in byte order.
    static std::vector<std::string> list(std::string_view prefix = {});
};

}  // namespace eng
