#pragma once
// How the multiplayer client lays a zone out on an MQTT broker, and the one
// message each user keeps there. Topics (the zone and the room are prefixes):
//   ZONE/rooms/ROOM/info         retained room settings {name, maxUsers, isGame}
//   ZONE/rooms/ROOM/users/NAME   retained record of one user in the room:
//                                {"vars": {...}, "set": [names set by the last request]};
//                                an empty retained message (also the last will) clears it
//   ZONE/sync/NAME               a marker a client sends itself: when it comes
//                                back, every retained message before it has arrived
// Everything read here comes from other clients: a record that is too big,
// not JSON, or holds a value of a type we do not keep is refused whole.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/services/MultiplayerClient.h"

namespace eng::mqtt {

constexpr std::size_t MAX_PAYLOAD = 4096;
constexpr std::size_t MAX_VARIABLES = 32;
constexpr std::size_t MAX_NAME = 64;
constexpr std::size_t MAX_TEXT = 256;
constexpr int MAX_ROOM_USERS = 1000;

std::string roomInfoTopic(const std::string& zone, const std::string& room);
std::string roomInfoFilter(const std::string& zone);
std::string usersTopic(const std::string& zone, const std::string& room, const std::string& user);
std::string usersFilter(const std::string& zone, const std::string& room);
std::string syncTopic(const std::string& zone, const std::string& user);

// A user or room name that can stand as one topic level.
bool validName(const std::string& name);

struct Record {
    Value vars = Value::object();
    std::vector<std::string> set;
};
std::string encode(const Record& record);
// Nothing, with the reason in `why`, for anything but a well-formed record.
std::optional<Record> decodeRecord(const std::string& payload, std::string& why);

std::string encode(const RoomSettings& room);
std::optional<RoomSettings> decodeRoom(const std::string& payload, std::string& why);

// What a topic names, relative to the zone.
struct TopicParts {
    enum Kind { Other, RoomInfo, User, Sync } kind = Other;
    std::string room, name;
};
TopicParts parseTopic(const std::string& zone, const std::string& topic);

}  // namespace eng::mqtt
