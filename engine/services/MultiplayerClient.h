#pragma once
// The multiplayer server's client. Notices:
//   connect     -> "connection" {success, error}
//   login       -> "login" {user} | "loginError" {error}
//   joinRoom, createRoom(autoJoin) -> "roomJoin" {room: {name, maxUsers, isGame}} | "roomJoinError" {error}
//   setUserVariables -> "userVariablesUpdate" {user, changedVars: [names]} to everyone in the room, self included
//   others entering or leaving the room -> "userEnterRoom" / "userExitRoom" {user}
//   "connectionLost" {reason}, "logout"
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Service.h"

namespace eng {

struct RoomSettings {
    std::string name;
    int maxUsers = 10;
    bool isGame = false;
};

struct RoomInfo {
    RoomSettings settings;
    int userCount = 0;
};

struct UserVariable {
    std::string name;
    Value value;  // number, bool, integer or text
};

class MultiplayerUser {
public:
    MultiplayerUser(std::string name, bool isMe, Value variables)
        : name_(std::move(name)), isMe_(isMe), variables_(std::move(variables)) {}
    const std::string& name() const { return name_; }
    bool isItMe() const { return isMe_; }
    // Nothing when never set.
    std::optional<Value> variable(const std::string& name) const;

private:
    std::string name_;
    bool isMe_;
    Value variables_;
};

class IMultiplayerClient : public Service {
public:
    virtual void connect(const std::string& host, int port) = 0;
    virtual void login(const std::string& zone, const std::string& user, const std::string& password) = 0;
    virtual std::vector<RoomInfo> roomList() const = 0;
    virtual void joinRoom(const std::string& name) = 0;
    virtual void createRoom(const RoomSettings& settings, bool autoJoin) = 0;
    virtual void setUserVariables(const std::vector<UserVariable>& variables) = 0;
    // The users of the joined room (empty outside a room).
    virtual std::vector<MultiplayerUser> users() const = 0;
    virtual std::optional<MultiplayerUser> me() const = 0;
    virtual std::string currentRoom() const = 0;
    virtual void leaveRoom(const std::string& name) = 0;
    virtual void disconnect() = 0;
    virtual bool isConnected() const = 0;
};

// Desktop: no server; connecting fails (later, as always).
class DesktopMultiplayerClient : public IMultiplayerClient {
public:
    void connect(const std::string&, int) override {
        notify("connection", {{"success", false}, {"error", "not available"}});
    }
    void login(const std::string&, const std::string&, const std::string&) override {
        notify("loginError", {{"error", "not connected"}});
    }
    std::vector<RoomInfo> roomList() const override { return {}; }
    void joinRoom(const std::string&) override { notify("roomJoinError", {{"error", "not connected"}}); }
    void createRoom(const RoomSettings&, bool) override { notify("roomJoinError", {{"error", "not connected"}}); }
    void setUserVariables(const std::vector<UserVariable>&) override {}
    std::vector<MultiplayerUser> users() const override { return {}; }
    std::optional<MultiplayerUser> me() const override { return std::nullopt; }
    std::string currentRoom() const override { return {}; }
    void leaveRoom(const std::string&) override {}
    void disconnect() override {}
    bool isConnected() const override { return false; }
};

}  // namespace eng
