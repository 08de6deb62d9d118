/*
 * Reads, writes and renames localStorage entries through small JavaScript functions that catch the
 * browser's exceptions, so none reaches the C++ side. Text comes back from them as a malloc'ed
 * copy, which take() turns into a string and frees. Each method puts prefix_ before the names it
 * is given, so callers pass bare file names.
 */
#include "engine/web/LocalStorageBackend.h"

#include <emscripten.h>

#include <cstdlib>

namespace eng {
namespace {

// JavaScript below: clang-format leaves it as written.
// clang-format off
EM_JS(char*, nbx_storage_get, (const char* key), {
    try {
        var v = localStorage.getItem(UTF8ToString(key));
        // An entry holding "" comes back as an allocated empty string, not 0, so read() can tell
        // it from a missing one.
        return v === null ? 0 : allocateUTF8(v);
    } catch (e) { return 0; }
});

// "" on success, else the browser's reason (quota, storage switched off).
EM_JS(char*, nbx_storage_set, (const char* key, const char* value), {
    try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return allocateUTF8(""); }
    catch (e) { return allocateUTF8(String(e && e.name || e)); }
});

EM_JS(void, nbx_storage_remove, (const char* key), {
    try { localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
// clang-format on

std::optional<std::string> take(char* text) {
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

}  // namespace

std::optional<std::string> LocalStorageBackend::read(const std::string& fileName) {
    return take(nbx_storage_get((prefix_ + fileName).c_str()));
}

std::string LocalStorageBackend::write(const std::string& fileName, const std::string& bytes) {
    return take(nbx_storage_set((prefix_ + fileName).c_str(), bytes.c_str())).value_or("storage unavailable");
}

std::string LocalStorageBackend::setAside(const std::string& fileName, const std::string& newName) {
    if (auto old = read(fileName)) write(newName, *old);
    nbx_storage_remove((prefix_ + fileName).c_str());
    return newName;
}

}  // namespace eng
