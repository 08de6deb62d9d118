/*
 * Declares a server and its clients as mutual friends, so that each side changes the other's
 * private state directly and no messages need to be encoded. Clients keep the server alive through
 * a Ref, while the server refers back by plain pointer, which avoids an ownership cycle.
 */
#pragma once
// An in-memory multiplayer server for several clients in one process.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/MultiplayerClient.h"

namespace eng {

class FakeMultiplayerClient;

class FakeMultiplayerServer {
public:
    void setZones(std::set<std::string> zones) { zones_ = std::move(zones); }
    void setAcceptConnections(bool on) { accepting_ = on; }
    // Ends a client's session from the server side ("idle", "kick").
    void dropClient(FakeMultiplayerClient& client, const std::string& reason);
    std::vector<RoomInfo> rooms() const;

private:
    friend class FakeMultiplayerClient;
    struct Room {
        RoomSettings settings;
        // Not owned, and in order of joining; a client is in at most one room's list at a time.
        std::vector<FakeMultiplayerClient*> members;
    };
    std::vector<FakeMultiplayerClient*> inRoom(const std::string& room) const;
    // Also clears the client's room_. With notifyOthers false the remaining members are not told.
    void removeFromRoom(FakeMultiplayerClient& client, bool notifyOthers);

    // A login to a zone outside this set is refused.
    std::set<std::string> zones_ = {"BasicExamples"};
    // Read only on connect, so switching it off leaves existing connections open.
    bool accepting_ = true;
    std::map<std::string, Room> rooms_;
    // Holds clients from construction to destruction, connected or not, so code that searches it
    // must check connected_.
    std::vector<FakeMultiplayerClient*> clients_;
};

class FakeMultiplayerClient : public IMultiplayerClient {
public:
    explicit FakeMultiplayerClient(Ref<FakeMultiplayerServer> server);
    ~FakeMultiplayerClient() override;

    void connect(const std::string& host, int port) override;
    void login(const std::string& zone, const std::string& user, const std::string& password) override;
    std::vector<RoomInfo> roomList() const override { return server_->rooms(); }
    void joinRoom(const std::string& name) override;
    void createRoom(const RoomSettings& settings, bool autoJoin) override;
    void setUserVariables(const std::vector<UserVariable>& variables) override;
    std::vector<MultiplayerUser> users() const override;
    std::optional<MultiplayerUser> me() const override;
    std::string currentRoom() const override { return room_; }
    void leaveRoom(const std::string& name) override;
    void disconnect() override;
    bool isConnected() const override { return connected_; }

    const std::string& userName() const { return user_; }

private:
    friend class FakeMultiplayerServer;
    void enter(const std::string& room);
    void endSession();

    Ref<FakeMultiplayerServer> server_;
    bool connected_ = false;
    std::string user_;  // "" until logged in
    std::string room_;
    // Kept as an object so that values can be set by name; emptied when the session ends.
    Value variables_ = Value::object();
};

}  // namespace eng
