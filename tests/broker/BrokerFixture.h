#pragma once
// Library clients of the MQTT multiplayer client on a real broker of the
// test's own: each player a client with the notices it heard, the network
// step and the notice queue run by hand until a condition holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/services/MqttMultiplayer.h"
#include "engine/services/Notices.h"
#include "support/Broker.h"

namespace broker_test {

constexpr const char* ZONE = "BasicExamples";
constexpr const char* ROOM = "nimbrax";

struct Player {
    explicit Player(std::string name, std::string password = "")
        : client(eng::make<eng::MqttMultiplayerClient>(ROOM)), name(std::move(name)), password(std::move(password)) {
        for (const char* type : {"connection", "login", "loginError", "roomJoin", "roomJoinError",
                                 "userVariablesUpdate", "userEnterRoom", "userExitRoom", "connectionLost", "logout"})
            subs.push_back(client->on(type, [this](eng::Event& e) { heard.emplace_back(e.type(), e.data); }));
    }
    std::size_t count(const std::string& type) const {
        std::size_t n = 0;
        for (const auto& [t, d] : heard) n += t == type;
        return n;
    }
    eng::Value last(const std::string& type) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->first == type) return it->second;
        return {};
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& u : client->users()) out.push_back(u.name());
        return out;
    }
    std::optional<eng::MultiplayerUser> user(const std::string& who) const {
        for (auto& u : client->users())
            if (u.name() == who) return u;
        return std::nullopt;
    }

    eng::Ref<eng::MqttMultiplayerClient> client;
    std::string name, password;
    std::vector<std::pair<std::string, eng::Value>> heard;
    std::vector<eng::Subscription> subs;
};

class BrokerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Notices::clear();
        eng::setLogSink([this](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        eng::Notices::clear();
    }

    // Network steps and notices until `done` holds (at most a few seconds).
    template <class F>
    bool until(F done, int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end) {
            eng::MqttMultiplayerClient::pollAll();
            eng::Notices::pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Some time for anything that would still come.
    void settle(int ms = 300) {
        until([] { return false; }, ms);
    }

    // Connected and logged in; a fatal failure otherwise.
    void logIn(Player& p, int port) {
        p.client->connect("127.0.0.1", port);
        ASSERT_TRUE(until([&] { return p.count("connection") > 0; }));
        ASSERT_TRUE(p.last("connection")["success"].get<bool>()) << p.last("connection").dump();
        p.client->login(ZONE, p.name, p.password);
        ASSERT_TRUE(until([&] { return p.count("login") + p.count("loginError") > 0; }));
        ASSERT_EQ(p.count("login"), 1u) << p.last("loginError").dump();
    }
    // In the room (made when missing, as the challenge client does).
    void enter(Player& p, int port, int maxUsers = 100) {
        ASSERT_NO_FATAL_FAILURE(logIn(p, port));
        const auto rooms = p.client->roomList();
        const bool exists = std::any_of(rooms.begin(), rooms.end(), [](auto& r) { return r.settings.name == ROOM; });
        if (exists) p.client->joinRoom(ROOM);
        else p.client->createRoom({ROOM, maxUsers, true}, true);
        ASSERT_TRUE(until([&] { return p.count("roomJoin") + p.count("roomJoinError") > 0; }));
        ASSERT_EQ(p.count("roomJoin"), 1u) << p.last("roomJoinError").dump();
    }
    bool logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;
};

}  // namespace broker_test
