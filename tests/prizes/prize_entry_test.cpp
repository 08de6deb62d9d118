// The prize-entry popup: what each mode shows, the dimming that keeps the
// screen beneath from reacting, AWESOME! handing the popup back to its
// opener, and MY PRIZES! leading to the last prize without crediting it.
#include <gtest/gtest.h>

#include "PrizesFixture.h"
#include "am/Assets.h"
#include "display/PrizeEntry.h"
#include "engine/net/FakeHttp.h"
#include "parts/menus/MenuLinks.h"
#include "states/Prize.h"

using prizes_test::PrizeTest;

namespace {

// Both prizes are marked as notified, so the tests pick by place in the list: the last one is
// \"9\".
const std::vector<PrizeVO> kTwoPrizes = {{"8", true, "Robot", "physical", ""}, {"9", true, "300", "gems", ""}};

class PrizeEntryTest : public PrizeTest {
protected:
    void SetUp() override {
        PrizeTest::SetUp();
        host = eng::make<eng::Container>();
        stage().addChild(host);
    }
    void TearDown() override {
        // The handle goes before the host, because the popup it controls is a child of that host.
        handle.reset();
        host->removeFromParent(true);
        PrizeTest::TearDown();
    }
    // The profile's prize list, as a profile reply leaves it.
    void prizeList(const std::vector<PrizeVO>& list) {
        // Goes through a real profile load instead of setting the list directly: the prizes are
        // packed into a reply, a fake transport serves it, and User reads it as it would the
        // portal's.
        eng::Value a = eng::Value::array();
        for (const auto& p : list)
            a.push_back(
                {{"id", p.id}, {"notified", p.notified ? 1 : 0}, {"prize", p.prize}, {"type", p.type}, {"image", ""}});
        auto fake = eng::make<eng::FakeHttp>();
        fake->on("", "").reply(200, eng::Value{{"Username", "alice"}, {"RecentWeeklyPrizes", a}}.dump());
        eng::Http::setTransport(fake);
        Server& server = Server::getInstance();
        // Drops requests still open from before, so that none of them meets the fake transport.
        server.cancelAll();
        ASSERT_TRUE(server.setBaseUrl("http://127.0.0.1:9"));
        server.init("0123456789abcdef0123456789abcdef");
        bool done = false;
        User::loadData("S1", [&](const std::optional<std::string>&) { done = true; }, true);
        // The callback writes to a local variable, so the load has to finish before this function
        // returns.
        ASSERT_TRUE(online_test::pollUntil([&] { return done; }, 100));
        // The real transport comes back once the profile is in, so the fake reply serves this one
        // load only.
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
    }
    // The popup that the handle put on the host.
    std::shared_ptr<PrizeEntry> popup() const {
        // Looks by type and not by index, since a test may put other children on the host, such as
        // the button beneath the popup.
        for (int i = 0; i < host->numChildren(); ++i)
            if (auto p = std::dynamic_pointer_cast<PrizeEntry>(host->getChildAt(i))) return p;
        return nullptr;
    }
    void openFromMenu(bool history) {
        // The callback counts how often the popup asks to leave. The handle is kept in the
        // fixture, so it lives until tear-down or the next open.
        handle = PrizeEntry::open(*host, history, [this] { ++leaves; });
        frames(1);
    }

    eng::Ref<eng::Container> host;
    std::unique_ptr<menulinks::PopupHandle> handle;
    int leaves = 0;
};

}  // namespace

TEST_F(PrizeEntryTest, ANewEntryShowsTheEarnedLineAndTheWeeksCount) {
    User::username = "alice";
    User::prizeEntries = 3;
    openFromMenu(false);
    auto p = popup();
    ASSERT_TRUE(p);
    // The whole list is compared, so order counts as well as wording. The count set above, 3, is
    // the fifth text.
    EXPECT_EQ(p->layout().texts(),
              (std::vector<std::string>{"PRIZE ENTRY", "alice", "You've just earned a  prize entry!",
                                        "Your total prize entries this week:", "3",
                                        "Each prize entry gives you the chance\nto win a prize!"}));
    EXPECT_FALSE(p->prizesButton()) << "no way to the prizes from a result";
    EXPECT_TRUE(p->layout().layer()->isFlattened());
    EXPECT_TRUE(p->layout().burst().active());
    EXPECT_DOUBLE_EQ(p->layout().burst().front()->y(), stage().stageHeight() / 2);
}

TEST_F(PrizeEntryTest, TheHistoryOffersTheLastPrizeOnlyWhenThereIsOne) {
    openFromMenu(true);
    ASSERT_TRUE(popup());
    EXPECT_FALSE(popup()->prizesButton()) << "no prize list";
    // Place 2 holds the earned line in a new entry; without that line the weekly total moves up
    // into it.
    EXPECT_EQ(popup()->layout().texts().at(2), "Your total prize entries this week:") << "no earned line";
    // Closed before the next open, so popup() cannot find the earlier one.
    handle->close();

    prizeList({});
    openFromMenu(true);
    EXPECT_FALSE(popup()->prizesButton()) << "an empty list";
    handle->close();

    prizeList(kTwoPrizes);
    openFromMenu(true);
    ASSERT_TRUE(popup()->prizesButton());
    // On the box's bottom row beside AWESOME!: below the box it would stand
    // over the dimmed screen's own buttons.
    EXPECT_DOUBLE_EQ(popup()->prizesButton()->y(), popup()->awesomeButton()->y());
    // The second button starts at or after the right edge of AWESOME!, so the two never overlap.
    EXPECT_GE(popup()->prizesButton()->x(), popup()->awesomeButton()->x() + popup()->awesomeButton()->width());
    EXPECT_LE(popup()->prizesButton()->y() + popup()->prizesButton()->height(), popup()->layout().boxBottom());
}

TEST_F(PrizeEntryTest, MyPrizesShowsTheLastPrizeFromTheHistory) {
    prizeList(kTwoPrizes);
    // A known balance, so a credit would show: prize \"9\" is worth 300 gems and would make it
    // 340.
    User::gems = 40;
    openFromMenu(true);
    tapOn(*popup()->prizesButton());
    auto next = std::dynamic_pointer_cast<Prize>(app->currentState());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->prize().id, "9");
    EXPECT_TRUE(next->history());
    EXPECT_EQ(User::gems, 40u) << "nothing credited again";
    EXPECT_FALSE(saved());
}

TEST_F(PrizeEntryTest, AwesomeHandsThePopupBackToItsOpenerOnce) {
    openFromMenu(false);
    // Holds the popup after it has left the host, so the disposal and the stopped burst can be
    // checked.
    auto p = popup();
    ASSERT_TRUE(p);
    tapOn(*p->awesomeButton());
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(p->isDisposed());
    EXPECT_FALSE(p->layout().burst().active());
    handle->close();  // closing a popup already gone does nothing more
    EXPECT_EQ(leaves, 1);
}

TEST_F(PrizeEntryTest, ClosingEarlyTakesThePopupAwayWithoutTellingTheOpener) {
    openFromMenu(true);
    auto p = popup();
    handle->close();
    // The leave callback belongs to the player's own AWESOME!. An opener that closes the popup
    // itself gets no call and has to do its own follow-up.
    EXPECT_EQ(leaves, 0);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(p->isDisposed());
}

TEST_F(PrizeEntryTest, TheScreenBeneathGetsNoTouch) {
    auto beneath = eng::make<eng::Button>(Assets::getTexture("buttons/btnBgUp"), "beneath");
    beneath->setPosition(10, 10);
    int taps = 0;
    auto sub = beneath->on("triggered", [&] { ++taps; });
    // Added before the popup opens, so the popup and its dimming lie above it.
    host->addChild(beneath);
    openFromMenu(false);
    tapOn(*beneath);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(leaves, 0) << "a tap on the dimming does not close it";
    const eng::Rect dim = popup()->dimming()->getBounds(nullptr);
    // The dimming covers the whole stage, not just the box, or touches near the edges would still
    // reach the screen.
    EXPECT_DOUBLE_EQ(dim.width, stage().stageWidth());
    EXPECT_DOUBLE_EQ(dim.height, stage().stageHeight());
}

TEST_F(PrizeEntryTest, TheMainMenuOpensItInHistoryMode) {
    prizeList(kTwoPrizes);
    // Takes the menu's route instead of calling PrizeEntry::open with the flag, so it is the hook
    // that must choose history mode.
    handle = menulinks::openPrizeHistory(*host, [this] { ++leaves; });
    ASSERT_TRUE(handle);
    ASSERT_TRUE(popup());
    EXPECT_TRUE(popup()->history());
    EXPECT_TRUE(popup()->prizesButton());
}
