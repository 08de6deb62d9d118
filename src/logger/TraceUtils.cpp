/*
 * Walks a parsed value and logs it line by line, with objectAt and arrayAt calling each other and
 * passing on one shared depth count. isSecretKey decides which members are masked, and LogSecrets
 * relies on it as well.
 */
#include "logger/TraceUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "logger/Log.h"

namespace {
void depthNote() { logger::log("(deeper levels not shown)"); }
}  // namespace

bool TraceUtils::isSecretKey(std::string_view key) {
    std::string k(key);
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    // Short words must match whole, so "pass" does not catch "passenger"; the two longer ones
    // below match anywhere, as in "oldPassword".
    static constexpr std::array<std::string_view, 8> exact{"sid", "sessionid", "session_id", "pass",
                                                           "pwd", "passwd",    "token",      "secret"};
    if (std::find(exact.begin(), exact.end(), k) != exact.end()) return true;
    return k.find("password") != std::string::npos || k.find("sessionid") != std::string::npos;
}

void TraceUtils::traceObject(const eng::Value& obj) { objectAt(obj, 0); }
void TraceUtils::traceArray(const eng::Value& arr) { arrayAt(arr, 0); }

void TraceUtils::objectAt(const eng::Value& obj, int depth) {
    if (!obj.is_object()) return;
    // The outermost value has depth 0, so levels 0 to 7 are listed and the next one gets the note.
    if (depth >= MAX_DEPTH) return depthNote();
    for (const auto& [key, value] : obj.items()) {
        if (isSecretKey(key)) {
            logger::log(key + " - > " + MASK);
            // Skips the descent too, so nothing below a secret key is logged.
            continue;
        }
        logger::log(key + " - > " + eng::toText(value));
        if (value.is_object()) objectAt(value, depth + 1);
        else if (value.is_array()) arrayAt(value, depth + 1);
    }
}

void TraceUtils::arrayAt(const eng::Value& arr, int depth) {
    if (!arr.is_array()) return;
    if (depth >= MAX_DEPTH) return depthNote();
    for (const auto& item : arr) {
        if (item.is_object()) objectAt(item, depth + 1);
        else logger::log(eng::toText(item));
    }
}
