#pragma once
// Reading a relative URL as an app file under the assets root. A query is
// ignored; "..", absolute paths and backslashes are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class AppFiles {
public:
    // The path under root, or nothing when the URL would leave it.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& root, std::string_view url);
    // The bytes, or nothing when the file cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& file);
};

}  // namespace eng
