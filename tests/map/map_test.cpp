// The map state on a headless stage: the pointer, slots, walk, zoom, popup
// and leaving.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "MapFixture.h"
#include "display/Currency.h"
#include "engine/display/Painter.h"
#include "engine/display/RenderTexture.h"
#include "parts/menus/MenuBtnBase.h"
#include "states/Home.h"
#include "utils/Utils.h"

using maptest::MapTest;

TEST_F(MapTest, MapFillsTheScreenWidthAndOpensAtItsBottom) {
    Map& m = open();
    EXPECT_DOUBLE_EQ(m.initialScale(), 808.0 / 768);
    EXPECT_DOUBLE_EQ(m.mapWidth(), 768);
    // Six 512 px strips, each overlapping the one above by a pixel.
    EXPECT_DOUBLE_EQ(m.mapHeight(), 6 * 512 - 5);
    // With a height of 3067 this is about 3226.7 - 1152 - 545 = 1529.7. The view's own maximum has
    // to agree with it, or scrolling would end somewhere else than the map's arithmetic expects.
    EXPECT_DOUBLE_EQ(m.maxScroll(), m.mapHeight() * m.initialScale() - 1152 - 545);
    EXPECT_DOUBLE_EQ(m.view().verticalScrollPosition(), m.maxScroll());
    EXPECT_DOUBLE_EQ(m.view().maxVerticalScrollPosition(), m.maxScroll());
    auto state = m.report();
    EXPECT_EQ(state["pointerLevel"], 1);
    EXPECT_TRUE(state["popupLevel"].is_null());
}

// Opening the map corrects a saved level outside 1 to 70 in User::currentLevel itself, so code
// that reads the level later sees the same number as the pointer: 999 becomes 70 in both places.
TEST_F(MapTest, CurrentLevelIsClampedWrittenBackAndCarriesThePointer) {
    struct Case {
        std::uint32_t saved, expected;
    };
    for (const Case c : {Case{0, 1}, {1, 1}, {12, 12}, {70, 70}, {71, 70}, {999, 70}}) {
        SCOPED_TRACE(c.saved);
        User::currentLevel = c.saved;
        Map& m = open();
        EXPECT_EQ(User::currentLevel, c.expected);
        EXPECT_EQ(m.pointerLevel(), c.expected);
        ASSERT_TRUE(m.pointer());
        EXPECT_DOUBLE_EQ(m.pointer()->x(), spot(c.expected).first);
        EXPECT_DOUBLE_EQ(m.pointer()->y(), spot(c.expected).second);
        map->destroy();
    }
}

// The progress list is indexed by level - 1, so entry 9 opens level 10. Entry 10 holds 0, which
// shows that an entry alone does not unlock level 11; its value counts. Levels 1 to 3 are open
// without any entry set here.
TEST_F(MapTest, UnlockedSlotsFollowTheProgressOrTheUnlockAllSetting) {
    Config::lvlUnlocked.set(9, 1);
    Config::lvlUnlocked.set(10, 0);
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        Config::UNLOCK_ALL_LVLS = all;
        Map& m = open();
        ASSERT_EQ(m.slots().size(), 70u);
        for (std::uint32_t id = 1; id <= 70; ++id) {
            // This bool hides the fixture's open() inside the loop, so the map has to be opened
            // before the loop starts.
            const bool open = all || id <= 3 || id == 10;
            Slot& s = slot(id);
            EXPECT_EQ(!s.isLocked(), open) << id;
            EXPECT_EQ(s.touchable(), open) << id;
            EXPECT_EQ(s.label(), open ? std::to_string(id) : "") << id;
        }
        map->destroy();
    }
}

TEST_F(MapTest, LockedSlotIgnoresTaps) {
    open();
    EXPECT_FALSE(click("slot4")["ok"].get<bool>());
    // The driver has already refused the slot as a button. Sending the event straight to it checks
    // that a locked slot also does nothing when a trigger does reach it. The stats staying visible
    // is part of that, since choosing a slot hides them.
    slot(4).dispatchEventWith("triggered");
    EXPECT_FALSE(map->popup());
    EXPECT_TRUE(map->stats()->visible());
}

// An empty optional leaves the level without an entry, while 0.0 records a real zero; both must
// read as no stars and a score of 0. The million checks that a large score is printed as plain
// digits and not in exponent form.
TEST_F(MapTest, PopupShowsTheLevelsBestStarsAndScore) {
    struct Case {
        std::uint32_t level;
        std::optional<double> stars, score;
        std::uint32_t shownStars;
        std::string scoreText;
    };
    Config::UNLOCK_ALL_LVLS = true;
    const Case cases[] = {
        {2, std::nullopt, std::nullopt, 0, "Your best score : 0"},
        {3, 0.0, 0.0, 0, "Your best score : 0"},
        {5, 2.0, 12345.0, 2, "Your best score : 12345"},
        {7, 3.0, 1000000.0, 3, "Your best score : 1000000"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.stars) Config::lvlStars.set(c.level - 1, *c.stars);
        if (c.score) Config::lvlScores.set(c.level - 1, *c.score);
        // The entries are written before the slot is chosen, because the popup is checked straight
        // afterwards with no frame in between. The previous level's popup is still open from the
        // second round on, so each choice also has to replace it.
        map->chooseSlot(slot(c.level));
        ASSERT_TRUE(map->popup());
        EXPECT_EQ(map->popup()->titleText(), "Level " + std::to_string(c.level));
        EXPECT_EQ(map->popup()->scoreText(), c.scoreText);
        EXPECT_EQ(map->popup()->stars(), c.shownStars);
        // Star k is grey when k is above the number earned: with 2 stars, only the third one is.
        for (std::uint32_t k = 1; k <= 3; ++k) EXPECT_EQ(map->popup()->starGrey(k), c.shownStars < k) << k;
        // A level without an entry now has 0 stars recorded.
        EXPECT_TRUE(Config::lvlStars.has(c.level - 1));
        EXPECT_EQ(map->report()["popupLevel"], c.level);
    }
}

// The pointer's level is the slot it is heading for, not the one it left, so after the first frame
// it already reads 4 and the starting level 3 never shows up in the list. Seven steps of half a
// second take 3.5 s, which fits in the 300 frames watched.
TEST_F(MapTest, TappingASlotWalksThePointerThroughEverySlotOnTheWay) {
    Config::UNLOCK_ALL_LVLS = true;
    User::currentLevel = 3;
    open();
    ASSERT_TRUE(click("slot10")["ok"].get<bool>());
    frames(1);
    EXPECT_EQ(map->goalLevel(), 10u);
    EXPECT_FALSE(map->stats()->visible());
    std::vector<std::uint32_t> seen;
    for (int f = 0; f < 60 * 5; ++f) {
        // Only changes are recorded, so a slot skipped or visited twice on the way would show in
        // the list.
        if (seen.empty() || seen.back() != map->pointerLevel()) seen.push_back(map->pointerLevel());
        frames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{4, 5, 6, 7, 8, 9, 10}));
    EXPECT_NEAR(map->pointer()->x(), spot(10).first, 1e-6);
    EXPECT_NEAR(map->pointer()->y(), spot(10).second, 1e-6);
    EXPECT_NEAR(map->pointer()->rotation(), 0, 1e-6);
}

TEST_F(MapTest, StepsTakeHalfASecondAndTiltTowardsTheTarget) {
    Config::UNLOCK_ALL_LVLS = true;
    User::currentLevel = 1;
    open();
    map->chooseSlot(slot(3));  // slot 2 lies right of slot 1, slot 3 right of slot 2
    // A quarter of a second falls in the middle of the first step, where the tilt can be seen; by
    // the end of a walk the rotation is back at 0. Another half second lands in the middle of the
    // second step, so the choice of slot 1 comes while the pointer is still moving.
    seconds(0.25);
    EXPECT_EQ(map->pointerLevel(), 2u);
    EXPECT_GT(map->pointer()->rotation(), 0);
    seconds(0.5);
    EXPECT_EQ(map->pointerLevel(), 3u);
    map->chooseSlot(slot(1));  // back to the left: tilted the other way
    seconds(0.45);
    EXPECT_LT(map->pointer()->rotation(), 0);
}

TEST_F(MapTest, ChoosingZoomsInAndClosingZoomsBack) {
    Config::UNLOCK_ALL_LVLS = true;
    Map& m = open();
    m.chooseSlot(slot(2));
    EXPECT_FALSE(m.view().verticalScrollEnabled());
    // The exact comparison with 1.5 needs the zoom to have finished. At that scale the map is 1152
    // px wide, so its x may go down to 808 - 1152 = -344 before the right edge would show.
    seconds(1.1);
    EXPECT_DOUBLE_EQ(m.mapContainer().scaleX(), 1.5);
    EXPECT_LE(m.mapContainer().x(), 0);
    EXPECT_GE(m.mapContainer().x(), 808 - 768 * 1.5);
    EXPECT_LE(m.view().verticalScrollPosition(), m.maxScroll());
    ASSERT_TRUE(click("btnMapPopupClose")["ok"].get<bool>());
    frames(1);
    EXPECT_FALSE(m.popup());
    EXPECT_TRUE(m.stats()->visible());
    // Scrolling and the stats come back within a frame of closing, without waiting for the zoom
    // back, which is only checked after another 1.1 s.
    EXPECT_TRUE(m.view().verticalScrollEnabled());
    seconds(1.1);
    EXPECT_DOUBLE_EQ(m.mapContainer().scaleX(), m.initialScale());
}

// Closing has to forget the chosen slot. If the choice were kept, the last tap on slot 3 would
// count as a repeat and no popup would open.
TEST_F(MapTest, SameSlotIsIgnoredWhileItsPopupIsOpenAndReopensAfterClosing) {
    Map& m = open();
    m.chooseSlot(slot(2));
    auto first = m.popup();
    m.chooseSlot(slot(2));
    EXPECT_EQ(m.popup(), first);
    m.chooseSlot(slot(3));  // another slot moves the choice
    EXPECT_EQ(m.popup()->level(), 3u);
    m.closePopup();
    EXPECT_FALSE(m.popup());
    m.chooseSlot(slot(3));
    ASSERT_TRUE(m.popup());
    EXPECT_EQ(m.popup()->level(), 3u);
}

// The view may go a little past the end, and the map only steps in beyond its margin: 20 px over
// is left alone, 26 px over goes back to the largest position on the next frame, not merely to the
// edge of the margin.
TEST_F(MapTest, ScrollingPastTheBottomMarginJumpsBack) {
    Map& m = open();
    m.view().setVerticalScrollPosition(m.maxScroll() + 20);
    frames(1);
    EXPECT_DOUBLE_EQ(m.view().verticalScrollPosition(), m.maxScroll() + 20);
    m.view().setVerticalScrollPosition(m.maxScroll() + 26);
    frames(1);
    EXPECT_DOUBLE_EQ(m.view().verticalScrollPosition(), m.maxScroll());
}

TEST_F(MapTest, PlayEntersHomeWithTheChosenLevel) {
    Config::lvlUnlocked.set(1, 1);
    Config::CHALLENGE_MODE = true;
    open();
    ASSERT_TRUE(click("slot2")["ok"].get<bool>());
    seconds(1.1);
    ASSERT_TRUE(map->popup());
    ASSERT_TRUE(click("PLAY")["ok"].get<bool>());
    auto home = std::dynamic_pointer_cast<Home>(app->currentState());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->startLevel(), 2u);
    // Challenge mode was switched on before the map opened, so this shows that PLAY itself turns
    // it off for a level chosen on the map.
    EXPECT_FALSE(Config::CHALLENGE_MODE);
    EXPECT_TRUE(map->isDisposed());
    EXPECT_EQ(Map::current(), nullptr);
}

TEST_F(MapTest, CloseButtonEntersHomeWithoutALevel) {
    open();
    ASSERT_TRUE(click("btnMapClose")["ok"].get<bool>());
    auto home = std::dynamic_pointer_cast<Home>(app->currentState());
    ASSERT_TRUE(home);
    // A start level of 0 means none was chosen, which is how Home tells this way of leaving from
    // PLAY.
    EXPECT_EQ(home->startLevel(), 0u);
}

TEST_F(MapTest, ShortOrGappedMapsShowWithoutCrashing) {
    Config::MAP_SLOTS = {{1, 100, 2640}, {2, 220, 2600}, {5, 340, 2560}};
    Config::UNLOCK_ALL_LVLS = true;
    User::currentLevel = 40;  // no slot for it: no pointer
    Map& m = open();
    EXPECT_FALSE(m.pointer());
    EXPECT_EQ(m.slots().size(), 3u);
    // Slots are held by position, so index 2 is the slot with id 5. With no pointer on the map,
    // the choice must still open the popup and the following two seconds must run without a walk.
    m.chooseSlot(*m.slots()[2]);
    ASSERT_TRUE(m.popup());
    EXPECT_EQ(m.popup()->level(), 5u);
    seconds(2);
    map->destroy();

    User::currentLevel = 1;  // walks 1 -> 2 -> (no 3, 4) -> 5
    Map& again = open();
    ASSERT_TRUE(again.pointer());
    again.chooseSlot(*again.slots()[2]);
    seconds(2);
    // Ids 3 and 4 are on the numeric path from 1 to 5 but have no slot, so the walk has to pass
    // over them and still reach 5. The pointer stands 36 px right of the slot's own x, half the 72
    // px slot.
    EXPECT_EQ(again.pointerLevel(), 5u);
    EXPECT_NEAR(again.pointer()->x(), 340 + 36, 1e-6);
}

TEST_F(MapTest, NoSlotsAtAll) {
    Config::MAP_SLOTS.clear();
    Map& m = open();
    EXPECT_FALSE(m.pointer());
    frames(5);
    // With no slots the level still reads 1, although there is no pointer to carry it.
    EXPECT_EQ(m.report()["pointerLevel"], 1);
}

TEST_F(MapTest, AmbienceComesAndGoes) {
    Map& m = open();
    // The first shooting star comes on the first frame.
    EXPECT_GE(m.shootingStarCount(), 1u);
    seconds(30);
    EXPECT_GE(m.rocketCount() + m.shootingStarCount(), 1u);
    // Everything that passed x <= -100 is gone: at 3..8 px a frame, a few at a time.
    EXPECT_LT(m.shootingStarCount(), 10u);
    // From the right edge at 808 to -100 is 908 px: about 303 frames at 3 px a frame and 114 at 8.
    // A rocket is therefore gone after roughly five seconds at the latest, and the count cannot
    // keep growing over the 30 s.
    EXPECT_LT(m.rocketCount(), 10u);
    ASSERT_EQ(m.decorations().size(), 2u);
    EXPECT_TRUE(m.decorations()[0]->isPlaying());   // the ship
    EXPECT_FALSE(m.decorations()[1]->isPlaying());  // the alien stands still
}

// Rockets that flew off are the next ones of their look: a minute of the map
// makes no more of each look than ever fly at once, and each one flying is on the map,
// playing, having started from its right edge.
TEST_F(MapTest, RocketsThatFlewOffFlyAgain) {
    Map& m = open();
    std::set<const TovraClip*> made;
    std::map<const TovraClip*, double> lastX;
    std::size_t most = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        frames(1);
        most = std::max(most, m.rocketCount());
        std::map<const TovraClip*, double> now;
        for (std::size_t i = 0; i < m.rocketCount(); ++i) {
            const TovraClip& r = m.rocketAt(i);
            made.insert(&r);
            ASSERT_TRUE(r.parent()) << frame;
            ASSERT_TRUE(r.isPlaying()) << frame;
            const auto before = lastX.find(&r);
            // a rocket seen again either flies on leftwards or has just come back at the right edge
            if (before != lastX.end() && r.x() > before->second) {
                EXPECT_NEAR(r.x(), Utils::screenW(), 1e-9) << frame;
            }
            now[&r] = r.x();
        }
        // Only the previous frame's rockets are kept for comparison, so a clip that comes back
        // after a pause counts as newly seen.
        lastX = std::move(now);
    }
    // Without at least one rocket the bound below would compare 0 with 0 and prove nothing. The
    // peak counts both looks together, so neither look can need more clips than that, which gives
    // twice the peak for the two.
    ASSERT_GT(most, 0u);
    EXPECT_LE(made.size(), 2 * most);  // two looks
}

TEST_F(MapTest, DecorationsJitterInsideTheirBox) {
    Map& m = open();
    auto& item = *m.decorations()[1];
    EXPECT_TRUE(item.snapsToPixels()) << "its drift of a fraction of a pixel a frame is drawn in whole pixels";
    // The position is checked on each of 600 frames, so a drift that slowly adds up and leaves the
    // 5 px box around (500, 2000) is caught as well as a single large jump.
    for (int i = 0; i < 600; ++i) {
        frames(1);
        EXPECT_GT(item.x(), 500 - 5);
        EXPECT_LT(item.x(), 500 + 5);
        EXPECT_GT(item.y(), 2000 - 5);
        EXPECT_LT(item.y(), 2000 + 5);
    }
}

TEST_F(MapTest, LeavingKeepsTheSharedParticleLayerAndDropsTheEngines) {
    auto& particles = ParticlesManager::getInstance();
    Map& m = open();
    EXPECT_TRUE(particles.get(Map::LEFT_ENGINE));
    EXPECT_TRUE(particles.get(Map::RIGHT_ENGINE));
    EXPECT_TRUE(particles.get(Map::LEFT_ENGINE)->isEmitting());
    // Leaving is tried with a popup open and the zoom and walk just begun. The particle layer is
    // shared beyond this map, so it must be taken off the display without being disposed, while
    // the two engines the map added are removed from it.
    m.chooseSlot(slot(2));
    m.destroy();
    EXPECT_FALSE(particles.get(Map::LEFT_ENGINE));
    EXPECT_FALSE(particles.get(Map::RIGHT_ENGINE));
    EXPECT_FALSE(particles.isDisposed());
    EXPECT_FALSE(particles.parent());
    EXPECT_EQ(Map::current(), nullptr);
}

TEST_F(MapTest, DraggingScrollsTheMapButNotUnderAPopup) {
    Config::UNLOCK_ALL_LVLS = true;
    Map& m = open();
    const double start = m.view().verticalScrollPosition();
    // The finger goes from y 300 to 600 in ten moves with a frame after each, so they arrive as a
    // real drag and not as one jump. The 60 frames after the release let any leftover motion die
    // down before the position is read.
    auto drag = [&] {
        app->queueTouch(1, eng::TouchPhase::Began, 400, 300);
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            app->queueTouch(1, eng::TouchPhase::Moved, 400, 300 + i * 30);
            frames(1);
        }
        app->queueTouch(1, eng::TouchPhase::Ended, 400, 600);
        frames(60);
    };
    drag();  // pulling the map down shows what lies above: a smaller position
    EXPECT_LT(m.view().verticalScrollPosition(), start - 100);
    m.chooseSlot(slot(40));
    seconds(1.1);
    // Zooming moves the scroll position too, so the value to compare with is taken only once the
    // zoom is over.
    const double zoomed = m.view().verticalScrollPosition();
    drag();
    EXPECT_DOUBLE_EQ(m.view().verticalScrollPosition(), zoomed);
}

// Where the map's opaque pieces cover the screen the app's background under
// it is left out of the drawing; wherever they leave a gap it is drawn.
TEST_F(MapTest, TheBackgroundBeneathIsDrawnOnlyWhereThePiecesLeaveAGap) {
    Map& m = open();
    auto background = eng::make<eng::Image>(eng::Texture::fromBitmap(eng::Bitmap(8, 8, 0xFF202040)));
    // Scaled by 200, the 8 px bitmap covers 1600 x 1600, more than the whole stage. Its texture
    // has a page of its own, by which the lambda below recognises it among the drawn batches.
    background->setScale(200);
    stage().addChildAt(background, 0);
    for (int i = 0; i < 6; ++i)  // the pieces, first in the map: JPEGs in the game
        if (auto piece = std::dynamic_pointer_cast<eng::Image>(m.mapContainer().getChildAt(i)))
            piece->texture()->page()->setOpaque(true);
    const auto backgroundDrawn = [&] {
        std::vector<eng::BatchNote> notes;
        eng::Painter::traceBatches(&notes);
        eng::RenderTexture target(stage().stageWidth(), stage().stageHeight(), 1);
        target.draw(stage());
        // Tracing must be switched off before the lambda returns, because the painter was given
        // the address of a local vector.
        eng::Painter::traceBatches(nullptr);
        return std::any_of(notes.begin(), notes.end(),
                           [&](const eng::BatchNote& n) { return n.page == background->texture()->page().get(); });
    };
    EXPECT_FALSE(backgroundDrawn()) << "at the bottom of the road";
    m.view().setVerticalScrollPosition(m.maxScroll() / 2);
    EXPECT_FALSE(backgroundDrawn()) << "half way up";
    m.mapContainer().setX(40);  // a band beside the map
    EXPECT_TRUE(backgroundDrawn());
    // The map is moved back first, so that the half transparency alone has to bring the background
    // back.
    m.mapContainer().setX(0);
    m.setAlpha(0.5);  // seen through
    EXPECT_TRUE(backgroundDrawn());
}
