/*
 * Drives the on-screen log panel through a headless app: messages go in through the logger calls,
 * touches and wheel turns through the app's queue, and the results are read from SceneLogger and
 * from the display tree. SceneLogger's state is static, so the fixture shows the panel before each
 * test and resets it afterwards. Input counts only once a frame has run, while logged rows can be
 * checked at once. Most scroll checks rest on one relation: the offset is to the hidden height as
 * the thumb's position is to TRACK.
 */
#include <memory>
#include <string>
#include <vector>

#include "LoggerFixture.h"
#include "Main.h"
#include "engine/app/App.h"
#include "engine/text/TextField.h"
#include "logger/Log.h"

namespace {

using eng::TouchPhase;

// The panel shown on a headless stage at (10, 20).
class Scene : public LoggerFixture {
protected:
    void SetUp() override {
        LoggerFixture::SetUp();
        eng::Options o;
        o.headless = true;
        app = std::make_unique<eng::App>(Main::appConfig(), o);
        ASSERT_TRUE(app->init());
        EveryWhereLogger::traceEnabled = false;
        logger::addLogger(app->stage(), 10, 20);
    }
    // Goes backwards through SetUp: the panel is reset while the app and its stage still exist,
    // then the app goes, then the base fixture.
    void TearDown() override {
        SceneLogger::reset();
        app.reset();
        LoggerFixture::TearDown();
    }
    // Runs a frame for each event, so a press is handled before the move that follows it. The
    // pointer id is 0 throughout, which makes Began, Moved and Ended one gesture.
    void touch(TouchPhase phase, double x, double y, int clicks = 0) {
        app->queueTouch(0, phase, x, y, clicks);
        app->runFrame();
    }
    // Rows until the panel scrolls, and a few more.
    void fill(int extra = 3) {
        while (SceneLogger::rowsHeight() <= SceneLogger::AREA_HEIGHT) logger::log("row " + std::to_string(count++));
        // The loop above stops at the first overflow; the extra rows give the tests more height to
        // scroll through.
        for (int i = 0; i < extra; ++i) logger::log("row " + std::to_string(count++));
    }
    // Follows the panel's child order: content child 0 is the area, its child 1 the window, and
    // that one's child 0 holds the rows. The static casts check nothing, so a change to that order
    // must be made here too.
    eng::Container& rows() {
        auto area = std::static_pointer_cast<eng::Container>(SceneLogger::content()->getChildAt(0));
        auto window = std::static_pointer_cast<eng::Container>(area->getChildAt(1));
        return static_cast<eng::Container&>(*window->getChildAt(0));
    }
    // A child that is no text field stays in the list as null, so the size still counts all
    // children. A row logged with a class has two fields, the class line first; one without has a
    // single field.
    std::vector<eng::TextField*> rowFields(int index) {
        std::vector<eng::TextField*> out;
        auto row = std::static_pointer_cast<eng::Container>(rows().getChildAt(index));
        for (const auto& child : row->children()) out.push_back(dynamic_cast<eng::TextField*>(child.get()));
        return out;
    }
    // The thumb's centre on the stage.
    double thumbX() const { return 10 + SceneLogger::WIDTH - SceneLogger::BAR_WIDTH / 2; }
    // The 20 is the panel's y from SetUp, so this holds only while the panel has not been moved or
    // folded. The 10 reaches from the thumb's top edge into the thumb.
    double thumbY() const { return 20 + SceneLogger::HEADER_HEIGHT + SceneLogger::thumbPosition() + 10; }
    // The height hidden outside the area, which is also the largest scroll offset. It is negative
    // while the rows are shorter than the area.
    double range() const { return SceneLogger::rowsHeight() - SceneLogger::AREA_HEIGHT; }

    std::unique_ptr<eng::App> app;
    int count = 0;
};

TEST_F(Scene, AddLoggerSwitchesThePanelOnAndShowsIt) {
    EXPECT_TRUE(EveryWhereLogger::sceneEnabled);
    ASSERT_TRUE(SceneLogger::content());
    EXPECT_EQ(SceneLogger::content()->parent(), &app->stage());
    EXPECT_EQ(SceneLogger::content()->x(), 10);
    EXPECT_EQ(SceneLogger::content()->y(), 20);
    EXPECT_TRUE(SceneLogger::isOpen());
    eng::Rect bounds = SceneLogger::content()->getBounds(&app->stage());
    EXPECT_EQ(bounds, (eng::Rect{10, 20, 400, 320}));
    auto header = std::static_pointer_cast<eng::Container>(SceneLogger::content()->getChildAt(1));
    auto* title = dynamic_cast<eng::TextField*>(header->getChildAt(header->numChildren() - 1).get());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "murlow logger");
    EXPECT_TRUE(title->bold());

    // Calling it again on a panel already shown applies the new place and open state to it.
    // Folding must take the area out of the bounds too, so the height drops from 320 to 20.
    logger::addLogger(app->stage(), 0, 0, false);  // folded: the header only
    EXPECT_FALSE(SceneLogger::isOpen());
    EXPECT_EQ(SceneLogger::content()->getBounds(&app->stage()).height, 20);
}

// A message logged while the panel is off is dropped, not kept for later: the count ends at 1, not
// 2.
TEST_F(Scene, OffUntilSwitchedOn) {
    EveryWhereLogger::sceneEnabled = false;
    logger::log("not shown");
    EXPECT_EQ(SceneLogger::rowCount(), 0);
    EveryWhereLogger::sceneEnabled = true;
    logger::log("shown");
    EXPECT_EQ(SceneLogger::rowCount(), 1);
}

TEST_F(Scene, RowsStackWithTheClassLineAndTheLevelColours) {
    // The \r\n has to become a single \n, or the text would not match and could break into more
    // than two lines.
    logger::info("first\r\nsecond", LogObject::named("GameMain"));
    logger::error(nullptr);
    ASSERT_EQ(SceneLogger::rowCount(), 2);
    auto first = rowFields(0), second = rowFields(1);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_TRUE(first[0] && first[1]);
    EXPECT_EQ(first[0]->text(), "GameMain");
    EXPECT_EQ(first[0]->boxHeight(), SceneLogger::CLASS_LINE_HEIGHT);
    EXPECT_EQ(first[1]->text(), "first\nsecond");  // the class shows in its own line only
    EXPECT_EQ(first[1]->color(), 0x9BEEFFu);
    EXPECT_DOUBLE_EQ(first[1]->alpha(), 0.7);
    EXPECT_EQ(first[1]->y(), SceneLogger::CLASS_LINE_HEIGHT);
    EXPECT_EQ(first[1]->lines().size(), 2u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->text(), "null");
    EXPECT_EQ(second[0]->color(), 0x371C00u);
    // Each row starts where the one above ends, here the class line plus the text box; the total
    // height is the last row's y plus its own height.
    EXPECT_DOUBLE_EQ(rows().getChildAt(1)->y(), SceneLogger::CLASS_LINE_HEIGHT + first[1]->boxHeight());
    EXPECT_DOUBLE_EQ(SceneLogger::rowsHeight(), rows().getChildAt(1)->y() + second[0]->boxHeight());

    struct Case {
        LogLevel level;
        std::uint32_t background, text;
    } cases[] = {{LogLevel::Log, 0x444444, 0xC9C9C9},   {LogLevel::Debug, 0x444444, 0xC9C9C9},
                 {LogLevel::Info, 0x005162, 0x9BEEFF},  {LogLevel::Warn, 0xCECE00, 0x282800},
                 {LogLevel::Error, 0xE87400, 0x371C00}, {LogLevel::Fatal, 0x800000, 0xFFFFFF}};
    for (const auto& c : cases) {
        EXPECT_EQ(SceneLogger::colours(c.level).background, c.background);
        EXPECT_EQ(SceneLogger::colours(c.level).text, c.text);
    }
}

TEST_F(Scene, TheThumbShowsOnceRowsOverflowAndTheNewestRowIsInView) {
    logger::log("one");
    EXPECT_FALSE(SceneLogger::thumbVisible());
    EXPECT_EQ(SceneLogger::scrollOffset(), 0);  // short rows stay at the top
    fill();
    EXPECT_TRUE(SceneLogger::thumbVisible());
    EXPECT_EQ(SceneLogger::thumbPosition(), SceneLogger::TRACK);
    EXPECT_DOUBLE_EQ(SceneLogger::scrollOffset(), range());
}

TEST_F(Scene, TheWheelMovesTheThumbByTwiceItsDelta) {
    fill();
    // A positive delta moves the thumb up by twice its size: 1.5 gives 3 px, from TRACK to TRACK -
    // 3. The next turn, -10, would go 20 px down and past the end, so it stops at TRACK.
    app->queueWheel(1.5, 700, 900);  // anywhere on the stage
    app->runFrame();
    EXPECT_DOUBLE_EQ(SceneLogger::thumbPosition(), SceneLogger::TRACK - 3);
    EXPECT_DOUBLE_EQ(SceneLogger::scrollOffset(), range() * (SceneLogger::TRACK - 3) / SceneLogger::TRACK);
    app->queueWheel(-10, 700, 900);
    app->runFrame();
    EXPECT_EQ(SceneLogger::thumbPosition(), SceneLogger::TRACK);  // clamped
    app->queueWheel(1000, 700, 900);
    app->runFrame();
    EXPECT_EQ(SceneLogger::thumbPosition(), 0);
    EXPECT_EQ(SceneLogger::scrollOffset(), 0);
}

TEST_F(Scene, DraggingTheThumbScrollsAndHoldsTheViewAgainstNewRows) {
    fill();
    // Both are read before the press, because thumbY() follows the thumb and would change during
    // the drag.
    double x = thumbX(), y = thumbY();
    touch(TouchPhase::Began, x, y);
    EXPECT_TRUE(SceneLogger::dragging());
    touch(TouchPhase::Moved, x + 200, y - 100);  // off the bar: the drag goes on
    EXPECT_DOUBLE_EQ(SceneLogger::thumbPosition(), SceneLogger::TRACK - 100);
    EXPECT_DOUBLE_EQ(SceneLogger::scrollOffset(), range() * (SceneLogger::TRACK - 100) / SceneLogger::TRACK);

    // The new row makes range() larger, yet offset and thumb both stay put while the thumb is
    // held, so the usual ratio between them does not apply until the next move.
    const double offset = SceneLogger::scrollOffset();
    logger::log("arrives while held");
    EXPECT_EQ(SceneLogger::scrollOffset(), offset);
    EXPECT_EQ(SceneLogger::thumbPosition(), SceneLogger::TRACK - 100);

    touch(TouchPhase::Moved, x, y - 1000);
    EXPECT_EQ(SceneLogger::thumbPosition(), 0);
    touch(TouchPhase::Ended, 700, 1100);  // released far from the panel
    EXPECT_FALSE(SceneLogger::dragging());
    // Once the thumb is released, the next row brings the view back to the newest one.
    logger::log("after");
    EXPECT_EQ(SceneLogger::thumbPosition(), SceneLogger::TRACK);
    EXPECT_DOUBLE_EQ(SceneLogger::scrollOffset(), range());
}

TEST_F(Scene, RowsAreCappedOldestFirst) {
    // 25 rows over the cap push out row 0 to row 24, so row 25 comes first and must move up to y
    // 0.
    for (int i = 0; i < SceneLogger::MAX_ROWS + 25; ++i) logger::log("row " + std::to_string(i));
    ASSERT_EQ(SceneLogger::rowCount(), SceneLogger::MAX_ROWS);
    ASSERT_EQ(rows().numChildren(), SceneLogger::MAX_ROWS);
    EXPECT_EQ(rowFields(0)[0]->text(), "row 25");
    EXPECT_EQ(rows().getChildAt(0)->y(), 0);
    // Adds up the heights to check for gaps left by dropped rows. These rows have no class line,
    // so field 0 is the whole row.
    double y = 0;
    for (int i = 0; i < rows().numChildren(); ++i) {
        EXPECT_DOUBLE_EQ(rows().getChildAt(i)->y(), y);
        y += rowFields(i)[0]->boxHeight();
    }
    EXPECT_DOUBLE_EQ(SceneLogger::rowsHeight(), y);
    EXPECT_DOUBLE_EQ(SceneLogger::scrollOffset(), range());
}

TEST_F(Scene, TheHeaderFoldsOnADoubleClickAndDragsThePanel) {
    // With the panel at (10, 20), this point is 10 px down in the 20 px header. The click count of
    // 2 is what folds it.
    touch(TouchPhase::Began, 100, 30, 2);
    touch(TouchPhase::Ended, 100, 30, 2);
    EXPECT_FALSE(SceneLogger::isOpen());
    touch(TouchPhase::Began, 100, 30, 2);
    touch(TouchPhase::Ended, 100, 30, 2);
    EXPECT_TRUE(SceneLogger::isOpen());

    // A single press drags instead: from (100, 30) to (600, 1000) is +500 and +970, which takes
    // the panel from (10, 20) to (510, 990).
    touch(TouchPhase::Began, 100, 30, 1);
    touch(TouchPhase::Moved, 150, 80);
    touch(TouchPhase::Moved, 600, 1000);
    touch(TouchPhase::Ended, 600, 1000);
    EXPECT_EQ(SceneLogger::content()->x(), 510);
    EXPECT_EQ(SceneLogger::content()->y(), 990);
    EXPECT_TRUE(SceneLogger::isOpen());
}

TEST_F(Scene, ThePanelOutlivesTheScreenItWasShownOn) {
    auto screen = eng::make<eng::Container>();
    app->stage().addChild(screen);
    logger::addLogger(*screen);
    // Disposing a container disposes its children as well, so the panel has to be detached first
    // to survive this.
    screen->removeFromParent(true);  // the state goes away, disposing its display
    EXPECT_FALSE(SceneLogger::content()->isDisposed());
    EXPECT_EQ(SceneLogger::content()->parent(), nullptr);
    logger::log("still works");
    logger::addLogger(app->stage());
    app->queueWheel(1, 100, 100);
    app->runFrame();
    // The row logged while the panel had no parent is still there after it was shown again.
    EXPECT_EQ(SceneLogger::rowCount(), 1);
}

}  // namespace
