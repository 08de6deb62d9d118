#pragma once
// Where asset bytes come from: a compiled-in resource name, or an app file
// under the assets root. A query ("?version=1") is ignored for reading;
// "..", absolute paths, backslashes and other schemes are refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AssetSource {
public:
    static void setRoot(const std::string& dir);
    static const std::string& root();
    // The path under the root, or nothing (with *error) when refused.
    static std::optional<std::string> resolve(std::string_view url, std::string* error = nullptr);
    // The bytes, or nothing with *error ("missing", "refused"...).
    static std::optional<std::vector<unsigned char>> read(std::string_view source, std::string* error = nullptr);
};

}  // namespace eng
