/*
 * Gives each test a challenge client whose network, clock and log are all in the process, so the
 * test decides when things happen. A test calls enter() for this player and signIn() for the
 * others, then reads the recorded events, the log lines or the state held by the server. Replies
 * arrive through the notice queue, so the helpers pump it before the test looks at results;
 * advance() moves the clock and runs the timers due first. The client, popup, timers, notices and
 * services are process-wide, so they are reset around each test.
 */
#pragma once
// The challenge client over the in-memory multiplayer server: this player's
// library installed as the engine's, other players as bare library clients on
// the same server, the notice queue and the timers run by hand.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "display/Popup.h"
#include "engine/app/Timers.h"
#include "engine/core/Log.h"
#include "engine/services/FakeMultiplayer.h"
#include "engine/services/Notices.h"
#include "engine/services/Services.h"
#include "server/ChallengeServer.h"

namespace challenge_test {

// Another player: a library client of its own, with the notices it heard.
struct Peer {
    // The handlers capture this, so a Peer must stay where it was built: a copied or moved one
    // would leave them writing to the old object. Tests make it as a local and pass it by
    // reference.
    Peer(eng::Ref<eng::FakeMultiplayerServer> server, std::string name)
        : client(eng::make<eng::FakeMultiplayerClient>(std::move(server))), name(std::move(name)) {
        for (const char* type : {"userVariablesUpdate", "userEnterRoom", "userExitRoom"})
            subs.push_back(client->on(type, [this](eng::Event& e) { heard.emplace_back(e.type(), e.data); }));
    }
    void set(std::vector<eng::UserVariable> vars) { client->setUserVariables(vars); }

    eng::Ref<eng::FakeMultiplayerClient> client;
    std::string name;
    std::vector<std::pair<std::string, eng::Value>> heard;
    // Declared after heard and client, so the subscriptions are destroyed before the list their
    // handlers append to.
    std::vector<eng::Subscription> subs;
};

class ChallengeTest : public ::testing::Test {
protected:
    // The sink comes first so that log lines from the rest of the setup are kept as well. The old
    // client is released before the new library is installed, so the next one is made on this
    // test's library.
    void SetUp() override {
        eng::setLogSink([this](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
        eng::Notices::clear();
        eng::Timers::main().clearAll();
        // Timers read the fixture's own clock, which starts at 0 for each test and moves only when
        // a test advances it.
        eng::Timers::main().setNow([this] { return now; });
        ChallengeServer::release();
        install(eng::make<eng::FakeMultiplayerClient>(server));
    }
    // The clock and the log sink hold lambdas that capture this fixture. Both must be replaced
    // before it is destroyed, or a later timer or log call would use a dead object.
    void TearDown() override {
        ChallengeServer::release();
        if (auto* popup = Popup::existing()) popup->hide();
        eng::Notices::clear();
        eng::Timers::main().clearAll();
        eng::Timers::main().setNow({});
        eng::Services::configure({});
        eng::setLogSink(nullptr);
    }

    // This player's library; the challenge client is made on it at first use.
    void install(eng::Ref<eng::FakeMultiplayerClient> library) {
        // The library is kept in mine so that tests can inspect this player or drop its connection
        // on the server. The other services come from the fake set; only the multiplayer one is
        // swapped.
        mine = std::move(library);
        eng::ServiceOptions o;
        o.fake = true;
        auto set = eng::Services::make(o);
        set.multiplayer = mine;
        eng::Services::install(set);
    }

    ChallengeServer& client() {
        auto& c = ChallengeServer::getInstance();
        // Subscribes once per test, on the first call. The flag is not cleared by
        // ChallengeServer::release(), so a test that wants a new client must release before its
        // first call here, or the new client's events go unrecorded.
        if (!listening_) {
            listening_ = true;
            for (const char* type : {ChallengeServer::CHECK_USERS, ChallengeServer::CHALLENGED,
                                     ChallengeServer::UPDATE_CHALLENGER_DATAS, ChallengeServer::CONNECTION_FAILED})
                subs.push_back(c.on(type, [this](eng::Event& e) { events.emplace_back(e.type(), e.data); }));
        }
        return c;
    }

    // Runs several rounds because handling one notice can queue another, as connecting leads to
    // logging in and then to entering the room.
    void pump(int n = 10) {
        for (int i = 0; i < n; ++i) eng::Notices::pump();
    }
    // Wall-clock time passes; the timers due run, then their notices.
    void advance(double ms) {
        // The clock moves before the timers run, so a callback that reads the time sees the same
        // value that made it due.
        now += ms;
        eng::Timers::main().runDue(now);
        pump();
    }

    // Connected, logged in and in the room.
    void enter(const std::string& name = "ann", unsigned level = 2, const std::string& bet = "5") {
        client().init(name, level, bet);
        pump();
    }
    // Drives the library directly, without a ChallengeServer. Pass joinRoom = false for a player
    // who is logged in but outside the room.
    void signIn(Peer& p, bool joinRoom = true) {
        p.client->connect("127.0.0.1", ChallengeServer::PORT);
        p.client->login(ChallengeServer::ZONE, p.name, "");
        if (joinRoom) {
            // The first player in makes the room, with the same name, limit and game flag that the
            // challenge client uses; later ones join it.
            if (server->rooms().empty()) p.client->createRoom({ChallengeServer::ROOM_NAME, 100, true}, true);
            else p.client->joinRoom(ChallengeServer::ROOM_NAME);
        }
        pump();
    }

    // Counts from the start of the test, or from the last events.clear().
    std::size_t count(const std::string& type) const {
        std::size_t n = 0;
        for (const auto& [t, d] : events) n += t == type;
        return n;
    }
    std::vector<eng::Value> dataOf(const std::string& type) const {
        std::vector<eng::Value> out;
        for (const auto& [t, d] : events)
            if (t == type) out.push_back(d);
        return out;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // This player's own variable as the server holds it.
    std::optional<eng::Value> myVariable(const std::string& name) const {
        // An empty result means either that this player has no user at present or that the
        // variable isn't set.
        auto me = mine->me();
        return me ? me->variable(name) : std::nullopt;
    }
    // What another player's client reads of this player.
    std::optional<eng::MultiplayerUser> seenBy(const Peer& p, const std::string& name) const {
        for (auto& u : p.client->users())
            if (u.name() == name) return u;
        return std::nullopt;
    }
    bool popupShows(const std::string& text, bool locked) const {
        // Looks at an existing popup without creating one; no popup, a hidden one, another text or
        // another lock state all give false.
        auto* popup = Popup::existing();
        return popup && popup->isShown() && popup->message()->text() == text && popup->isLocked() == locked;
    }
    bool popupUp() const { return Popup::existing() && Popup::existing()->isShown(); }

    double now = 0;
    eng::Ref<eng::FakeMultiplayerServer> server = eng::make<eng::FakeMultiplayerServer>();
    eng::Ref<eng::FakeMultiplayerClient> mine;
    std::vector<std::pair<std::string, eng::Value>> events;
    std::vector<eng::Subscription> subs;
    std::vector<std::string> lines;

private:
    bool listening_ = false;
};

}  // namespace challenge_test
