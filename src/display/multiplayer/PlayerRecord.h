#pragma once
// Reading a room member's variables for the lobby. They are other clients'
// data: a null counts as never set, and a value shows as the text it prints.
#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "engine/services/MultiplayerClient.h"

namespace playerrecord {

inline std::optional<eng::Value> variable(const eng::MultiplayerUser& user, const std::string& name) {
    auto v = user.variable(name);
    if (v && v->is_null()) return std::nullopt;
    return v;
}

inline bool has(const eng::MultiplayerUser& user, const std::string& name) { return variable(user, name).has_value(); }

// Texts as they are, anything else as a script would print it.
inline std::optional<std::string> text(const eng::MultiplayerUser& user, const std::string& name) {
    auto v = variable(user, name);
    if (!v) return std::nullopt;
    return v->is_string() ? v->get<std::string>() : eng::toText(*v);
}

}  // namespace playerrecord
