/*
 * Plays a multiplayer server and its clients in memory, with no network. Clients go through
 * connect(), login(), then createRoom() or joinRoom(), and each later step checks the state the
 * one before it left. The server holds raw pointers to clients, in clients_ and in the rooms'
 * member lists, so a client enters itself when built and takes itself out when destroyed. An empty
 * user_ means not logged in, an empty room_ means in no room.
 */
#include "engine/services/FakeMultiplayer.h"

#include <algorithm>

namespace eng {

namespace {
Value roomValue(const RoomSettings& s) { return {{"name", s.name}, {"maxUsers", s.maxUsers}, {"isGame", s.isGame}}; }
}  // namespace

std::optional<Value> MultiplayerUser::variable(const std::string& name) const {
    if (!variables_.is_object() || !variables_.contains(name)) return std::nullopt;
    return variables_[name];
}

// ---- server

std::vector<RoomInfo> FakeMultiplayerServer::rooms() const {
    std::vector<RoomInfo> out;
    for (const auto& [name, room] : rooms_) out.push_back({room.settings, static_cast<int>(room.members.size())});
    return out;
}

std::vector<FakeMultiplayerClient*> FakeMultiplayerServer::inRoom(const std::string& room) const {
    auto it = rooms_.find(room);
    return it == rooms_.end() ? std::vector<FakeMultiplayerClient*>{} : it->second.members;
}

void FakeMultiplayerServer::removeFromRoom(FakeMultiplayerClient& client, bool notifyOthers) {
    auto it = rooms_.find(client.room_);
    // room_ is cleared before the others are told, but user_ must still be set, as the notice
    // carries it. That is why endSession() calls this before it clears user_.
    client.room_.clear();
    if (it == rooms_.end()) return;
    std::erase(it->second.members, &client);
    if (notifyOthers)
        for (auto* other : it->second.members) other->notify("userExitRoom", {{"user", client.user_}});
}

void FakeMultiplayerServer::dropClient(FakeMultiplayerClient& client, const std::string& reason) {
    if (!client.connected_) return;
    client.endSession();
    client.notify("connectionLost", {{"reason", reason}});
}

// ---- client

FakeMultiplayerClient::FakeMultiplayerClient(Ref<FakeMultiplayerServer> server) : server_(std::move(server)) {
    server_->clients_.push_back(this);
}

FakeMultiplayerClient::~FakeMultiplayerClient() {
    server_->removeFromRoom(*this, true);
    std::erase(server_->clients_, this);
}

void FakeMultiplayerClient::connect(const std::string&, int) {
    // The host and port are ignored; the server's accepting_ flag alone decides.
    connected_ = server_->accepting_;
    if (connected_) notify("connection", {{"success", true}, {"error", ""}});
    else notify("connection", {{"success", false}, {"error", "connection refused"}});
}

void FakeMultiplayerClient::login(const std::string& zone, const std::string& user, const std::string&) {
    if (!connected_) return notify("loginError", {{"error", "not connected"}});
    if (!server_->zones_.contains(zone)) return notify("loginError", {{"error", "unknown zone"}});
    // This client is left out of the search, so it can log in again under its own name. A
    // disconnected client does not hold a name.
    const bool taken = std::any_of(server_->clients_.begin(), server_->clients_.end(),
                                   [&](auto* c) { return c != this && c->connected_ && c->user_ == user; });
    if (taken || user.empty()) return notify("loginError", {{"error", "name taken"}});
    user_ = user;
    notify("login", {{"user", user}});
}

void FakeMultiplayerClient::enter(const std::string& name) {
    // operator[] would create a missing room, so callers make sure it exists first.
    auto& room = server_->rooms_[name];
    // Checked before the old room is left, so a refused client stays where it was. With maxUsers 2
    // and two members, 2 >= 2 refuses the third.
    if (static_cast<int>(room.members.size()) >= room.settings.maxUsers)
        return notify("roomJoinError", {{"error", "room full"}});
    server_->removeFromRoom(*this, true);
    // The others are told before this client joins the list, so it gets roomJoin but not its own
    // userEnterRoom.
    for (auto* other : room.members) other->notify("userEnterRoom", {{"user", user_}});
    room.members.push_back(this);
    room_ = name;
    notify("roomJoin", {{"room", roomValue(room.settings)}});
}

void FakeMultiplayerClient::joinRoom(const std::string& name) {
    if (user_.empty()) return notify("roomJoinError", {{"error", "not logged in"}});
    if (!server_->rooms_.contains(name)) return notify("roomJoinError", {{"error", "no such room"}});
    enter(name);
}

void FakeMultiplayerClient::createRoom(const RoomSettings& settings, bool autoJoin) {
    if (user_.empty()) return notify("roomJoinError", {{"error", "not logged in"}});
    if (server_->rooms_.contains(settings.name)) return notify("roomJoinError", {{"error", "room exists"}});
    server_->rooms_[settings.name].settings = settings;
    // The room stays even if enter() refuses, as with maxUsers 0. Without autoJoin no notice goes
    // out.
    if (autoJoin) enter(settings.name);
}

void FakeMultiplayerClient::setUserVariables(const std::vector<UserVariable>& variables) {
    if (user_.empty()) return;
    Value changed = Value::array();
    for (const auto& v : variables) {
        // A name given twice keeps the last value but is listed twice in changedVars. The notice
        // carries names only; the values are read through users().
        variables_[v.name] = v.value;
        changed.push_back(v.name);
    }
    // Outside a room only the user hears of it.
    auto members = room_.empty() ? std::vector<FakeMultiplayerClient*>{this} : server_->inRoom(room_);
    for (auto* member : members) member->notify("userVariablesUpdate", {{"user", user_}, {"changedVars", changed}});
}

std::vector<MultiplayerUser> FakeMultiplayerClient::users() const {
    std::vector<MultiplayerUser> out;
    for (auto* member : server_->inRoom(room_)) out.emplace_back(member->user_, member == this, member->variables_);
    return out;
}

std::optional<MultiplayerUser> FakeMultiplayerClient::me() const {
    if (user_.empty()) return std::nullopt;
    return MultiplayerUser(user_, true, variables_);
}

void FakeMultiplayerClient::leaveRoom(const std::string& name) {
    if (room_ == name) server_->removeFromRoom(*this, true);
}

void FakeMultiplayerClient::endSession() {
    server_->removeFromRoom(*this, true);
    connected_ = false;
    user_.clear();
    variables_ = Value::object();
}

void FakeMultiplayerClient::disconnect() {
    if (!connected_) return;
    // Read before endSession() clears user_, or the logout notice would not go out.
    const bool wasLoggedIn = !user_.empty();
    endSession();
    if (wasLoggedIn) notify("logout");
    notify("connectionLost", {{"reason", "manual"}});
}

}  // namespace eng
