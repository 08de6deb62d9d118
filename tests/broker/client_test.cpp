// The MQTT multiplayer client against a real mosquitto: the room, the
// variables and their notices, presence through the retained record and the
// last will, the user limit, what the broker's ACL refuses, what a peer may
// send, and the broker refusing or vanishing.
#include <mosquitto.h>

#include "broker/BrokerFixture.h"

namespace broker_test {
namespace {

const Broker::Users kUsers = {{"ann", "ann-pw"}, {"bob", "bob-pw"}, {"eve", "eve-pw"}};

// A client of the broker that speaks MQTT itself: what a tampered game could send.
class RawClient {
public:
    // A null client id makes the library generate one and requires the clean session flag. ok_
    // records only that the connection was opened: the broker's answer to the name and password
    // arrives during the loop calls. There is no network thread, so those 20 calls, waiting up to
    // 10 ms each, carry all the traffic.
    RawClient(int port, const std::string& user, const std::string& password) {
        mosquitto_lib_init();
        m_ = mosquitto_new(nullptr, true, nullptr);
        mosquitto_username_pw_set(m_, user.c_str(), password.c_str());
        ok_ = mosquitto_connect(m_, "127.0.0.1", port, 10) == MOSQ_ERR_SUCCESS;
        for (int i = 0; i < 20; ++i) mosquitto_loop(m_, 10, 1);
    }
    // The object owns m_ and frees it here, so it must not be copied.
    ~RawClient() {
        mosquitto_disconnect(m_);
        mosquitto_destroy(m_);
    }
    // Messages go out with QoS 1 and the retain flag, as a user's record would. An empty payload
    // with that flag deletes the retained message on the topic. Nothing is returned when the
    // broker refuses the write, so tests must look at what the other players see.
    void publish(const std::string& topic, const std::string& payload) {
        mosquitto_publish(m_, nullptr, topic.c_str(), int(payload.size()), payload.data(), 1, true);
        for (int i = 0; i < 20; ++i) mosquitto_loop(m_, 10, 1);
    }
    bool ok() const { return ok_; }

private:
    mosquitto* m_ = nullptr;
    bool ok_ = false;
};

class MqttClientTest : public BrokerTest {
protected:
    // The broker is declared before the players and so destroyed after them: their clients close
    // while it still runs.
    Broker broker{kUsers};
    Player ann{"ann", "ann-pw"}, bob{"bob", "bob-pw"};
};

TEST_F(MqttClientTest, TwoPlayersShareTheRoomAndHearEachOthersVariables) {
    ASSERT_TRUE(broker.up()) << broker.log();
    ASSERT_NO_FATAL_FAILURE(enter(ann, broker.port()));
    // Ann is first, so enter() finds no room and creates it with its default limit of 100.
    EXPECT_EQ(ann.last("roomJoin")["room"], eng::Value({{"name", ROOM}, {"maxUsers", 100}, {"isGame", true}}));
    ASSERT_NO_FATAL_FAILURE(enter(bob, broker.port()));
    ASSERT_TRUE(until([&] { return ann.count("userEnterRoom") == 1; }));
    EXPECT_EQ(ann.last("userEnterRoom")["user"], "bob");
    EXPECT_EQ(ann.names(), (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(bob.names(), (std::vector<std::string>{"ann", "bob"}));
    EXPECT_TRUE(bob.user("bob")->isItMe());
    EXPECT_FALSE(bob.user("ann")->isItMe());

    bob.client->setUserVariables({{"score", 120.0}, {"finished", false}, {"level", 2}, {"bet", "5"}});
    // The sender is notified of its own change too, so the wait covers both sides before anything
    // is compared.
    ASSERT_TRUE(until([&] { return ann.count("userVariablesUpdate") == 1 && bob.count("userVariablesUpdate") == 1; }));
    const eng::Value update = ann.last("userVariablesUpdate");
    EXPECT_EQ(update["user"], "bob");
    EXPECT_EQ(update["changedVars"], eng::Value({"score", "finished", "level", "bet"}));
    EXPECT_EQ(*ann.user("bob")->variable("score"), 120.0);
    EXPECT_EQ(*ann.user("bob")->variable("bet"), "5");
    // A variable that was never set comes back empty, which is different from one holding an empty
    // or false value.
    EXPECT_FALSE(ann.user("bob")->variable("challenger"));

    // Only what one request set is named as changed.
    bob.client->setUserVariables({{"challenger", "ann"}});
    ASSERT_TRUE(until([&] { return ann.count("userVariablesUpdate") == 2; }));
    EXPECT_EQ(ann.last("userVariablesUpdate")["changedVars"], eng::Value({"challenger"}));
    // A later request adds to the record: score is still there although only challenger was sent.
    EXPECT_EQ(*ann.user("bob")->variable("score"), 120.0);

    // Leaving clears the record: the other's list empties of it.
    bob.client->leaveRoom(ROOM);
    ASSERT_TRUE(until([&] { return ann.count("userExitRoom") == 1; }));
    EXPECT_EQ(ann.names(), (std::vector<std::string>{"ann"}));
    EXPECT_EQ(bob.client->currentRoom(), "");
    EXPECT_TRUE(bob.client->users().empty());
}

TEST_F(MqttClientTest, AGameThatDropsOrDisconnectsLeavesTheRoom) {
    ASSERT_NO_FATAL_FAILURE(enter(ann, broker.port()));
    {
        // This player takes bob's name and lives only in this block, so the fixture's bob can sign
        // in under the same name afterwards.
        Player gone{"bob", "bob-pw"};
        ASSERT_NO_FATAL_FAILURE(enter(gone, broker.port()));
        ASSERT_TRUE(until([&] { return ann.names().size() == 2; }));
    }  // destroyed without a word: the last will clears its record
    ASSERT_TRUE(until([&] { return ann.count("userExitRoom") == 1; }));
    EXPECT_EQ(ann.names(), (std::vector<std::string>{"ann"}));

    ASSERT_NO_FATAL_FAILURE(enter(bob, broker.port()));
    ASSERT_TRUE(until([&] { return ann.names().size() == 2; }));
    bob.client->disconnect();
    // Notice counts add up over the whole test, so this second departure is awaited as 2, not 1.
    ASSERT_TRUE(until([&] { return ann.count("userExitRoom") == 2 && bob.count("connectionLost") == 1; }));
    EXPECT_EQ(bob.count("logout"), 1u);
    EXPECT_EQ(bob.last("connectionLost")["reason"], "manual");
    EXPECT_FALSE(bob.client->isConnected());
    // A later player does not find the one who left.
    Player eve{"eve", "eve-pw"};
    ASSERT_NO_FATAL_FAILURE(enter(eve, broker.port()));
    // The list a newcomer gets shows whether a record was left behind on the broker, which ann's
    // own list could not prove.
    EXPECT_EQ(eve.names(), (std::vector<std::string>{"ann", "eve"}));
}

TEST_F(MqttClientTest, AFullRoomRefusesTheNextUser) {
    // The limit of 1 is used up by ann, who creates the room. Bob can still log in, as the limit
    // applies to joining the room and not to the connection.
    ASSERT_NO_FATAL_FAILURE(enter(ann, broker.port(), 1));
    ASSERT_NO_FATAL_FAILURE(logIn(bob, broker.port()));
    bob.client->joinRoom(ROOM);
    ASSERT_TRUE(until([&] { return bob.count("roomJoinError") == 1; }));
    EXPECT_EQ(bob.last("roomJoinError")["error"], "room full");
    EXPECT_EQ(bob.client->currentRoom(), "");
    // That a notice does not come cannot be awaited, so the network is run for a while before the
    // zero is checked.
    settle();
    EXPECT_EQ(ann.count("userEnterRoom"), 0u);
}

TEST_F(MqttClientTest, TheBrokerRefusesWrongPasswordsAndOthersRecords) {
    Player mallory{"ann", "guess"};
    mallory.client->connect("127.0.0.1", broker.port());
    // The connection is reported before any name or password has been given; the refusal comes
    // only as the answer to login().
    ASSERT_TRUE(until([&] { return mallory.count("connection") == 1; }));
    mallory.client->login(ZONE, "ann", "guess");
    ASSERT_TRUE(until([&] { return mallory.count("loginError") == 1; }));
    EXPECT_FALSE(mallory.client->me());

    ASSERT_NO_FATAL_FAILURE(enter(ann, broker.port()));
    ann.client->setUserVariables({{"score", 10.0}});
    ASSERT_NO_FATAL_FAILURE(enter(bob, broker.port()));
    // Eve, signed in as herself, writes ann's record and clears bob's.
    RawClient eve(broker.port(), "eve", "eve-pw");
    ASSERT_TRUE(eve.ok());
    // This payload has the form of a valid record and the empty one below is a valid deletion, so
    // neither would be stopped for being malformed. Only the broker's rule on who may write to a
    // topic keeps them out.
    eve.publish("BasicExamples/rooms/nimbrax/users/ann", R"({"vars":{"score":99999},"set":["score"]})");
    eve.publish("BasicExamples/rooms/nimbrax/users/bob", "");
    settle();
    ASSERT_TRUE(bob.user("ann"));
    EXPECT_EQ(*bob.user("ann")->variable("score"), 10.0);
    EXPECT_TRUE(ann.user("bob"));
    // Ann set her score before bob entered, so he received it with her record. It is not announced
    // as an update, and any count above zero would mean eve's write got through.
    EXPECT_EQ(bob.count("userVariablesUpdate"), 0u);
}

TEST_F(MqttClientTest, MalformedOrOversizedRecordsAreDroppedWithALogLine) {
    ASSERT_NO_FATAL_FAILURE(enter(ann, broker.port()));
    RawClient eve(broker.port(), "eve", "eve-pw");
    ASSERT_TRUE(eve.ok());
    // Eve may write to her own record, so these payloads do reach ann, and it is the receiving
    // client that has to reject them.
    const std::string own = "BasicExamples/rooms/nimbrax/users/eve";
    // In order: no JSON at all, an array in place of an object, a nested value, a changed name
    // that is missing from vars, and two values of 300 and 5000 characters.
    const std::vector<std::string> bad = {
        "not json",
        R"([1,2])",
        R"({"vars":{"score":{"deep":1}},"set":["score"]})",
        R"({"vars":{"score":1},"set":["level"]})",
        R"({"vars":{"bet":")" + std::string(300, 'x') + R"("},"set":[]})",
        R"({"vars":{"bet":")" + std::string(5000, 'x') + R"("},"set":[]})",
    };
    for (const auto& payload : bad) {
        // Without clearing, the log line of the previous payload would satisfy the wait at once.
        lines.clear();
        eve.publish(own, payload);
        ASSERT_TRUE(until([&] { return logged("Multiplayer message dropped (record of eve)"); }))
            << payload.substr(0, 60);
        // A bad record is dropped whole: eve does not appear in the list even with part of her
        // data.
        EXPECT_FALSE(ann.user("eve")) << payload.substr(0, 60);
    }
    EXPECT_EQ(ann.count("userEnterRoom"), 0u);
    EXPECT_EQ(ann.count("userVariablesUpdate"), 0u);
}

TEST_F(MqttClientTest, NoBrokerAndAVanishingBrokerAreReported) {
    Player lone{"ann", "ann-pw"};
    lone.client->connect("127.0.0.1", freePort());
    ASSERT_TRUE(until([&] { return lone.count("connection") == 1; }));
    // A failed attempt uses the same "connection" notice as a successful one, told apart by its
    // success flag and an error text.
    EXPECT_FALSE(lone.last("connection")["success"].get<bool>());
    EXPECT_FALSE(lone.last("connection")["error"].get<std::string>().empty());
    EXPECT_FALSE(lone.client->isConnected());

    ASSERT_NO_FATAL_FAILURE(enter(ann, broker.port()));
    ASSERT_NO_FATAL_FAILURE(enter(bob, broker.port()));
    broker.kill();
    ASSERT_TRUE(until([&] { return ann.count("connectionLost") == 1 && bob.count("connectionLost") == 1; }));
    // Only disconnect() gives the reason "manual", so a caller can tell a lost broker from a
    // player who chose to leave.
    EXPECT_NE(ann.last("connectionLost")["reason"], "manual");
    EXPECT_FALSE(ann.client->isConnected());
    EXPECT_TRUE(ann.client->users().empty());
    // Nothing more is sent, nothing breaks.
    ann.client->setUserVariables({{"score", 5.0}});
    ann.client->leaveRoom(ROOM);
    ann.client->disconnect();
    settle();
    // The loss is reported once: the disconnect() above, made on a connection already gone, adds
    // no second notice.
    EXPECT_EQ(ann.count("connectionLost"), 1u);
}

}  // namespace
}  // namespace broker_test

namespace broker_test {
namespace {

// ./run.sh --challenge: no password file; the ACL still keeps each named
// user to its own record.
TEST_F(BrokerTest, TheLocalBrokerTakesNamedUsersOnly) {
    // This test uses the base fixture and starts its own broker without a user list, so the
    // players below give a name and no password.
    Broker local;
    ASSERT_TRUE(local.up()) << local.log();
    Player ann{"ann"}, bob{"bob"};
    ASSERT_NO_FATAL_FAILURE(enter(ann, local.port()));
    ASSERT_NO_FATAL_FAILURE(enter(bob, local.port()));
    ASSERT_TRUE(until([&] { return ann.names().size() == 2; }));
    ann.client->setUserVariables({{"score", 10.0}});
    ASSERT_TRUE(until([&] { return bob.count("userVariablesUpdate") == 1; }));
    // Eve is let in without a password, so a successful connection proves nothing about her
    // rights; the unchanged score at the end does.
    RawClient eve(local.port(), "eve", "");
    ASSERT_TRUE(eve.ok());
    eve.publish("BasicExamples/rooms/nimbrax/users/ann", R"({"vars":{"score":99999},"set":["score"]})");
    settle();
    EXPECT_EQ(*bob.user("ann")->variable("score"), 10.0);
}

}  // namespace
}  // namespace broker_test
