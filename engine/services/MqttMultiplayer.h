#pragma once
// The multiplayer client over an MQTT broker (libmosquitto, non-blocking:
// the frame loop runs its network work through pollAll, so every notice is
// raised on the frame thread). The zone and the rooms are topic prefixes;
// each user in a room keeps one retained record of its variables there, and
// the last will clears it, so a game that drops leaves the room by itself
// (MqttRecord.h has the layout).
//
// connect() only checks that the broker answers on its port: MQTT names the
// user when it connects, so the broker session opens at login(), with the
// user name and password given there. The broker's ACL lets a user write
// its own record only; the room's user limit is checked at join.
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/MqttRecord.h"
#include "engine/services/MultiplayerClient.h"

struct mosquitto;
struct mosquitto_message;

namespace eng {

class MqttMultiplayerClient : public IMultiplayerClient {
public:
    // `presenceRoom`: the room whose record the last will clears; the only
    // room this client joins.
    explicit MqttMultiplayerClient(std::string presenceRoom);
    ~MqttMultiplayerClient() override;
    MqttMultiplayerClient(const MqttMultiplayerClient&) = delete;
    MqttMultiplayerClient& operator=(const MqttMultiplayerClient&) = delete;

    // The frame loop's network step for every client (before the notice pump).
    static void pollAll();
    void poll();

    void connect(const std::string& host, int port) override;
    void login(const std::string& zone, const std::string& user, const std::string& password) override;
    std::vector<RoomInfo> roomList() const override;
    void joinRoom(const std::string& name) override;
    void createRoom(const RoomSettings& settings, bool autoJoin) override;
    void setUserVariables(const std::vector<UserVariable>& variables) override;
    std::vector<MultiplayerUser> users() const override;
    std::optional<MultiplayerUser> me() const override;
    std::string currentRoom() const override { return room_; }
    void leaveRoom(const std::string& name) override;
    void disconnect() override;
    bool isConnected() const override { return phase_ != Phase::Off && phase_ != Phase::Probing; }

    static constexpr int KEEPALIVE_S = 20;

private:
    enum class Phase { Off, Probing, Connected, LoggingIn, LoggedIn };
    struct Member {
        std::string name;
        Value vars;
    };

    void openSession(const std::string& password);
    void pollProbe();
    void pollSession();
    void connected(int rc);
    void subscribed(int mid, int count, const int* granted);
    void message(const std::string& topic, const std::string& payload);
    void roomInfo(const std::string& room, const std::string& payload);
    void userRecord(const std::string& room, const std::string& name, const std::string& payload);
    void synced(const std::string& marker);
    void finishJoin();
    void sessionEnded(const std::string& reason);
    void closeSession();
    void publish(const std::string& topic, const std::string& payload);
    void publishRecord(const std::vector<std::string>& set);
    int subscribe(const std::string& filter);
    void unsubscribe(const std::string& filter);
    Member* member(const std::string& name);
    void dropped(const std::string& what, const std::string& why) const;

    std::string presenceRoom_;
    Phase phase_ = Phase::Off;
    std::string host_;
    int port_ = 0;
    std::future<std::string> probe_;
    std::vector<std::future<std::string>> abandoned_;

    mosquitto* mosq_ = nullptr;
    std::vector<std::pair<mosquitto*, int>> closing_;  // handles flushing their last packets, polls left
    std::optional<int> disconnectRc_;                  // set by the callback, handled after the loop
    std::optional<int> refusedRc_;
    int loginMid_ = -1, joinMid_ = -1, joinCount_ = 0;

    std::string zone_, user_;
    Value vars_ = Value::object();
    std::vector<std::pair<std::string, RoomSettings>> rooms_;
    std::string room_, joining_;
    std::vector<Member> members_;  // in order of arrival
};

}  // namespace eng
