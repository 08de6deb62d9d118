// The list's rows: what each says and allows, and how a choosable one
// answers touches.
#include "LobbyFixture.h"

using namespace lobby_test;

namespace {

// One line of the table below: isMe and vars go in, the exact text and the expected look come out.
// `what` names the case when a check fails.
struct RowCase {
    const char* what;
    bool isMe;
    eng::Value vars;
    const char* text;
    UserLine::Look look;
};

// Compares a look by its three values, so a copy equals the constant it was taken from.
bool sameLook(const UserLine::Look& a, const UserLine::Look& b) {
    return a.color == b.color && a.alpha == b.alpha && a.choosable == b.choosable;
}

}  // namespace

TEST(UserLineText, SaysWhoPlaysForWhatAndHowTheRowLooks) {
    // The mixed cases fix which rule wins: isMe comes before the bet, a missing bet before a
    // challenger, and a challenger before FREE. So {"challenger", "carl"} alone still gives
    // CONNECTING, though the text names carl.
    const std::vector<RowCase> cases = {
        {"just connected", false, eng::Value::object(), "bob is connecting...", UserLine::CONNECTING},
        {"free bet",
         false,
         {{"bet", "free"}, {"level", 2}},
         "bob is playing Nimbrax for free$ and wants to play Level 2",
         UserLine::FREE},
        {"bet without level", false, {{"bet", "20"}}, "bob is playing Nimbrax for 20$", UserLine::FREE},
        {"level without bet",
         false,
         {{"level", 3}},
         "bob is connecting... and wants to play Level 3",
         UserLine::CONNECTING},
        {"challenged",
         false,
         {{"bet", "5"}, {"level", 1}, {"challenger", "carl"}},
         "bob is playing Nimbrax for 5$ and wants to play Level 1 ( already challenged : carl )",
         UserLine::CHALLENGED},
        {"challenger without bet",
         false,
         {{"challenger", "carl"}},
         "bob is connecting... ( already challenged : carl )",
         UserLine::CONNECTING},
        {"a null counts as unset",
         false,
         {{"bet", nullptr}, {"level", 1}},
         "bob is connecting... and wants to play Level 1",
         UserLine::CONNECTING},
        {"a number bet shows as printed",
         false,
         {{"bet", 10}, {"level", 1}},
         "bob is playing Nimbrax for 10$ and wants to play Level 1",
         UserLine::FREE},
        {"own free row",
         true,
         {{"bet", "1"}, {"level", 1}},
         "bob is playing Nimbrax for 1$ and wants to play Level 1 ( --- ME --- )",
         UserLine::ME},
        {"own row while connecting", true, eng::Value::object(), "bob is connecting... ( --- ME --- )", UserLine::ME},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        const eng::MultiplayerUser user("bob", c.isMe, c.vars);
        EXPECT_EQ(UserLine::describe(user), c.text);
        EXPECT_TRUE(sameLook(UserLine::lookOf(user), c.look));
    }
    // The table checks looks against these same constants, so a changed colour would pass there;
    // the literal values pin them.
    EXPECT_EQ(UserLine::FREE.color, 0x00FF00u);
    EXPECT_EQ(UserLine::CONNECTING.color, 0x0080FFu);
    EXPECT_EQ(UserLine::CHALLENGED.color, 0xFF0000u);
    EXPECT_EQ(UserLine::ME.color, 0xFFFF00u);
}

TEST_F(LobbyTest, AGreenRowAnswersTouchesAndIsChosenOnceAtTouchDown) {
    auto line = eng::make<UserLine>(eng::MultiplayerUser("bob", false, {{"bet", "5"}, {"level", 1}}), 400);
    line->setPosition(100, 100);
    app->stage().addChild(line);
    int chosen = 0;
    auto sub = line->on(UserLine::CHOOSE, [&] { ++chosen; });
    EXPECT_EQ(line->background()->alpha(), UserLine::IDLE_ALPHA);
    EXPECT_EQ(line->background()->width(), 400);
    EXPECT_EQ(line->background()->height(), UserLine::HEIGHT);

    // The row starts at (100, 100) and is 400 wide, so x 300 is its middle and y 130 lies 30 px
    // below its top edge. A queued touch takes effect when a frame runs, hence frames(1) before
    // each check.
    app->queueTouch(0, eng::TouchPhase::Hover, 300, 130);
    frames(1);
    EXPECT_EQ(line->background()->alpha(), UserLine::OVER_ALPHA);
    app->queueTouch(0, eng::TouchPhase::Hover, 300, 400);  // off the row
    frames(1);
    EXPECT_EQ(line->background()->alpha(), UserLine::IDLE_ALPHA);

    app->queueTouch(0, eng::TouchPhase::Began, 300, 130);
    frames(1);
    EXPECT_EQ(chosen, 1);  // before any release
    EXPECT_EQ(line->background()->alpha(), UserLine::CHOSEN_ALPHA);
    EXPECT_FALSE(line->isChoosable());
    app->queueTouch(0, eng::TouchPhase::Ended, 300, 130);
    frames(1);
    // A second full tap on the chosen row must change neither the count nor the alpha.
    tap(300, 130);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(line->background()->alpha(), UserLine::CHOSEN_ALPHA);
    line->removeFromParent(true);
}

TEST_F(LobbyTest, RedBlueAndYellowRowsCannotBeChosen) {
    // One user for each look that refuses touches: carl has a challenger, dora has no bet, and ann
    // is the player's own row, although her bet and level alone would make it FREE.
    const std::vector<eng::MultiplayerUser> users = {
        {"carl", false, {{"bet", "5"}, {"level", 1}, {"challenger", "dora"}}},
        {"dora", false, eng::Value::object()},
        {"ann", true, {{"bet", "5"}, {"level", 1}}},
    };
    for (const auto& user : users) {
        SCOPED_TRACE(user.name());
        auto line = eng::make<UserLine>(user, 400);
        line->setPosition(100, 100);
        app->stage().addChild(line);
        int chosen = 0;
        auto sub = line->on(UserLine::CHOOSE, [&] { ++chosen; });
        // Read before any touch, so each look is held to its own starting alpha.
        const double alpha = line->background()->alpha();
        tap(300, 130);
        // The pointer now rests on the row, where a green one would go to OVER_ALPHA.
        app->queueTouch(0, eng::TouchPhase::Hover, 300, 130);
        frames(1);
        EXPECT_EQ(chosen, 0);
        EXPECT_FALSE(line->isChoosable());
        EXPECT_EQ(line->background()->alpha(), alpha);
        // The rows take turns at the same spot, so each is taken off before the next one is added
        // and touched.
        line->removeFromParent(true);
    }
}
