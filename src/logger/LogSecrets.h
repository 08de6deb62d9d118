#pragma once
// Keeps session ids and passwords out of every log channel: members under a
// secret key and "key=value" / "key: value" pairs in text are masked before
// any channel sees the message.
#include <string>

#include "engine/core/Value.h"

class LogSecrets {
public:
    LogSecrets() = delete;

    // True when masked() would change something.
    static bool hasSecret(const eng::Value& v);
    // A copy with every secret replaced by TraceUtils::MASK.
    static eng::Value masked(const eng::Value& v);
    // "sid=abc&x=1" -> "sid=***&x=1"; "{"password":"pw"}" -> "{"password":"***"}".
    static std::string maskText(const std::string& text);
};
