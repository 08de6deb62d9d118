// The three screens under the real game controller: each opens on its
// event and leads where the routing tables say; and a won level survives a
// restart of the profile over the same store directory.
#include <gtest/gtest.h>

#include "LocalPortal.h"
#include "Main.h"
#include "ScreensFixture.h"
#include "events/AppEvent.h"
#include "events/Dispatch.h"
#include "parts/game/NbxGame.h"
#include "parts/menus/MenuGameOver.h"
#include "parts/menus/MenuShop.h"
#include "parts/menus/ResultBox.h"
#include "support/ResultBoxStandIn.h"

using screens::ScreenTest;

namespace {

// Puts a real NbxGame on the stage beside the base fixture's overlay. The menus checked here
// belong to the game's own MenuOvers, so menuOnShow and onShow read that one, not the inherited
// overlay.
class FlowTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        game = eng::make<NbxGame>();
        stage().addChild(game);
        ASSERT_TRUE(game->menuOvers());
        // Drops whatever building the game put in the journal, so a test sees just its own events.
        takeEvents();
    }
    void TearDown() override {
        // The game goes while the stage and profile still exist; the base TearDown closes those
        // afterwards.
        if (game) game->destroy();
        game.reset();
        ScreenTest::TearDown();
    }
    int menuOnShow() const { return game->menuOvers()->actualMenuID(); }
    template <class M>
    std::shared_ptr<M> onShow() {
        return std::dynamic_pointer_cast<M>(game->menuOvers()->actualMenu());
    }

    eng::Ref<NbxGame> game;
};

}  // namespace

TEST_F(FlowTest, AWonLevelShowsTheResultAndNextLeavesIt) {
    User::currentLevel = 1;
    Config::lvlScore = 3000;
    events::raiseApp(nullptr, "LvlComplete");
    // No show call is made here: the menu is up because the controller handled the application
    // event.
    ASSERT_EQ(menuOnShow(), MenuOvers::RESULT_BOX);
    auto box = onShow<ResultBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->stars(), 3u);
    ASSERT_TRUE(click("btnLvlCompNext")["ok"].get<bool>());
    EXPECT_EQ(menuOnShow(), 0) << "the next level starts under no menu";
    EXPECT_EQ(User::currentLevel, 2u);
}

TEST_F(FlowTest, TheLastLevelEndsInTheCongratulations) {
    User::currentLevel = 70;
    // Level 70 is the last one the fixture loads, so the box offers EndAllLevels and the way on is
    // the closing screen instead of level 71.
    Config::lvlScore = 100;
    Config::lvlScoreTotal = 400;
    events::raiseApp(nullptr, "LvlComplete");
    ASSERT_TRUE(click("EndAllLevels")["ok"].get<bool>());
    ASSERT_EQ(menuOnShow(), MenuOvers::GAME_OVER);
    auto m = onShow<MenuGameOver>();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->congratulations());
    EXPECT_FALSE(m->offerShown());
}

TEST_F(FlowTest, ALostGameOffersTheContinueAndResumes) {
    User::gems = 120;
    Config::lives = 0;
    // Were the flag to survive the GameOver event, the congratulations would open and no continue
    // would be offered.
    Config::lastLevel = true;  // left over from an earlier ending
    events::raiseApp(nullptr, "GameOver");
    ASSERT_EQ(menuOnShow(), MenuOvers::GAME_OVER);
    auto m = onShow<MenuGameOver>();
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->congratulations());
    ASSERT_TRUE(m->offerShown());
    ASSERT_TRUE(click("CONTINUE?")["ok"].get<bool>());
    EXPECT_EQ(menuOnShow(), 0) << "btnGmOverContinue hides the menu";
    EXPECT_EQ(Config::lives, 1);
    // The continue costs 100 gems: 120 - 100 = 20.
    EXPECT_EQ(User::gems, 20u);
}

TEST_F(FlowTest, TheShopRefreshesAfterAPurchaseAndLeadsToTheCountdown) {
    User::gems = 20;
    events::raiseApp(nullptr, "ShopTouch");
    ASSERT_EQ(menuOnShow(), MenuOvers::SHOP);
    auto shop = onShow<MenuShop>();
    ASSERT_TRUE(shop);
    // item counts from zero while button names count from one, so item(2) is shopItem3.
    ASSERT_TRUE(shop->item(2)->isEnabled());
    ASSERT_TRUE(click("shopItem3")["ok"].get<bool>());  // ten lasers
    EXPECT_EQ(User::shotSingle, 10);
    EXPECT_FALSE(shop->item(2)->isEnabled()) << "\"ShopUpdate\" came back through the controller";
    // The purchase takes 10 of the 20 gems. The bar's text is checked as well as the item, since
    // both must be redrawn on the open shop.
    EXPECT_EQ(shop->currency()->gemsText(), "10");
    ms(600);
    // Empties the journal so that the first entry afterwards is the tap on the back button.
    takeEvents();
    ASSERT_TRUE(click("btnShopGameBack")["ok"].get<bool>());
    EXPECT_EQ(takeEvents().front(), "btn:btnShopGameBack");
    EXPECT_NE(menuOnShow(), MenuOvers::SHOP) << "the countdown took its place";
}

// Builds its own app instead of using the fixture, because the profile must be opened twice over
// files that outlast the first opening.
TEST(RestartTest, AWonLevelIsThereAfterARestart) {
    online_test::TempDir dir;
    // Forgetting the profile before init leaves the directory as the sole link between the two
    // openings.
    auto openProfile = [&] {
        screens::forgetProfile();
        User::init(eng::make<eng::FileStoreBackend>(dir.path()));
    };
    eng::Options o;
    o.headless = true;
    auto app = std::make_unique<eng::App>(Main::appConfig(), o);
    ASSERT_TRUE(app->init());
    screens::loadLevels();
    Config::init();
    openProfile();
    ASSERT_EQ(Config::lvlUnlocked.get(1), 1) << "a new player has levels 1 to 3";
    // The unlock list is indexed from zero: index 1 is level 2 and index 3 is level 4, still
    // absent here.
    ASSERT_FALSE(Config::lvlUnlocked.has(3));

    // Level 3 won with three stars: the running game opens level 4, the box does the rest.
    User::currentLevel = 3;
    // The argument is the zero-based index of the level to open, so 3 opens level 4.
    User::unlockNextLevel(3);
    Config::lvlScore = 7000;
    headless::ResultBoxStandIn noPictures;
    auto box = eng::make<ResultBox>(noPictures);
    app->stage().addChild(box);
    // Showing the box is what books the win; no button is tapped before the restart.
    box->showMenu();
    // The box lets go of its reference before the app that owns the stage is destroyed.
    box.reset();
    app.reset();

    openProfile();
    EXPECT_EQ(Config::lvlUnlocked.get(3), 1);
    EXPECT_EQ(User::gems, 30u);
    // Stars and scores use the same zero-based index, so level 3 is at 2.
    EXPECT_EQ(Config::lvlStars.get(2), 3);
    EXPECT_EQ(Config::lvlScores.get(2), 7000);
    // With no fixture to tear down, the static profile and levels are cleared by hand for the
    // tests that follow.
    screens::forgetProfile();
    LevelsHolder::clear();
}
