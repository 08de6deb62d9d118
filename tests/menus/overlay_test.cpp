// The overlay's rules: one menu on show by number, a fresh menu per
// showing, hidden menus kept until their kind returns, every menu destroyed
// with the layer, touches under a shown menu swallowed.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/ui/Button.h"
#include "parts/menus/MenuOvers.h"

using menutest::MenuTest;

namespace {

// Writes what the overlay does to it into a shared journal, as "id:call".
struct Journal {
    // Calls from every menu land in one list, so the tests can check the order between two menus,
    // such as the old one's hide before the new one's set.
    std::vector<std::string> calls;
    int made = 0;
};

// Implements both optional interfaces whatever its number. A "connected" or "shopUpdate" entry
// therefore shows which slot the overlay chose to call, not which menu was able to answer.
class RecordingMenu : public MenuBase, public ShopUpdatable, public ConnectListener {
public:
    RecordingMenu(int id, Journal& j) : id_(id), j_(j) {}
    void setMenu() override { note("set"); }
    // isBuilt() is read at the moment of showing, so a layer that showed a menu before building it
    // would leave "show-unbuilt" and fail the expected lists.
    void showMenu() override { note(isBuilt() ? "show" : "show-unbuilt"); }
    void hideMenu() override { note("hide"); }
    void destroy() override { note("destroy"); }
    void shopUpdate() override { note("shopUpdate"); }
    void connected() override { note("connected"); }

private:
    void note(const std::string& c) { j_.calls.push_back(std::to_string(id_) + ":" + c); }
    int id_;
    // Borrowed, not owned: the journal has to outlive any menu that can still be called, and
    // destroy() writes to it too.
    Journal& j_;
};

class Overlay : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        for (int id = 1; id <= MenuOvers::LAST_MENU; ++id) {
            // Replaces the maker of every menu number. The lambda keeps `this`, so it may only run
            // while this fixture lives; each test's SetUp installs makers bound to its own
            // journal.
            MenuFactory::setMaker(id, [this, id] {
                ++journal.made;
                return eng::make<RecordingMenu>(id, journal);
            });
        }
        overlay = eng::make<MenuOvers>();
        stage().addChild(overlay);
    }
    // Hands over the entries and leaves the journal empty, so each expectation covers only the
    // calls made since the previous take().
    std::vector<std::string> take() { return std::exchange(journal.calls, {}); }

    // Declared before `overlay` because members are destroyed in reverse order: the fixture's
    // reference to the layer goes first, while the journal still exists.
    Journal journal;
    eng::Ref<MenuOvers> overlay;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(Overlay, EachNumberBuildsItsKindThenShowsIt) {
    for (int id = 1; id <= MenuOvers::LAST_MENU; ++id) {
        SCOPED_TRACE(id);
        overlay->showMenu(id);
        ASSERT_EQ(overlay->actualMenuID(), id);
        EXPECT_EQ(overlay->actualMenu()->parent(), overlay.get());
        EXPECT_EQ(overlay->menuAt(id), overlay->actualMenu());
        Calls expect = {std::to_string(id) + ":set", std::to_string(id) + ":show"};
        // From the second number on, the outgoing menu is hidden first. For id 3 the list is
        // 2:hide, 3:set, 3:show, with no destroy because the kinds differ.
        if (id > 1) expect.insert(expect.begin(), std::to_string(id - 1) + ":hide");
        EXPECT_EQ(take(), expect);
    }
}

TEST_F(Overlay, ShowingTheSameNumberReplacesTheMenuWithAFreshOne) {
    overlay->showMenu(MenuOvers::PAUSE);
    // This reference keeps the replaced menu alive after the layer lets go of it, so its address
    // cannot be reused by the new one and its disposed state can still be read.
    eng::Ref<MenuBase> first = overlay->actualMenu();
    take();
    overlay->showMenu(MenuOvers::PAUSE);
    EXPECT_NE(overlay->actualMenu(), first);
    // The old pause menu is both hidden and destroyed before its successor is set up, so two menus
    // of one kind are never live side by side.
    EXPECT_EQ(take(), (Calls{"4:hide", "4:destroy", "4:set", "4:show"}));
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(Overlay, HiddenMenusStayInTheirSlotsUntilTheirKindReturns) {
    overlay->showMenu(MenuOvers::SHOP);
    eng::Ref<MenuBase> shop = overlay->actualMenu();
    overlay->showMenu(MenuOvers::COUNTDOWN);
    EXPECT_EQ(overlay->menuAt(MenuOvers::SHOP), shop);
    EXPECT_FALSE(shop->isDisposed());
    EXPECT_EQ(shop->parent(), nullptr);  // off the layer
    take();
    overlay->shopUpdate();  // the hidden shop is still refreshed
    EXPECT_EQ(take(), (Calls{"6:shopUpdate"}));
    overlay->showMenu(MenuOvers::SHOP);
    EXPECT_TRUE(shop->isDisposed());
    // The old shop was hidden when the countdown came up, so it gets no second hide here; it is
    // destroyed just before its replacement is built.
    EXPECT_EQ(take(), (Calls{"7:hide", "6:destroy", "6:set", "6:show"}));
}

TEST_F(Overlay, NumbersOutsideTheMenusHideTheCurrentOneAndShowNothing) {
    for (int id : {0, 9, -1}) {
        SCOPED_TRACE(id);
        // From the second round on, this also destroys the main menu left hidden by the round
        // before; the take() below drops those entries.
        overlay->showMenu(MenuOvers::MAIN_MENU);
        eng::Ref<MenuBase> main = overlay->actualMenu();
        take();
        lines.clear();
        overlay->showMenu(id);
        EXPECT_EQ(overlay->actualMenu(), nullptr);
        EXPECT_EQ(overlay->actualMenuID(), 0);
        EXPECT_TRUE(logged("UNDEFINED showMenu ID - " + std::to_string(id)));
        EXPECT_EQ(take(), (Calls{"1:hide"}));  // hidden, not destroyed
        EXPECT_FALSE(main->isDisposed());
    }
}

TEST_F(Overlay, AKindNotInTheBuildShowsNothing) {
    // An empty reference from the maker means the kind is absent. The layer has to check for it
    // before calling set or show on the result.
    MenuFactory::setMaker(MenuOvers::RESULT_BOX, [] { return eng::Ref<MenuBase>(); });
    overlay->showMenu(MenuOvers::RESULT_BOX);
    EXPECT_EQ(overlay->actualMenu(), nullptr);
    EXPECT_TRUE(logged("menu 3 is not part of this build"));
}

TEST_F(Overlay, HidingAnEmptyLayerDoesNothing) {
    overlay->tryHideMenu();
    overlay->showMenu(MenuOvers::HOW_TO_PLAY);
    overlay->tryHideMenu();
    take();
    // The menu is still held in its slot but no longer current, so a second hide must not reach it
    // again.
    overlay->tryHideMenu();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(overlay->actualMenu(), nullptr);
    EXPECT_EQ(overlay->menuAt(MenuOvers::HOW_TO_PLAY)->parent(), nullptr);
}

TEST_F(Overlay, ConnectAndShopUpdateReachOnlyTheirOwnKinds) {
    overlay->connect();
    overlay->shopUpdate();  // neither made yet
    EXPECT_TRUE(take().empty());
    overlay->showMenu(MenuOvers::MAIN_MENU);
    overlay->showMenu(MenuOvers::PAUSE);
    take();
    overlay->connect();     // the main menu is hidden but told
    overlay->shopUpdate();  // no shop made
    // The pause menu on show implements both interfaces as well, yet stays silent: calls go by
    // slot, not by what the current menu could handle.
    EXPECT_EQ(take(), (Calls{"1:connected"}));
}

TEST_F(Overlay, DestroyingTheLayerDestroysEveryMenuItMade) {
    overlay->showMenu(MenuOvers::MAIN_MENU);
    overlay->showMenu(MenuOvers::SHOP);
    overlay->showMenu(MenuOvers::COUNTDOWN);
    // Weak references, so that this list does not itself keep the menus alive and spoil the expiry
    // check at the end.
    std::vector<eng::Weak<MenuBase>> made;
    for (int id : {1, 6, 7}) made.push_back(overlay->menuAt(id));
    take();
    overlay->destroy();
    Calls calls = take();
    // Sorted because the order in which the slots are destroyed is not part of the rule. Only menu
    // 7 was on show, so only it is hidden as well.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Calls{"1:destroy", "6:destroy", "7:destroy", "7:hide"}));
    for (int id = 1; id <= MenuOvers::LAST_MENU; ++id) EXPECT_EQ(overlay->menuAt(id), nullptr);
    // Both the stage's and the fixture's references to the layer are dropped before the weak
    // references are checked.
    stage().removeChild(overlay, true);
    overlay.reset();
    for (auto& w : made) EXPECT_TRUE(w.expired());  // nothing left to call back into
}

TEST_F(Overlay, AShownMenuSwallowsTouchesToEverythingUnderIt) {
    // A HUD button under the layer, and the game's stage-wide touch listener.
    auto hud = eng::make<eng::Button>(eng::Texture::fromBitmap(eng::Bitmap(80, 80), 1));
    hud->setName("GuiPauseClick");
    hud->setPosition(700, 20);
    // Index 0 puts the button beneath the overlay that SetUp already added; appended normally, it
    // would lie on top and take the touch itself.
    stage().addChildAt(hud, 0);
    int hudTaps = 0, stageTouches = 0;
    auto hudSub = hud->on("triggered", [&] { ++hudTaps; });
    auto stageSub = stage().on("touch", [&] { ++stageTouches; });

    overlay->showMenu(MenuOvers::PAUSE);
    // Out of a finger's reach: not clickable, and a tap where it lies lands on the layer.
    EXPECT_FALSE(click("GuiPauseClick")["ok"].get<bool>());
    // The centre of the button: 700 + 80/2 = 740 across and 20 + 80/2 = 60 down.
    EXPECT_TRUE(driver->execute("tap 740 60")["ok"].get<bool>());
    EXPECT_EQ(hudTaps, 0);
    EXPECT_EQ(stageTouches, 0);

    overlay->tryHideMenu();
    // The same click now gets through, which shows that the zeros above came from the shown menu
    // and not from a misplaced button.
    click("GuiPauseClick");
    EXPECT_EQ(hudTaps, 1);
    EXPECT_GT(stageTouches, 0);
}

TEST_F(Overlay, TheDriverSeesTheNumberOfTheMenuOnShow) {
    EXPECT_EQ(MenuOvers::menuOnShow(), 0);
    overlay->showMenu(MenuOvers::PAUSE);
    EXPECT_EQ(MenuOvers::menuOnShow(), MenuOvers::PAUSE);
    // The menu stays current inside the layer, yet the static query answers 0, because it also
    // takes the layer's visibility into account.
    overlay->setVisible(false);  // the way out of a game hides the layer
    EXPECT_EQ(MenuOvers::menuOnShow(), 0);
    overlay->setVisible(true);
    overlay->tryHideMenu();
    EXPECT_EQ(MenuOvers::menuOnShow(), 0);
}
