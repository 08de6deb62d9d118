#pragma once
// Dumps a parsed object (the local data entry, a portal reply, deep-link data)
// one property per log line as "key - > value", descending into nested objects
// and arrays. Secrets (session ids, passwords) are written as "***", and the
// descent stops at a fixed depth.
#include <string_view>

#include "engine/core/Value.h"

class TraceUtils {
public:
    TraceUtils() = delete;

    static constexpr int MAX_DEPTH = 8;
    static constexpr const char* MASK = "***";

    static void traceObject(const eng::Value& obj);
    static void traceArray(const eng::Value& arr);
    // True for keys such as "sid", "sessionID" and "password" (any case).
    static bool isSecretKey(std::string_view key);

private:
    static void objectAt(const eng::Value& obj, int depth);
    static void arrayAt(const eng::Value& arr, int depth);
};
