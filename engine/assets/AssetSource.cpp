/*
 * Fetches asset bytes by name. read() asks Resources first and opens a file only when no
 * compiled-in resource has that name, so a resource hides a file of the same name. File names pass
 * through resolve(), which checks them and puts the shared root directory in front.
 */
#include "engine/assets/AssetSource.h"

#include <SDL.h>

#include <fstream>
#include <iterator>

#include "engine/assets/Resources.h"

namespace eng {
namespace {
std::string& rootDir() {
    static std::string r;
    return r;
}
}  // namespace

void AssetSource::setRoot(const std::string& dir) { rootDir() = dir; }

const std::string& AssetSource::root() {
    if (rootDir().empty()) {
        char* base = SDL_GetBasePath();  // "assets" beside the executable
        // SDL's base path already ends in a separator, and may be null where the platform gives
        // none. The result is kept, so SDL is not asked on each call.
        rootDir() = std::string(base ? base : "./") + "assets";
        SDL_free(base);
    }
    return rootDir();
}

std::optional<std::string> AssetSource::resolve(std::string_view url, std::string* error) {
    auto refuse = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string path(url.substr(0, url.find_first_of("?#")));
    if (path.empty()) return refuse("empty path");
    if (path.find(':') != std::string::npos) return refuse("not an app file (scheme)");
    if (path.front() == '/' || path.find('\\') != std::string::npos) return refuse("absolute path refused");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        // Compares whole path segments: "a/../b" is refused while "a..b/c" passes.
        if (path.compare(start, slash - start, "..") == 0 && slash - start == 2) return refuse("\"..\" refused");
        start = slash + 1;
    }
    return root() + "/" + path;
}

std::optional<std::vector<unsigned char>> AssetSource::read(std::string_view source, std::string* error) {
    std::string name(source.substr(0, source.find('?')));
    if (Resources::has(name)) {
        auto bytes = Resources::get(name);
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }
    auto path = resolve(source, error);
    if (!path) return std::nullopt;
    // Binary mode keeps the platform from translating line ends inside images and sounds.
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        if (error) *error = "missing file";
        return std::nullopt;
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace eng
