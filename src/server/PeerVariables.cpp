/*
 * Reads a peer's variable as a number, a flag or a text in the same steps: fetch it, treat missing
 * and null alike as unset, and check the type before the typed read. An unset variable passes
 * silently, while a wrong type is logged with the variable, the user and the expected kind.
 */
#include "server/PeerVariables.h"

#include <cmath>

#include "logger/Log.h"

namespace {

// The value is not repeated: it may be anything a peer chose to send.
void refuse(const eng::MultiplayerUser& user, const std::string& name, const char* expected) {
    logger::error("Ignored variable " + name + " of " + user.name() + ": not " + expected,
                  LogObject::named("PeerVariables"));
}

// Null counts as never set.
std::optional<eng::Value> present(const eng::MultiplayerUser& user, const std::string& name) {
    auto v = user.variable(name);
    if (v && v->is_null()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> PeerVariables::number(const eng::MultiplayerUser& user, const std::string& name) {
    auto v = present(user, name);
    if (!v) return std::nullopt;
    // The type test must come first, since the finite test already reads the value as a double.
    // Whole numbers pass too.
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
        refuse(user, name, "a finite number");
        return std::nullopt;
    }
    return v->get<double>();
}

bool PeerVariables::flag(const eng::MultiplayerUser& user, const std::string& name) {
    auto v = present(user, name);
    if (!v) return false;
    // Nothing is converted: 1 or "true" is refused and reads as false.
    if (!v->is_boolean()) {
        refuse(user, name, "a flag");
        return false;
    }
    return v->get<bool>();
}

std::optional<std::string> PeerVariables::text(const eng::MultiplayerUser& user, const std::string& name) {
    auto v = present(user, name);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        refuse(user, name, "a text");
        return std::nullopt;
    }
    return v->get<std::string>();
}
