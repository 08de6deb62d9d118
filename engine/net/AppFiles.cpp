/*
 * Maps a relative URL to a path below a root folder and reads a file's bytes, both answering with
 * an empty optional on refusal or failure.
 */
#include "engine/net/AppFiles.h"

#include <fstream>
#include <sstream>

#include "engine/net/Url.h"

namespace eng {

std::optional<std::filesystem::path> AppFiles::resolve(const std::filesystem::path& root, std::string_view url) {
    // The query goes before decoding, so an encoded "%3F" stays in the name; the checks below then
    // see decoded text, "%2e%2e" as "..".
    std::string rel = Url::decodeComponent(Url::stripQuery(url));
    if (rel.empty() || rel.front() == '/' || rel.find('\\') != std::string::npos || rel.find('\0') != std::string::npos)
        return std::nullopt;
    std::filesystem::path p(rel);
    if (p.is_absolute() || p.has_root_name()) return std::nullopt;
    for (const auto& part : p)
        if (part == "..") return std::nullopt;
    return root / p;
}

std::optional<std::string> AppFiles::read(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace eng
