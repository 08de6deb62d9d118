#pragma once
// Shared by the fuzz targets: the input as text, and a quiet log (a line per
// input would make the run slower than the code it tries).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void quiet() {
    static const bool done = [] {
        eng::setLogSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
