// The main menu's SHARING opens the dialog inside the menu; the menu going
// away takes an open dialog (and its locked message) with it.
#include "SharingFixture.h"

#include "Config.h"
#include "parts/menus/MenuFactory.h"
#include "parts/menus/MenuMain.h"
#include "parts/menus/MenuOvers.h"

using namespace sharing_test;

namespace {

// Adds a real main menu to the sharing fixture, with a member logged in before the menu is shown.
// The default menus are restored both before and after, since the factory's settings outlast a
// test.
class SharingFromTheMenu : public SharingTest {
protected:
    void SetUp() override {
        SharingTest::SetUp();
        Config::init();
        MenuFactory::restoreDefaults();
        member("pat", "Pat");
        overlay = eng::make<MenuOvers>();
        // Index 0 puts the menus beneath the message box that the base fixture has already added.
        stage().addChildAt(overlay, 0);
        overlay->showMenu(MenuOvers::MAIN_MENU);
        menu = std::dynamic_pointer_cast<MenuMain>(overlay->actualMenu());
        ASSERT_TRUE(menu);
        frames(2);
    }
    void TearDown() override {
        // The menus are released and destroyed while the app is still open; the base TearDown
        // closes it.
        menu.reset();
        if (overlay) overlay->destroy();
        overlay.reset();
        MenuFactory::restoreDefaults();
        SharingTest::TearDown();
    }
    // Looks at direct children only and returns null when no dialog is open.
    std::shared_ptr<SharingPopup> dialogIn(eng::Container& c) {
        for (int i = 0; i < c.numChildren(); ++i)
            if (auto d = std::dynamic_pointer_cast<SharingPopup>(c.getChildAt(i))) return d;
        return nullptr;
    }

    eng::Ref<MenuOvers> overlay;
    eng::Ref<MenuMain> menu;
};

}  // namespace

TEST_F(SharingFromTheMenu, SharingOpensTheDialogAndDoneClosesIt) {
    portalAnswers("true");
    ASSERT_TRUE(click("SHARING"));
    auto d = dialogIn(*menu);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title(), "PAT IS PLAYING NIMBRAX!");
    // The six buttons are there only once the referral check has been answered, which takes some
    // frames.
    ASSERT_TRUE(framesUntil([&] { return d->buttonLabels().size() == 6; }));
    ASSERT_TRUE(click("Done"));
    EXPECT_FALSE(dialogIn(*menu));
    EXPECT_TRUE(d->isDisposed());
    // And again: a new dialog, checked again.
    ASSERT_TRUE(click("SHARING"));
    auto again = dialogIn(*menu);
    ASSERT_TRUE(again);
    // d still holds the closed dialog, so its memory can't be reused and differing pointers prove
    // a new object.
    EXPECT_NE(again, d);
    EXPECT_TRUE(framesUntil([&] { return again->buttonLabels().size() == 6; }));
    // One request for each opening: the first answer is not reused.
    EXPECT_EQ(http->requests().size(), 2u);
}

TEST_F(SharingFromTheMenu, TheMenuGoingAwayTakesTheOpenDialogWithIt) {
    // Ten frames of delay leave the check unanswered when the menu is destroyed; the 20 frames run
    // later go well past the reply.
    http->on("GET", "", {{"fginit2", "qvr-allowed"}}).reply(200, "true").delayFrames(10);
    ASSERT_TRUE(click("SHARING"));
    auto d = dialogIn(*menu);
    ASSERT_TRUE(d);
    EXPECT_EQ(message(), "Checking User...");
    menu->destroy();
    EXPECT_TRUE(d->isDisposed());
    EXPECT_EQ(message(), "");
    frames(20);  // the late reply finds nothing
    EXPECT_EQ(message(), "");
    // The late reply says "true", so a flag that is still false shows that it was ignored.
    EXPECT_FALSE(User::enableQVR);
}
