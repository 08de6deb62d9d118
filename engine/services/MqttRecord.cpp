/*
 * Builds and splits the zone's topics, and turns user records and room settings into JSON and
 * back. The encoders write what they are given, while the decoders check size, shape and limits
 * and return nothing, with the reason in `why`, if a check fails. Both decoders start in
 * parseObject; parseTopic only splits, so checking the names it returns is left to its callers.
 */
#include "engine/services/MqttRecord.h"

#include <cmath>

namespace eng::mqtt {

std::string roomInfoTopic(const std::string& zone, const std::string& room) {
    return zone + "/rooms/" + room + "/info";
}
// The plus stands for exactly one level: this matches each room's info topic but no user record.
std::string roomInfoFilter(const std::string& zone) { return zone + "/rooms/+/info"; }
std::string usersTopic(const std::string& zone, const std::string& room, const std::string& user) {
    return zone + "/rooms/" + room + "/users/" + user;
}
std::string usersFilter(const std::string& zone, const std::string& room) {
    return zone + "/rooms/" + room + "/users/+";
}
std::string syncTopic(const std::string& zone, const std::string& user) { return zone + "/sync/" + user; }

namespace {

bool validUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the number of bytes to follow: 0xC3 shifted by 5 is 6, so one more,
        // and 0xA9 shifted by 6 is 2, a proper continuation. A continuation byte in lead position
        // gives -1.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Catches a character cut off at the end, such as a last byte 0xC3, before the loop would
        // read past the string.
        if (extra < 0 || i + std::size_t(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + std::size_t(k)]) >> 6) != 2) return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

// A value we keep: a finite number, a flag or a short text.
bool keptValue(const Value& v) {
    if (v.is_boolean()) return true;
    if (v.is_number()) return std::isfinite(v.get<double>());
    return v.is_string() && v.get<std::string>().size() <= MAX_TEXT;
}

std::optional<Value> parseObject(const std::string& payload, std::string& why) {
    // Tested before parsing, so an oversized payload costs no parse.
    if (payload.size() > MAX_PAYLOAD) {
        why = "too big (" + std::to_string(payload.size()) + " bytes)";
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value, which the object test below
    // refuses too.
    Value v = Value::parse(payload, nullptr, false);
    if (!v.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    return v;
}

}  // namespace

bool validName(const std::string& name) {
    if (name.empty() || name.size() > MAX_NAME || !validUtf8(name)) return false;
    // Unsigned matters: as signed chars, the bytes of non-ASCII letters would be negative and fail
    // the control character test. The length limit counts bytes, not letters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '+' || c == '#') return false;
    return true;
}

std::string encode(const Record& record) {
    Value set = Value::array();
    for (const auto& n : record.set) set.push_back(n);
    return Value{{"vars", record.vars}, {"set", set}}.dump();
}

std::optional<Record> decodeRecord(const std::string& payload, std::string& why) {
    auto v = parseObject(payload, why);
    if (!v) return std::nullopt;
    // A missing "vars" becomes null and is refused, while a missing "set" counts as no changes.
    const Value vars = v->contains("vars") ? (*v)["vars"] : Value();
    const Value set = v->contains("set") ? (*v)["set"] : Value::array();
    if (!vars.is_object() || vars.size() > MAX_VARIABLES || !set.is_array() || set.size() > MAX_VARIABLES) {
        why = "no variables object, or too many";
        return std::nullopt;
    }
    Record r;
    for (const auto& [name, value] : vars.items()) {
        if (name.size() > MAX_NAME || !keptValue(value)) {
            why = "variable \"" + name.substr(0, MAX_NAME) + "\" is not a number, flag or short text";
            return std::nullopt;
        }
    }
    for (const auto& n : set) {
        // Guarantees that each changed name can be looked up in the record's variables.
        if (!n.is_string() || !vars.contains(n.get<std::string>())) {
            why = "a changed name that is not one of its variables";
            return std::nullopt;
        }
        r.set.push_back(n.get<std::string>());
    }
    r.vars = vars;
    return r;
}

std::string encode(const RoomSettings& room) {
    return Value{{"name", room.name}, {"maxUsers", room.maxUsers}, {"isGame", room.isGame}}.dump();
}

std::optional<RoomSettings> decodeRoom(const std::string& payload, std::string& why) {
    auto v = parseObject(payload, why);
    if (!v) return std::nullopt;
    // A missing field becomes null and fails its type test below.
    const Value name = v->value("name", Value()), max = v->value("maxUsers", Value()),
                game = v->value("isGame", Value());
    if (!name.is_string() || !validName(name.get<std::string>()) || !max.is_number_integer() || !game.is_boolean() ||
        max.get<long long>() < 1 || max.get<long long>() > MAX_ROOM_USERS) {
        why = "room settings out of shape or range";
        return std::nullopt;
    }
    // The range was tested as long long, so narrowing to int loses nothing.
    return RoomSettings{name.get<std::string>(), int(max.get<long long>()), game.get<bool>()};
}

TopicParts parseTopic(const std::string& zone, const std::string& topic) {
    TopicParts p;
    if (!topic.starts_with(zone + "/")) return p;
    std::vector<std::string> parts;
    std::size_t at = zone.size() + 1;
    // With zone "z", "z/rooms/a/users/b" splits into rooms, a, users, b and gives User with room a
    // and name b. Other shapes stay Other.
    while (true) {
        const auto slash = topic.find('/', at);
        parts.push_back(topic.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    if (parts.size() == 2 && parts[0] == "sync") p = {TopicParts::Sync, "", parts[1]};
    else if (parts.size() == 3 && parts[0] == "rooms" && parts[2] == "info") p = {TopicParts::RoomInfo, parts[1], ""};
    else if (parts.size() == 4 && parts[0] == "rooms" && parts[2] == "users")
        p = {TopicParts::User, parts[1], parts[3]};
    return p;
}

}  // namespace eng::mqtt
