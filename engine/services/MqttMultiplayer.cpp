/*
 * Drives one multiplayer session as a phase machine: a port probe takes it from Off through
 * Probing to Connected, and a broker session on to LoggingIn and LoggedIn. Requests start work and
 * return; poll() later collects the probe's answer and runs the library's loop, whose callbacks
 * feed connected, subscribed and message. Log-in and room join both end when a marker sent to the
 * user's own sync topic comes back, after the retained messages that were queued ahead of it.
 * Callbacks that see a failure leave a code in refusedRc_ or disconnectRc_, and pollSession ends
 * the session once the loop has returned.
 */
#include "engine/services/MqttMultiplayer.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/services/TcpProbe.h"

namespace eng {

using namespace mqtt;

namespace {

// Bare pointers, not owned: the constructor adds a client and the destructor removes it. The
// function-local static exists from the first call, whatever the order of static initialisation.
std::vector<MqttMultiplayerClient*>& live() {
    static std::vector<MqttMultiplayerClient*> clients;
    return clients;
}

void libraryInit() {
    // The static's initialiser runs once per process, so later clients skip the library call.
    static const bool done = (mosquitto_lib_init(), true);
    (void)done;
}

Value roomValue(const RoomSettings& s) { return {{"name", s.name}, {"maxUsers", s.maxUsers}, {"isGame", s.isGame}}; }

// At least once: a message may arrive twice, so the handlers replace stored state instead of
// adding to it.
constexpr int QOS = 1;
// At 60 polls a second, a closing handle gets at most half a second to send what it has queued.
constexpr int CLOSING_POLLS = 30;
// Network work per frame: a few packets each way, never a wait.
constexpr int LOOPS_PER_FRAME = 8;

}  // namespace

MqttMultiplayerClient::MqttMultiplayerClient(std::string presenceRoom) : presenceRoom_(std::move(presenceRoom)) {
    libraryInit();
    live().push_back(this);
}

MqttMultiplayerClient::~MqttMultiplayerClient() {
    std::erase(live(), this);
    if (mosq_) {
        // Gone without a word: the broker's will clears our record.
        mosquitto_disconnect_v5(mosq_, MQTT_RC_DISCONNECT_WITH_WILL_MSG, nullptr);
        // One loop gives the disconnect packet a chance to leave, since no later poll will serve
        // this handle.
        mosquitto_loop(mosq_, 0, 1);
        mosquitto_destroy(mosq_);
    }
    for (auto& [m, polls] : closing_) mosquitto_destroy(m);
}

void MqttMultiplayerClient::pollAll() {
    // Iterates over a copy: a client constructed during a poll grows the list, which would
    // invalidate the iterators.
    for (auto* c : std::vector<MqttMultiplayerClient*>(live())) c->poll();
}

void MqttMultiplayerClient::poll() {
    pollProbe();
    pollSession();
    // A future from std::async blocks in its destructor until its task ends, so an abandoned probe
    // is erased only once it is ready.
    std::erase_if(abandoned_, [](auto& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    for (auto& entry : closing_) {
        const int rc = mosquitto_loop(entry.first, 0, 1);
        // Counting down from 30, the handle is destroyed after its 30th loop, or sooner if the
        // loop reports an error. The null marks the entry for the erase below.
        if (rc != MOSQ_ERR_SUCCESS || --entry.second <= 0) {
            mosquitto_destroy(entry.first);
            entry.first = nullptr;
        }
    }
    std::erase_if(closing_, [](auto& e) { return e.first == nullptr; });
}

// ---- connecting: the broker's port answers

void MqttMultiplayerClient::connect(const std::string& host, int port) {
    // One attempt at a time: a second call answers success false while probing, and true from
    // Connected onward.
    if (phase_ != Phase::Off)
        return notify("connection", {{"success", isConnected()}, {"error", "already connecting"}});
    if (host.empty() || port <= 0 || port > 65535) {
        return notify("connection", {{"success", false}, {"error", "no server address"}});
    }
    host_ = host;
    port_ = port;
    phase_ = Phase::Probing;
    // Host and port are captured by value, so the probe's thread touches no member. In phase Off
    // probe_ holds no running task (pollProbe consumed it or disconnect() moved it away), so this
    // assignment can't block on an old one.
    probe_ = std::async(std::launch::async, [host, port] { return tcpProbe(host, port); });
}

void MqttMultiplayerClient::pollProbe() {
    if (!probe_.valid() || probe_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() empties the future, so each answer is handled once. An empty string means the port
    // answered.
    const std::string error = probe_.get();
    if (phase_ != Phase::Probing) return;
    phase_ = error.empty() ? Phase::Connected : Phase::Off;
    notify("connection", {{"success", error.empty()}, {"error", error}});
}

// ---- logging in: the broker session

void MqttMultiplayerClient::login(const std::string& zone, const std::string& user, const std::string& password) {
    if (phase_ != Phase::Connected) return notify("loginError", {{"error", "not connected"}});
    // Both names become topic levels; a slash or wildcard in them would change which topics are
    // meant.
    if (!validName(zone) || !validName(user)) return notify("loginError", {{"error", "bad zone or user name"}});
    zone_ = zone;
    user_ = user;
    openSession(password);
}

void MqttMultiplayerClient::openSession(const std::string& password) {
    // No client id and a clean session: the library makes up an id, and the broker keeps no
    // subscriptions from earlier sessions. `this` comes back to the callbacks as `self`.
    mosq_ = mosquitto_new(nullptr, true, this);
    if (!mosq_) return notify("loginError", {{"error", "out of memory"}});
    // Must be set before connecting. Version 5 also carries the reason code that asks for the will
    // on a normal disconnect.
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    // A score is a small packet: Nagle's wait for the peer's delayed ack would hold it back tens of ms.
    mosquitto_int_option(mosq_, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_username_pw_set(mosq_, user_.c_str(), password.empty() ? nullptr : password.c_str());
    const std::string mine = usersTopic(zone_, presenceRoom_, user_);
    // Empty and retained, so the broker deletes the user's record when it publishes this. The will
    // travels in the connect packet, so it must be set before mosquitto_connect_async, and its
    // room must be known before any join.
    mosquitto_will_set(mosq_, mine.c_str(), 0, nullptr, QOS, true);
    // Lambdas of a member function may reach the private handlers.
    mosquitto_connect_v5_callback_set(mosq_, [](mosquitto*, void* self, int rc, int, const mosquitto_property*) {
        static_cast<MqttMultiplayerClient*>(self)->connected(rc);
    });
    mosquitto_disconnect_v5_callback_set(mosq_, [](mosquitto*, void* self, int rc, const mosquitto_property*) {
        static_cast<MqttMultiplayerClient*>(self)->disconnectRc_ = rc;
    });
    mosquitto_subscribe_v5_callback_set(
        mosq_, [](mosquitto*, void* self, int mid, int count, const int* granted, const mosquitto_property*) {
            static_cast<MqttMultiplayerClient*>(self)->subscribed(mid, count, granted);
        });
    mosquitto_message_v5_callback_set(
        mosq_, [](mosquitto*, void* self, const mosquitto_message* m, const mosquitto_property*) {
            const std::string topic = m->topic ? m->topic : "";
            // Copied by length, because the library frees the message after the callback and a
            // payload has no terminator.
            const std::string payload(static_cast<const char*>(m->payload), std::size_t(std::max(0, m->payloadlen)));
            static_cast<MqttMultiplayerClient*>(self)->message(topic, payload);
        });
    // Set before the connect call, because sessionEnded picks its notice by phase: an immediate
    // failure below must give loginError and fall back to Connected.
    phase_ = Phase::LoggingIn;
    // A code left from an earlier session would make pollSession end this one at once.
    disconnectRc_.reset();
    refusedRc_.reset();
    const int rc = mosquitto_connect_async(mosq_, host_.c_str(), port_, KEEPALIVE_S);
    if (rc != MOSQ_ERR_SUCCESS) {
        refusedRc_ = rc;
        sessionEnded(mosquitto_strerror(rc));
    }
}

void MqttMultiplayerClient::pollSession() {
    for (int i = 0; mosq_ && i < LOOPS_PER_FRAME; ++i) {
        const int rc = mosquitto_loop(mosq_, 0, 1);
        if (!mosq_) break;  // a handler ended the session
        // Checked before rc, since a refusal can also make the loop fail and the more precise
        // reason would be lost. The code here is an MQTT reason code, hence the different text
        // function.
        if (refusedRc_) return sessionEnded(mosquitto_reason_string(*refusedRc_));
        if (disconnectRc_) return sessionEnded(mosquitto_strerror(*disconnectRc_));
        if (rc != MOSQ_ERR_SUCCESS) return sessionEnded(mosquitto_strerror(rc));
    }
}

void MqttMultiplayerClient::connected(int rc) {
    if (rc != 0) {
        refusedRc_ = rc;
        return;
    }
    // Order matters: the room list is asked for before the sync topic, so its retained messages
    // are queued ahead of the log-in marker. The kept message id ties the broker's answer to the
    // log-in.
    subscribe(roomInfoFilter(zone_));
    loginMid_ = subscribe(syncTopic(zone_, user_));
}

void MqttMultiplayerClient::subscribed(int mid, int count, const int* granted) {
    // A refused subscription (the ACL) answers with a failure code.
    const bool ok = count > 0 && granted && granted[0] < 0x80;
    if (mid == loginMid_) {
        loginMid_ = -1;
        // Only leaves the code; pollSession then ends the session and raises loginError.
        if (!ok) return void(refusedRc_ = MQTT_RC_NOT_AUTHORIZED);
        publish(syncTopic(zone_, user_), "login");
    } else if (mid == joinMid_) {
        joinMid_ = -1;
        if (!ok) {
            joining_.clear();
            return notify("roomJoinError", {{"error", "not allowed in the room"}});
        }
        // The number tells joins apart: if joinRoom runs again before "join:1" returns, joinCount_
        // is 2 and the old marker is ignored.
        publish(syncTopic(zone_, user_), "join:" + std::to_string(joinCount_));
    }
}

// Refused, dropped or closed by the broker: the session is over.
void MqttMultiplayerClient::sessionEnded(const std::string& reason) {
    // Read first for clarity of what was lost; closeSession leaves phase_ to its callers, which
    // must set it.
    const Phase was = phase_;
    closeSession();
    if (was == Phase::LoggingIn) {
        // Still reachable as far as we know: a new login may follow.
        phase_ = Phase::Connected;
        engineLog(LogLevel::Warning, "Multiplayer log-in refused: " + reason);
        notify("loginError", {{"error", reason}});
    } else if (was == Phase::LoggedIn) {
        // Unlike a refused log-in, a lost session goes back to Off, so connect() has to probe
        // again.
        phase_ = Phase::Off;
        engineLog(LogLevel::Warning, "Multiplayer connection lost: " + reason);
        notify("connectionLost", {{"reason", reason}});
    }
}

void MqttMultiplayerClient::closeSession() {
    if (mosq_) {
        mosquitto_disconnect_v5(mosq_, MQTT_RC_DISCONNECT_WITH_WILL_MSG, nullptr);
        // This may run inside one of the handle's own callbacks, so the handle isn't destroyed
        // here. closing_ takes ownership and poll() flushes and frees it; the null mosq_ stops
        // pollSession's loop.
        closing_.emplace_back(mosq_, CLOSING_POLLS);
        mosq_ = nullptr;
    }
    loginMid_ = joinMid_ = -1;
    disconnectRc_.reset();
    refusedRc_.reset();
    // From here on the user's topics can't be built, so anything to be published under the name
    // must go out before closeSession.
    user_.clear();
    vars_ = Value::object();
    rooms_.clear();
    room_.clear();
    joining_.clear();
    members_.clear();
}

void MqttMultiplayerClient::disconnect() {
    if (phase_ == Phase::Off) return;
    // Moved away so that a later connect() can start a fresh probe without waiting for this one.
    if (probe_.valid()) abandoned_.push_back(std::move(probe_));
    const bool wasLoggedIn = phase_ == Phase::LoggedIn;
    // Clears our retained record while room_, user_ and the handle are still there.
    if (!room_.empty()) publish(usersTopic(zone_, room_, user_), "");
    closeSession();
    phase_ = Phase::Off;
    if (wasLoggedIn) notify("logout");
    notify("connectionLost", {{"reason", "manual"}});
}

// ---- messages

void MqttMultiplayerClient::message(const std::string& topic, const std::string& payload) {
    const TopicParts t = parseTopic(zone_, topic);
    switch (t.kind) {
        // A marker for another user is ignored without a warning.
        case TopicParts::Sync: return t.name == user_ ? synced(payload) : void();
        case TopicParts::RoomInfo: return roomInfo(t.room, payload);
        case TopicParts::User: return userRecord(t.room, t.name, payload);
        case TopicParts::Other: return dropped(topic, "not a topic of the zone");
    }
}

void MqttMultiplayerClient::synced(const std::string& marker) {
    // The phase test makes a repeated marker harmless: "login" is raised once per session.
    if (marker == "login" && phase_ == Phase::LoggingIn) {
        phase_ = Phase::LoggedIn;
        // joining_ is empty after leaveRoom, so the marker of a cancelled join does nothing.
        notify("login", {{"user", user_}});
    } else if (marker == "join:" + std::to_string(joinCount_) && !joining_.empty()) {
        finishJoin();
    }
}

void MqttMultiplayerClient::roomInfo(const std::string& room, const std::string& payload) {
    // Erased before decoding: an update replaces the entry, an empty payload deletes it, and a
    // refused payload also takes the room off the list.
    std::erase_if(rooms_, [&](auto& r) { return r.first == room; });
    if (payload.empty()) return;
    std::string why;
    auto settings = decodeRoom(payload, why);
    if (settings && settings->name != room) why = "names another room";
    if (!settings || settings->name != room) return dropped("room " + room, why);
    rooms_.emplace_back(room, *settings);
}

void MqttMultiplayerClient::userRecord(const std::string& room, const std::string& name, const std::string& payload) {
    // Records count for the joined room and for the one being joined, where they fill members_ for
    // finishJoin.
    if (room.empty() || (room != room_ && room != joining_)) return;
    const bool joined = room == room_;
    if (payload.empty()) {
        const bool known = member(name) != nullptr;
        std::erase_if(members_, [&](auto& m) { return m.name == name; });
        // Our own cleared record raises no exit notice, nor does one for a user we never listed.
        if (known && joined && name != user_) notify("userExitRoom", {{"user", name}});
        return;
    }
    std::string why;
    auto record = validName(name) ? decodeRecord(payload, why) : std::nullopt;
    if (!record) return dropped("record of " + name.substr(0, MAX_NAME), why.empty() ? "bad user name" : why);
    Member* m = member(name);
    const bool arrived = m == nullptr;
    if (arrived) m = &members_.emplace_back(Member{name, Value::object()});
    // Our own values live in vars_, which may be newer than the echo, so the echo must not be
    // stored.
    if (name != user_) m->vars = record->vars;
    // During a join the retained records fill the list silently: three users already present give
    // three members and no userEnterRoom.
    if (!joined) return;
    if (arrived && name != user_) notify("userEnterRoom", {{"user", name}});
    // A user who just joined sends an empty `set`, so others see the arrival but no variable
    // update. Our own echo does pass here and raises our update notice.
    if (record->set.empty()) return;
    Value changed = Value::array();
    for (const auto& n : record->set) changed.push_back(n);
    notify("userVariablesUpdate", {{"user", name}, {"changedVars", changed}});
}

void MqttMultiplayerClient::dropped(const std::string& what, const std::string& why) const {
    engineLog(LogLevel::Warning, "Multiplayer message dropped (" + what + "): " + why);
}

// The pointer goes into members_ and is invalid once that vector changes.
MqttMultiplayerClient::Member* MqttMultiplayerClient::member(const std::string& name) {
    auto it = std::find_if(members_.begin(), members_.end(), [&](auto& m) { return m.name == name; });
    return it == members_.end() ? nullptr : &*it;
}

// ---- rooms

std::vector<RoomInfo> MqttMultiplayerClient::roomList() const {
    std::vector<RoomInfo> out;
    for (const auto& [name, s] : rooms_) {
        int users = 0;
        // Only the joined room's records are subscribed to, so other rooms report 0 users.
        if (name == room_) users = int(members_.size());
        out.push_back({s, users});
    }
    return out;
}

void MqttMultiplayerClient::joinRoom(const std::string& name) {
    if (phase_ != Phase::LoggedIn) return notify("roomJoinError", {{"error", "not logged in"}});
    if (name != presenceRoom_)
        return notify("roomJoinError", {{"error", "only the room " + presenceRoom_ + " is served"}});
    auto it = std::find_if(rooms_.begin(), rooms_.end(), [&](auto& r) { return r.first == name; });
    if (it == rooms_.end()) return notify("roomJoinError", {{"error", "no such room"}});
    if (room_ == name) return notify("roomJoin", {{"room", roomValue(it->second)}});
    joining_ = name;
    // The new subscription delivers every retained record again, so the list is rebuilt from
    // nothing.
    members_.clear();
    // Raised before subscribing, because subscribed() puts this number in the marker.
    ++joinCount_;
    joinMid_ = subscribe(usersFilter(zone_, name));
}

void MqttMultiplayerClient::finishJoin() {
    auto it = std::find_if(rooms_.begin(), rooms_.end(), [&](auto& r) { return r.first == joining_; });
    // We are left out, as our own record from an earlier session may still be retained. With
    // maxUsers 10, nine others let us in and ten give "room full".
    const auto others = std::count_if(members_.begin(), members_.end(), [&](auto& m) { return m.name != user_; });
    if (it == rooms_.end() || others >= it->second.maxUsers) {
        unsubscribe(usersFilter(zone_, joining_));
        joining_.clear();
        members_.clear();
        return notify("roomJoinError", {{"error", it == rooms_.end() ? "no such room" : "room full"}});
    }
    // Must precede publishRecord, which builds its topic from room_.
    room_ = joining_;
    joining_.clear();
    if (!member(user_)) members_.push_back({user_, Value::object()});
    publishRecord({});
    notify("roomJoin", {{"room", roomValue(it->second)}});
}

void MqttMultiplayerClient::createRoom(const RoomSettings& settings, bool autoJoin) {
    if (phase_ != Phase::LoggedIn) return notify("roomJoinError", {{"error", "not logged in"}});
    if (!validName(settings.name) || settings.maxUsers < 1 || settings.maxUsers > MAX_ROOM_USERS)
        return notify("roomJoinError", {{"error", "bad room settings"}});
    if (std::any_of(rooms_.begin(), rooms_.end(), [&](auto& r) { return r.first == settings.name; }))
        return notify("roomJoinError", {{"error", "room exists"}});
    // Listed at once so that joinRoom below finds it without waiting for the broker; the echo
    // later replaces the entry.
    rooms_.emplace_back(settings.name, settings);
    publish(roomInfoTopic(zone_, settings.name), encode(settings));
    // For a room other than presenceRoom_ this ends in roomJoinError, though the room has been
    // published.
    if (autoJoin) joinRoom(settings.name);
}

void MqttMultiplayerClient::leaveRoom(const std::string& name) {
    if (name.empty() || (room_ != name && joining_ != name)) return;
    // A join still under way has published no record, so there is nothing to clear.
    if (room_ == name) publish(usersTopic(zone_, name, user_), "");
    unsubscribe(usersFilter(zone_, name));
    room_.clear();
    joining_.clear();
    members_.clear();
}

// ---- variables

void MqttMultiplayerClient::setUserVariables(const std::vector<UserVariable>& variables) {
    if (phase_ != Phase::LoggedIn) return;
    std::vector<std::string> set;
    for (const auto& v : variables) {
        // Values accumulate while `set` names just this request: after score, then lives, the
        // record holds both and `set` holds only lives.
        vars_[v.name] = v.value;
        set.push_back(v.name);
    }
    if (!room_.empty()) return publishRecord(set);  // the broker's echo tells us, as everyone
    // Outside a room nothing is published and no echo will come, so the notice is raised here.
    Value changed = Value::array();
    for (const auto& n : set) changed.push_back(n);
    notify("userVariablesUpdate", {{"user", user_}, {"changedVars", changed}});
}

void MqttMultiplayerClient::publishRecord(const std::vector<std::string>& set) {
    // Sends all variables, not just the changed ones, because a retained message replaces the one
    // before it.
    publish(usersTopic(zone_, room_, user_), encode(Record{vars_, set}));
}

std::vector<MultiplayerUser> MqttMultiplayerClient::users() const {
    std::vector<MultiplayerUser> out;
    if (room_.empty()) return out;
    // Our own entry reads vars_, so a value just set shows before its echo.
    for (const auto& m : members_) out.emplace_back(m.name, m.name == user_, m.name == user_ ? vars_ : m.vars);
    return out;
}

std::optional<MultiplayerUser> MqttMultiplayerClient::me() const {
    if (phase_ != Phase::LoggedIn) return std::nullopt;
    return MultiplayerUser(user_, true, vars_);
}

// ---- the library

void MqttMultiplayerClient::publish(const std::string& topic, const std::string& payload) {
    if (!mosq_) return;
    // Markers must not be retained: an old "login" would be delivered on the next subscription and
    // end that log-in too early.
    const bool retain = !topic.starts_with(syncTopic(zone_, user_));
    const int rc = mosquitto_publish(mosq_, nullptr, topic.c_str(), int(payload.size()), payload.data(), QOS, retain);
    if (rc != MOSQ_ERR_SUCCESS)
        engineLog(LogLevel::Warning, "Multiplayer publish failed: " + std::string(mosquitto_strerror(rc)));
}

int MqttMultiplayerClient::subscribe(const std::string& filter) {
    int mid = -1;
    if (mosq_) mosquitto_subscribe(mosq_, &mid, filter.c_str(), QOS);
    // Stays -1 without a session; real message ids start at 1, so it matches no answer.
    return mid;
}

void MqttMultiplayerClient::unsubscribe(const std::string& filter) {
    if (mosq_) mosquitto_unsubscribe(mosq_, nullptr, filter.c_str());
}

}  // namespace eng
