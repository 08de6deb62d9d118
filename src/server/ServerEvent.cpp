/*
 * Looks up members of a reply and builds the event for one that could not be read.
 */
#include "server/ServerEvent.h"

const eng::Value& ServerEvent::field(const std::string& key) const {
    // A reference is returned, so the null for a missing member is static and outlives the call.
    static const eng::Value none;
    if (!data.is_object()) return none;
    auto it = data.find(key);
    return it == data.end() ? none : *it;
}

std::string ServerEvent::errorText() const {
    const eng::Value& e = field("error");
    // null and false say "no error" as plainly as an absent member.
    if (e.is_null() || (e.is_boolean() && !e.get<bool>())) return {};
    return e.is_string() ? e.get<std::string>() : eng::toText(e);
}

ServerEvent ServerEvent::unreadable(bool withErrorObject) {
    ServerEvent e = withErrorObject ? received(eng::Value{{"error", UNREADABLE}}) : receivedNothing();
    e.unreadable_ = true;
    return e;
}
