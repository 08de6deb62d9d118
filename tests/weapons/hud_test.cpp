// The HUD's star bar and gauges (reference total 0, clamping), the shop
// button's bob and fly-in, the hint queue and the background themes.
#include <cmath>
#include <numbers>

#include "WeaponsFixture.h"
#include "events/ButtonEvent.h"
#include "parts/game/GBg.h"
#include "parts/game/GHintTxt.h"
#include "parts/game/GameGUI.h"

namespace {

constexpr double PI = std::numbers::pi;

struct StarCase {
    double score, total;
    int stars;
    double fill;
};

TEST(StarBar, ThresholdsAgainstTheReference) {
    // The first star comes just above 0.3: 2100 / 7000 is exactly 0.3 and gives none, 2200 / 7000
    // is about 0.314 and gives one. The second lies between 4600 / 7000, about 0.657, and 4700 /
    // 7000, about 0.671. The third is checked at a full bar. A total that is zero, negative or NaN
    // gives an empty bar whatever the score, as does a NaN score.
    const StarCase cases[] = {
        {4700, 7000, 2, 4700.0 / 7000},
        {4600, 7000, 1, 4600.0 / 7000},
        {2200, 7000, 1, 2200.0 / 7000},
        {2100, 7000, 0, 0.3},
        {7000, 7000, 3, 1},
        {9000, 7000, 3, 1},
        {0, 7000, 0, 0},
        {0, 0, 0, 0},
        {500, 0, 0, 0},
        {500, -10, 0, 0},
        {500, NAN, 0, 0},
        {NAN, 7000, 0, 0},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " / " << c.total);
        const GameGUI::StarBar bar = GameGUI::starBar(c.score, c.total);
        EXPECT_EQ(bar.stars, c.stars);
        EXPECT_NEAR(bar.fill, c.fill, 1e-12);
        EXPECT_FALSE(std::isnan(bar.fill));
    }
}

// A turn is compared only when its half is shown, so in rows where first or second is false the
// turn beside it is just a filler.
struct GaugeCase {
    double stock, limit, fill;
    double alpha;
    bool first;
    double firstTurn;
    bool second;
    double secondTurn;
};

// The first half turns from 0 to PI over the lower half of the stock, the second from -PI to 0
// over the upper half. At 22 of 45 the first stands at 2 * 22 / 45 of PI. At 8 of 10 the first is
// complete and the second has done 0.6 of its way, so it stands at 0.6 PI - PI. At exactly half, 5
// of 10, the second is still hidden. A limit of 0 reads as empty.
TEST(ShotsMeterLook, FillsRightHalfThenLeftHalf) {
    const GaugeCase cases[] = {
        {0, 45, 0, 0.3, false, PI, false, 0},
        {22, 45, 22.0 / 45, 1, true, PI * 22 / 22.5, false, 0},
        {45, 45, 1, 1, true, PI, true, 0},
        {60, 45, 1, 1, true, PI, true, 0},  // a loaded progression above the cap
        {-3, 10, 0, 0.3, false, PI, false, 0},
        {5, 10, 0.5, 1, true, PI, false, 0},
        {8, 10, 0.8, 1, true, PI, true, PI * 0.6 - PI},
        {3, 0, 0, 0.3, false, PI, false, 0},
    };
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stock << " / " << c.limit);
        const double f = ShotsMeter::fillOf(c.stock, c.limit);
        EXPECT_NEAR(f, c.fill, 1e-12);
        const ShotsMeter::Look look = ShotsMeter::lookOf(f);
        EXPECT_EQ(look.alpha, c.alpha);
        EXPECT_EQ(look.firstShown, c.first);
        EXPECT_EQ(look.secondShown, c.second);
        if (c.first) {
            EXPECT_NEAR(look.firstTurn, c.firstTurn, 1e-12);
        }
        if (c.second) {
            EXPECT_NEAR(look.secondTurn, c.secondTurn, 1e-12);
        }
    }
}

class HudTest : public wfx::WeaponsTest {
protected:
    eng::Ref<GameGUI> gui;
    void SetUp() override {
        WeaponsTest::SetUp();
        gui = eng::make<GameGUI>();
        stage->addChild(gui);
    }
};

TEST_F(HudTest, FixedReferenceGivesLevelThreeItsStars) {
    User::currentLevel = 3;
    // A wrong total on purpose: for level 3 the update must overwrite it with the fixed 7000, and
    // the stars and the bar must use the new value.
    Config::lvlScoreTotal = 123;
    Config::lvlScore = 4700;
    gui->updateTopGuiScore();
    EXPECT_EQ(Config::lvlScoreTotal, 7000);
    EXPECT_EQ(gui->scoreText().text(), "4700");
    EXPECT_TRUE(gui->starShown(0));
    EXPECT_TRUE(gui->starShown(1));
    EXPECT_FALSE(gui->starShown(2));
    EXPECT_NEAR(gui->scoreFill().scaleX(), 4700.0 / 7000, 1e-12);
}

// Level 17 has no fixed reference, so the total set here is kept. With 0 the bar stays empty, and
// 2500 of 1000 stops at a full bar with all three stars.
TEST_F(HudTest, LaterLevelWithoutPointsItemsShowsAnEmptyBar) {
    User::currentLevel = 17;
    Config::lvlScoreTotal = 0;
    Config::lvlScore = 0;
    gui->updateTopGuiScore();
    EXPECT_EQ(Config::lvlScoreTotal, 0);
    EXPECT_EQ(gui->scoreFill().scaleX(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(gui->starShown(i));
    Config::lvlScoreTotal = 1000;
    Config::lvlScore = 2500;
    gui->updateTopGuiScore();
    EXPECT_EQ(gui->scoreFill().scaleX(), 1);
    EXPECT_TRUE(gui->starShown(2));
}

TEST_F(HudTest, GaugesAndCountersFollowTheStocks) {
    User::shotSingle = 60;
    User::shotDouble = 0;
    User::shotMissile = 5;
    User::shotMisGuided = 10;
    gui->updateShotsIcos();
    // The gauge is clamped to full, while the counter below still prints the real stock of 60.
    EXPECT_EQ(gui->meter(0).fill(), 1);
    EXPECT_EQ(gui->meter(1).alpha(), ShotsMeter::DIMMED);
    EXPECT_FALSE(gui->meter(1).firstFill()->visible());
    EXPECT_EQ(gui->meter(2).fill(), 0.5);
    EXPECT_TRUE(gui->meter(3).secondFill()->visible());
    EXPECT_EQ(gui->counterText(0).text(), "LASER : 60");
    EXPECT_EQ(gui->counterText(1).text(), "DOUBLE LASER : 0");
    EXPECT_EQ(gui->counterText(2).text(), "MISSILE : 5");
    EXPECT_EQ(gui->counterText(3).text(), "GUIDED MISSILE : 10");
}

TEST_F(HudTest, LivesAndLevelTexts) {
    Config::lives = 4;
    User::currentLevel = 12;
    gui->updateTopGuiComplete();
    EXPECT_EQ(gui->livesText().text(), "x4");
    EXPECT_EQ(gui->levelText().text(), "LEVEL 12");
}

TEST_F(HudTest, SliderFollowsThePaddleAndTheShopButtonBobsPerFrame) {
    const double restY = gui->shopButton().y();
    gui->updateSlider(400);
    // The slider sits 50 px left of the x it is given.
    EXPECT_EQ(gui->slider().x(), 350);
    gui->updateSlider(410);
    gui->updateSlider(420);
    // Each update adds 0.03 to the angle, but the button is placed before the step is added. After
    // three updates the angle is 0.09, while y still comes from 0.06.
    EXPECT_NEAR(gui->bobAngle(), 0.09, 1e-12);
    EXPECT_NEAR(gui->shopButton().y(), restY + 5 * std::sin(0.06), 1e-12);
}

TEST_F(HudTest, ShopButtonFliesInThenTakesTapsAndBobsAgain) {
    addTexture("White_Brust", 200, 200);
    const double restX = gui->shopButton().x(), restY = gui->shopButton().y();
    // One update first, so the bob angle is no longer 0 and the check for 0 after the landing
    // proves a reset.
    gui->updateSlider(400);
    gui->playShopBtnAnim();
    EXPECT_TRUE(gui->flyingIn());
    EXPECT_FALSE(gui->shopButton().touchable());
    EXPECT_EQ(gui->shopButton().scaleX(), 3);
    EXPECT_EQ(gui->shopButton().x(), -500);
    EXPECT_EQ(gui->shopButton().y(), Config::padTop + 200);
    const double angle = gui->bobAngle();
    gui->updateSlider(400);
    EXPECT_EQ(gui->bobAngle(), angle);  // no bob during the fly-in
    // The two steps bracket the end of the flight, which falls between 1.45 s and 1.52 s.
    animate(1.45);
    EXPECT_TRUE(gui->flyingIn());
    animate(0.07);
    EXPECT_FALSE(gui->flyingIn());
    EXPECT_TRUE(gui->shopButton().touchable());
    EXPECT_EQ(gui->shopButton().x(), restX);
    EXPECT_EQ(gui->shopButton().y(), restY);
    EXPECT_EQ(gui->shopButton().scaleX(), 1);
    // At angle 0 the bob offset is 5 * sin(0) = 0, so the bob starts again from the rest position
    // without a jump.
    EXPECT_EQ(gui->bobAngle(), 0);
    ASSERT_TRUE(gui->burst());
    EXPECT_EQ(gui->burst()->alpha(), 0.4);
    // Behind the button (and the gauges, whose last one it reaches).
    EXPECT_LT(gui->getChildIndex(gui->burst().get()), gui->getChildIndex(&gui->shopButton()));
}

TEST_F(HudTest, ButtonsRaiseTheirButtonEvents) {
    std::vector<std::string> names;
    // The listener sits on the stage, not on the HUD, so the event has to travel up from the gui
    // to be noted.
    auto sub = stage->on<ButtonEvent>(ButtonEvent::BUTTON_EVT, [&](ButtonEvent& e) { names.push_back(e.buttonName); });
    const_cast<eng::Button&>(gui->shopButton()).dispatchEventWith("triggered");
    EXPECT_EQ(names, std::vector<std::string>{"GuiShopClick"});
}

class HintsTest : public wfx::WeaponsTest {
protected:
    eng::Ref<GHintTxt> hints;
    std::vector<std::string> shown;
    void SetUp() override {
        WeaponsTest::SetUp();
        hints = eng::make<GHintTxt>();
        stage->addChild(hints);
    }
    // Steps the clock frame by frame, noting each new line.
    void play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            note();
            eng::Juggler::main().advanceTime(1.0 / 60);
        }
        note();
    }
    // Only a change of text is noted, so a line on show for many frames counts once, and so would
    // the same line shown twice in a row.
    void note() {
        if (hints->visible() && (shown.empty() || shown.back() != hints->field().text())) {
            shown.push_back(hints->field().text());
        }
    }
};

// The line starts transparent and is opaque by 0.4 s. The checks then fall at 107 frames, about
// 1.78 s, where it is still up, and at 110 frames, about 1.83 s, where it is gone.
TEST_F(HintsTest, UndisturbedLineShowsForOnePointEightSeconds) {
    hints->showHintTxt(0);
    EXPECT_TRUE(hints->visible());
    EXPECT_EQ(hints->field().text(), "TAP TO RELEASE THE BALL");
    EXPECT_EQ(hints->field().alpha(), 0);
    play(0.4);
    EXPECT_NEAR(hints->field().alpha(), 1, 1e-9);
    play(1.38);
    EXPECT_TRUE(hints->visible());
    play(0.05);
    EXPECT_FALSE(hints->visible());
}

TEST_F(HintsTest, NewHintCutsTheLineOnShowAndQueuesBehind) {
    hints->showHintTxt(2);
    play(0.2);
    // Hint 3 comes while the first line of hint 2 is up. The second line of hint 2 must still be
    // shown before the two of hint 3. Ten seconds are enough for four lines of at most 1.8 s each.
    hints->showHintTxt(3);
    play(10);
    EXPECT_EQ(
        shown,
        (std::vector<std::string>{"LASER ACQUIRED", "TAP TO FIRE", "GUIDED MISSILE ACQUIRED", "TAP TO GUIDE MISSILE"}));
    EXPECT_FALSE(hints->visible());
    EXPECT_EQ(hints->queued(), 0u);
}

TEST_F(HintsTest, UnknownHintShowsNothing) {
    hints->showHintTxt(5);
    hints->showHintTxt(-1);
    EXPECT_FALSE(hints->visible());
}

class BgTest : public wfx::WeaponsTest {};

TEST_F(BgTest, ThemesCycleEveryFiveLevels) {
    // The theme is the remainder of (level - 1) / 5: level 6 gives 5 % 5 = 0, level 70 gives 69 %
    // 5 = 4.
    const std::pair<std::uint32_t, int> cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 0}, {10, 4}, {70, 4}};
    for (auto [level, theme] : cases) EXPECT_EQ(GBg::themeOf(level), theme) << level;
    EXPECT_EQ(GBg::coverScale(768, 1152), 1.125);
    EXPECT_EQ(GBg::coverScale(600, 900), 1);
}

TEST_F(BgTest, PlanetAndOverlayPerThemeAndTheTurn) {
    auto bg = eng::make<GBg>();
    stage->addChild(bg);
    User::currentLevel = 2;
    bg->setBg();
    ASSERT_TRUE(bg->planet());
    EXPECT_EQ(bg->planet()->pivotY(), 238.5);
    EXPECT_EQ(bg->planet()->x(), 202);
    EXPECT_EQ(bg->overlay()->y(), 447);
    EXPECT_EQ(bg->art()->scaleX(), 1.125);
    EXPECT_TRUE(bg->planet()->snapsToPixels()) << "its slow turn is drawn in steps of a pixel";
    Config::fDf = 1000;
    bg->bgUpdate();
    // The turn follows the frame time: 1000 ms give 0.02 rad.
    EXPECT_NEAR(bg->planet()->rotation(), 0.02, 1e-12);
    User::currentLevel = 5;
    bg->setBg();
    EXPECT_FALSE(bg->planet());
    EXPECT_FALSE(bg->overlay());
    // Level 5 has no planet to turn, so this call checks that the update copes without one.
    bg->bgUpdate();
    // Level 7 has the same theme as level 2, so a planet kept from there would still show its old
    // turn of 0.02.
    User::currentLevel = 7;
    bg->setBg();
    EXPECT_EQ(bg->planet()->rotation(), 0);  // a new planet each level
}

}  // namespace
