#pragma once
// The challenge mode's client of the multiplayer server: connects, logs in,
// enters the one shared game room, publishes this player's state as user
// variables, polls the room's user list for the lobby every 2 seconds,
// notices when another player names this one as challenger, and forwards the
// challenger's score during the game. The lobby does the matching itself.
//
// Only built into play when Config::MULTIPLAYER is on. Every library notice
// arrives on the application thread, after the call that caused it.
//
// Other players' variables are outside data: a value of the wrong type is
// logged and read as absent.
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Timers.h"
#include "engine/core/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Subscription.h"
#include "engine/services/MultiplayerClient.h"

class ChallengeServer : public eng::EventDispatcher {
    // Only getInstance can make one.
    struct Token {
    private:
        Token() = default;
        friend class ChallengeServer;
    };

public:
    static constexpr const char* CHECK_USERS = "onCheckUsers";
    static constexpr const char* CHALLENGED = "onChallenged";
    // Data: {score, finished, username} of the challenger.
    static constexpr const char* UPDATE_CHALLENGER_DATAS = "updateChallengerDatas";
    // Data: the reason as text. Connection refused, log-in refused, the room
    // out of reach, or the connection lost (but not by our own disconnect):
    // whoever waits on the server stops waiting.
    static constexpr const char* CONNECTION_FAILED = "onConnectionFailed";

    static constexpr const char* DEFAULT_HOST = "mp.brenholt.com";
    static constexpr int PORT = 9933;
    static constexpr const char* ZONE = "BasicExamples";
    static constexpr const char* ROOM_NAME = "nimbrax";
    static constexpr int ROOM_MAX_USERS = 100;
    static constexpr double POLL_MS = 2000;

    // The library is the one the engine offers when the client is made.
    ChallengeServer(Token, eng::Ref<eng::IMultiplayerClient> library);
    static ChallengeServer& getInstance();

    // Where the server is, and this player's password there (never logged),
    // as the start-up found them; a client made later uses them.
    struct Settings {
        std::string host = DEFAULT_HOST;
        int port = PORT;
        std::string password;
    };
    static void configure(Settings settings);
    static const Settings& settings();
    // Forgets the client: its subscriptions and its poll end with it, so a
    // late notice of the library finds nobody (tests, a new service set).
    static void release();

    void init(const std::string& userName, unsigned level, const std::string& bet);
    void updateVariable(double score, bool finished = false, unsigned level = 1, const std::string& bet = "free");
    void setChallenger(const eng::MultiplayerUser& user);
    // The users of the joined room, this player included.
    std::vector<eng::MultiplayerUser> getUsers() const;
    // Stops the poll after the tick already scheduled.
    void play();
    void leaveRoom();
    void disconnect();
    // The latest record of the chosen opponent, or nothing.
    std::optional<eng::MultiplayerUser> challenger() const;

    const std::string& host() const { return host_; }
    int port() const { return port_; }
    void setHost(std::string host) { host_ = std::move(host); }
    bool isPlaying() const { return playing_; }
    bool isChallenged() const { return challenged_; }

private:
    void onConnection(const eng::Value& data);
    void onLogin();
    void onLoginError(const eng::Value& data);
    void onConnectionLost(const eng::Value& data);
    void onRoomJoin(const eng::Value& data);
    void onRoomJoinError(const eng::Value& data);
    void onVariablesUpdate(const eng::Value& data);
    void subscribe();
    void logIn();
    void joinRoom();
    void tick();
    void forwardScore(const eng::MultiplayerUser& user);
    void beChallenged(const eng::MultiplayerUser& user);
    void fail(const std::string& reason);
    std::optional<eng::MultiplayerUser> findUser(const std::string& name) const;
    bool holdsChallenger(const std::string& name) const { return challenger_ && challenger_->name() == name; }

    eng::Ref<eng::IMultiplayerClient> library_;
    std::vector<eng::Subscription> subscriptions_;
    std::string host_;
    int port_ = PORT;
    std::string userName_;
    unsigned level_ = 1;
    std::string bet_ = "free";
    bool playing_ = false;
    bool challenged_ = false;
    // A connect or a log-in sent and not answered yet.
    bool connecting_ = false, loggingIn_ = false;
    // The room was missing when we asked to create it: someone may have made
    // it first, and then we join theirs once.
    bool creatingRoom_ = false;
    std::optional<eng::MultiplayerUser> challenger_;
    eng::ScopedTimer poll_;
};
