/*
 * Keeps one client of the multiplayer library and turns its notices into the events the lobby and
 * the game listen to. init() starts a chain in which each step waits for the notice of the one
 * before: connect, log in, join or create the room, publish the first variables, then poll. A
 * refusal along the way ends in fail(), which raises CONNECTION_FAILED. After the join,
 * onVariablesUpdate() handles what other players publish, as a challenge to this player or as the
 * chosen opponent's score. The flags playing_ and challenged_ decide whether polling goes on and
 * whether a new challenge is accepted.
 */
#include "server/ChallengeServer.h"

#include <algorithm>
#include <cmath>

#include "display/Popup.h"
#include "engine/services/Services.h"
#include "logger/Log.h"
#include "logger/TraceUtils.h"
#include "server/PeerVariables.h"

namespace {

// Empty until getInstance() fills it, and empty again after release(); the next getInstance() then
// makes a new client with the services and settings of that moment.
eng::Ref<ChallengeServer>& instance() {
    static eng::Ref<ChallengeServer> server;
    return server;
}

// A member of a library notice as text ("" when missing).
std::string textOf(const eng::Value& data, const char* key) {
    if (!data.is_object() || !data.contains(key)) return {};
    const eng::Value& v = data[key];
    return v.is_string() ? v.get<std::string>() : eng::toText(v);
}

// Anything but an array counts as an empty list, so a notice without changedVars forwards no
// score.
bool listed(const eng::Value& names, const std::string& name) {
    if (!names.is_array()) return false;
    return std::any_of(names.begin(), names.end(), [&](const eng::Value& n) { return n.is_string() && n == name; });
}

bool hasRoom(const eng::IMultiplayerClient& lib) {
    const auto rooms = lib.roomList();
    return std::any_of(rooms.begin(), rooms.end(),
                       [](const eng::RoomInfo& r) { return r.settings.name == ChallengeServer::ROOM_NAME; });
}

ChallengeServer::Settings& currentSettings() {
    static ChallengeServer::Settings s;
    return s;
}

}  // namespace

// Host and port are copied here, so a later configure() does not move an existing client. The
// password is read from the settings at each log-in instead.
ChallengeServer::ChallengeServer(Token, eng::Ref<eng::IMultiplayerClient> library)
    : library_(std::move(library)), host_(settings().host), port_(settings().port) {
    subscribe();
}

void ChallengeServer::configure(Settings settings) { currentSettings() = std::move(settings); }
const ChallengeServer::Settings& ChallengeServer::settings() { return currentSettings(); }

ChallengeServer& ChallengeServer::getInstance() {
    auto& server = instance();
    if (!server) server = eng::make<ChallengeServer>(Token{}, eng::Services::current().multiplayer);
    return *server;
}

void ChallengeServer::release() { instance().reset(); }

void ChallengeServer::subscribe() {
    auto& lib = *library_;
    // Wraps a member handler so that it receives the event's data alone. The wrappers hold a plain
    // this, which is why the subscriptions are stored in the client and end with it.
    auto with = [this](void (ChallengeServer::*handler)(const eng::Value&)) {
        return [this, handler](eng::Event& e) { (this->*handler)(e.data); };
    };
    subscriptions_.push_back(lib.on("connection", with(&ChallengeServer::onConnection)));
    subscriptions_.push_back(lib.on("connectionLost", with(&ChallengeServer::onConnectionLost)));
    subscriptions_.push_back(lib.on("login", [this] { onLogin(); }));
    subscriptions_.push_back(lib.on("loginError", with(&ChallengeServer::onLoginError)));
    subscriptions_.push_back(lib.on("roomJoin", with(&ChallengeServer::onRoomJoin)));
    subscriptions_.push_back(lib.on("roomJoinError", with(&ChallengeServer::onRoomJoinError)));
    subscriptions_.push_back(lib.on("logout", [this] { logger::log("Logout", this); }));
    subscriptions_.push_back(lib.on("userVariablesUpdate", with(&ChallengeServer::onVariablesUpdate)));
}

// ---- requests

void ChallengeServer::init(const std::string& userName, unsigned level, const std::string& bet) {
    // One attempt at a time: the name, level and bet of a call made meanwhile are dropped. The
    // flags fall when the answer comes, the connection is lost or disconnect() is called.
    if (connecting_ || loggingIn_) {
        logger::log("Challenge connection already under way", this);
        return;
    }
    if (library_->isConnected() && library_->me()) {
        joinRoom();
        return;
    }
    userName_ = userName;
    level_ = level;
    bet_ = bet;
    // Both flags may be left from an earlier game: playing_ would stop the poll after one tick,
    // and challenged_ would make new challenges go unnoticed.
    playing_ = false;
    challenged_ = false;
    // Connected but never logged in (a refused log-in): try the log-in again
    // rather than asking for a room we cannot enter.
    if (library_->isConnected()) return logIn();
    connecting_ = true;
    library_->connect(host_, port_);
}

void ChallengeServer::logIn() {
    loggingIn_ = true;
    library_->login(ZONE, userName_, settings().password);
}

void ChallengeServer::joinRoom() {
    const bool exists = hasRoom(*library_);
    // Remembered for onRoomJoinError(), which tells a lost race to create the room from a plain
    // refusal by this flag.
    creatingRoom_ = !exists;
    if (exists) library_->joinRoom(ROOM_NAME);
    else library_->createRoom({ROOM_NAME, ROOM_MAX_USERS, true}, true);
}

void ChallengeServer::updateVariable(double score, bool finished, unsigned level, const std::string& bet) {
    // Catches NaN and both infinities.
    if (!std::isfinite(score)) {
        logger::error("Score is not a number: 0 published", this);
        score = 0;
    }
    // All four variables go out at every call, so arguments left out replace what was published
    // before: updateVariable(120) sends finished false, level 1 and bet "free".
    library_->setUserVariables({{"score", score}, {"finished", finished}, {"level", level}, {"bet", bet}});
}

void ChallengeServer::setChallenger(const eng::MultiplayerUser& user) {
    if (user.isItMe()) {
        logger::error("A player cannot challenge himself", this);
        return;
    }
    // Stored first, so that holdsChallenger() already recognises this player when the next notices
    // come. Publishing the name is the challenge itself: the other client finds its own name in
    // it.
    challenger_ = user;
    library_->setUserVariables({{"challenger", user.name()}});
}

// The library's list may lack this player, who is then added, but only while the current room is
// the game room.
std::vector<eng::MultiplayerUser> ChallengeServer::getUsers() const {
    auto users = library_->users();
    const bool inRoom = library_->currentRoom() == ROOM_NAME;
    const bool meListed = std::any_of(users.begin(), users.end(), [](const auto& u) { return u.isItMe(); });
    if (inRoom && !meListed)
        if (auto me = library_->me()) users.push_back(*me);
    return users;
}

void ChallengeServer::play() { playing_ = true; }

void ChallengeServer::leaveRoom() { library_->leaveRoom(ROOM_NAME); }

void ChallengeServer::disconnect() {
    // Cleared here so that an init() right after is not turned away as already under way.
    connecting_ = loggingIn_ = false;
    library_->disconnect();
}

std::optional<eng::MultiplayerUser> ChallengeServer::challenger() const {
    if (!challenger_) return std::nullopt;
    if (auto latest = findUser(challenger_->name())) return latest;
    return challenger_;  // gone from the room: the last record we saw
}

std::optional<eng::MultiplayerUser> ChallengeServer::findUser(const std::string& name) const {
    for (auto& u : getUsers())
        if (u.name() == name) return u;
    return std::nullopt;
}

// ---- notices

void ChallengeServer::onConnection(const eng::Value& data) {
    connecting_ = false;
    // Only a boolean true counts as success; a missing member or the text "true" is a failure.
    const bool success =
        data.is_object() && data.contains("success") && data["success"].is_boolean() && data["success"].get<bool>();
    if (!success) {
        const std::string reason = textOf(data, "error");
        logger::log("Connection Failure: " + reason, this);
        return fail(reason);
    }
    logger::log("Connected", this);
    logIn();
}

void ChallengeServer::onLogin() {
    loggingIn_ = false;
    logger::log("Logged in the zone " + std::string(ZONE), this);
    joinRoom();
}

void ChallengeServer::onLoginError(const eng::Value& data) {
    // The connection itself may still be up; a later init() then goes straight to logIn().
    loggingIn_ = false;
    const std::string message = textOf(data, "error");
    logger::error("Login error : " + message, this);
    Popup::getInstance().show(message, false);
    fail(message);
}

void ChallengeServer::onConnectionLost(const eng::Value& data) {
    connecting_ = loggingIn_ = false;
    const std::string reason = textOf(data, "reason");
    logger::log("Connection was lost, Reason : " + reason, this);
    if (reason == "idle") Popup::getInstance().show("Lost Connection : Idle", false);
    // "manual" is the reason for our own disconnect, which nobody needs to be told of. An idle
    // loss gets its message and is also reported as a failure.
    if (reason != "manual") fail(reason);
}

void ChallengeServer::onRoomJoin(const eng::Value& data) {
    creatingRoom_ = false;
    const eng::Value room = data.is_object() && data.contains("room") ? data["room"] : eng::Value();
    logger::log("Room joined : " + textOf(room, "name"), this);
    TraceUtils::traceObject(data);
    // Publishes a fresh state before the first tick. That tick raises CHECK_USERS at once, without
    // waiting for the 2 s.
    updateVariable(0, false, level_, bet_);
    tick();
}

void ChallengeServer::onRoomJoinError(const eng::Value& data) {
    const std::string message = textOf(data, "error");
    logger::error("Room join error : " + message, this);
    const bool retry = creatingRoom_;
    // Cleared before the second attempt, so a second error goes to fail() and the join is retried
    // once at most.
    creatingRoom_ = false;
    if (retry && hasRoom(*library_)) {
        logger::log("The room was made meanwhile: joining it", this);
        library_->joinRoom(ROOM_NAME);
        return;
    }
    fail(message);
}

void ChallengeServer::tick() {
    const auto users = getUsers();
    std::string names;
    for (const auto& u : users) names += (names.empty() ? "" : ", ") + u.name();
    logger::log("Users : " + std::to_string(users.size()) + " [" + names + "]", this);
    // One chain at most: a tick of a new join replaces the pending one.
    if (!playing_) poll_ = eng::ScopedTimer(eng::Timers::main().setTimeout(POLL_MS, [this] { tick(); }));
    else poll_.cancel();
    // The next tick is already booked here, so a handler that calls play() still gets one more
    // CHECK_USERS about 2 s later; that tick books no other.
    dispatchEventWith(CHECK_USERS);
}

void ChallengeServer::onVariablesUpdate(const eng::Value& data) {
    const std::string name = textOf(data, "user");
    auto user = findUser(name);
    if (!user) {
        logger::log("Variables of a user out of the room: " + name, this);
        return;
    }
    // A handler of the first event may let the client go (tests): the second
    // check still runs on a live object.
    const auto keep = shared_from_this();
    const eng::Value changed = data.is_object() && data.contains("changedVars") ? data["changedVars"] : eng::Value();
    if (holdsChallenger(name) && listed(changed, "score")) forwardScore(*user);
    // Challenges are answered in kind. A names B; B's client sees its own name, names A and sets
    // challenged_; A's client sees that answer, names B again and sets its own flag. B's flag is
    // up by then, so the exchange ends there.
    if (!user->isItMe() && !challenged_ && PeerVariables::text(*user, "challenger") == userName_) beChallenged(*user);
}

void ChallengeServer::forwardScore(const eng::MultiplayerUser& user) {
    // The record is refreshed even when the score turns out unusable, so challenger() can still
    // fall back on the latest one if the player leaves.
    challenger_ = user;
    const auto score = PeerVariables::number(user, "score");
    if (!score) return;  // logged; the last good score stays shown
    dispatchEventWith(
        UPDATE_CHALLENGER_DATAS, false,
        {{"score", *score}, {"finished", PeerVariables::flag(user, "finished")}, {"username", user.name()}});
}

void ChallengeServer::beChallenged(const eng::MultiplayerUser& user) {
    // In a game only the chosen opponent's answer counts: another player
    // cannot take the score feed over, and no locked box covers the game.
    if (playing_ && !holdsChallenger(user.name())) {
        logger::log("Challenge of " + user.name() + " ignored: already playing", this);
        return;
    }
    // Set before the answer is published; from here until the next init() no other player's
    // challenge gets through.
    challenged_ = true;
    if (!playing_) Popup::getInstance().show("You have been challenged by " + user.name(), true);
    setChallenger(user);
    dispatchEventWith(CHALLENGED);
}

void ChallengeServer::fail(const std::string& reason) { dispatchEventWith(CONNECTION_FAILED, false, reason); }
