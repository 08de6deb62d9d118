#include "engine/web/WebPageBridge.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/core/Value.h"

namespace eng {
namespace {

// Texts made by the page are handed over as malloc'ed UTF-8 (null for none).
// JavaScript below: clang-format leaves it as written.
// clang-format off
EM_JS(char*, nbx_page_param, (const char* name), {
    var v = new URLSearchParams(location.search).get(UTF8ToString(name));
    return v === null ? 0 : allocateUTF8(v);
});

EM_JS(char*, nbx_page_params, (), {
    var all = [];
    new URLSearchParams(location.search).forEach(function(v, k) { all.push([k, v]); });
    return allocateUTF8(JSON.stringify(all));
});

// A page function that is missing or throws is the page's business: the
// game goes on (a log channel must never stop it).
EM_JS(void, nbx_page_call, (const char* name, const char* text), {
    try {
        var path = UTF8ToString(name).split("."), owner = globalThis, fn = globalThis;
        for (var i = 0; i < path.length && fn; ++i) { owner = fn; fn = fn[path[i]]; }
        if (typeof fn === "function") fn.call(owner, UTF8ToString(text));
    } catch (e) {}
});

EM_JS(void, nbx_page_script, (const char* js), {
    try { (0, eval)(UTF8ToString(js)); } catch (e) {}
});
// clang-format on

std::optional<std::string> takeText(char* text) {
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

}  // namespace

std::optional<std::string> WebPageBridge::parameter(const std::string& name) const {
    return takeText(nbx_page_param(name.c_str()));
}

void WebPageBridge::callFunction(const std::string& name, const std::string& textArg) {
    nbx_page_call(name.c_str(), textArg.c_str());
}

void WebPageBridge::runScript(const std::string& js) { nbx_page_script(js.c_str()); }

std::vector<std::pair<std::string, std::string>> WebPageBridge::allParameters() {
    std::vector<std::pair<std::string, std::string>> out;
    Value all = Value::parse(takeText(nbx_page_params()).value_or("[]"), nullptr, false);
    if (!all.is_array()) return out;
    for (const auto& pair : all)
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
            out.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    return out;
}

}  // namespace eng
