// The main menu's buttons for each kind of player and platform, its layout
// rules and its intro.
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuFixture.h"
#include "parts/menus/MenuMain.h"
#include "parts/menus/MenuOvers.h"

using menutest::MenuTest;

namespace {

enum class Player { Guest, SignedIn, Registered };

struct Case {
    const char* what;
    eng::PlatformKind platform;
    Player player;
    std::vector<std::string> buttons;  // "name|label", sorted
};

// The menu reads the player from these static fields: no username makes a guest, a username alone
// a signed-in player, and username plus email a registered member. The choice stays in force until
// the fields are set again.
void become(Player p) {
    User::username = p == Player::Guest ? "" : "pat";
    User::email = p == Player::Registered ? "pat@example.com" : "";
}

// Takes its list by value, so the caller's copy keeps its order. Both sides of a comparison go
// through it, which makes the order of buttons on the stage irrelevant.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class MainMenu : public MenuTest {
protected:
    // Sets the platform before the layer and its menu are made, so the menu is built for that
    // platform. Returns null if the menu on show is not a MenuMain. A second call replaces the
    // overlay member but leaves the earlier layer on the stage, so a test that loops must remove
    // it first.
    eng::Ref<MenuMain> show(eng::PlatformKind kind) {
        eng::ServiceOptions o;
        o.kind = kind;
        o.fake = true;
        eng::Services::configure(o);
        overlay = eng::make<MenuOvers>();
        stage().addChild(overlay);
        overlay->showMenu(MenuOvers::MAIN_MENU);
        return std::dynamic_pointer_cast<MenuMain>(overlay->actualMenu());
    }
    eng::Ref<MenuOvers> overlay;
};

}  // namespace

TEST_F(MainMenu, ButtonsByPlayerAndPlatform) {
    const std::vector<std::string> base = {"btnMnMenuStart|START", "btnMnMenuHowTo|HOW TO PLAY"};
    // Adds the two buttons found in every case and sorts the result. Names starting with "|" sort
    // after "btn...", so a web member's list reads START's and HOW TO PLAY's entries after each
    // other, then "|" and "|SHARING".
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.end(), base.begin(), base.end());
        return sorted(more);
    };
    // SHARING and the gift button depend on the player being registered, CONNECT on the platform
    // not being the web: a signed-in player without an email gets the same list as a guest.
    const Case cases[] = {
        {"guest in the app", eng::PlatformKind::Desktop, Player::Guest, with({"btnMnMenuConnect|CONNECT"})},
        {"signed-in player", eng::PlatformKind::Android, Player::SignedIn, with({"btnMnMenuConnect|CONNECT"})},
        {"registered member", eng::PlatformKind::Ios, Player::Registered,
         with({"btnMnMenuConnect|CONNECT", "|SHARING", "|"})},  // the gift button has neither name nor label
        {"guest in a web page", eng::PlatformKind::Web, Player::Guest, with({})},
        {"member in a web page", eng::PlatformKind::Web, Player::Registered, with({"|SHARING", "|"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        become(c.player);
        auto menu = show(c.platform);
        ASSERT_TRUE(menu);
        EXPECT_EQ(sorted(buttons()), c.buttons);
        // The next pass adds a layer of its own, and two menus would otherwise stand on the stage
        // together.
        stage().removeChild(overlay, true);
    }
}

TEST_F(MainMenu, InAWebPageHowToPlayStandsCentredAlone) {
    auto menu = show(eng::PlatformKind::Web);
    EXPECT_EQ(menu->btnConnect(), nullptr);
    const double W = stage().stageWidth();
    for (const auto& b : {menu->btnStart, menu->btnHowTo(), menu->btnSharing()})
        EXPECT_NEAR(b->x() + b->width() / 2, W / 2, 1e-9);
}

TEST_F(MainMenu, InTheAppConnectStandsBesideHowToPlay) {
    auto menu = show(eng::PlatformKind::Desktop);
    ASSERT_TRUE(menu->btnConnect());
    EXPECT_DOUBLE_EQ(menu->btnConnect()->y(), menu->btnHowTo()->y());
    // The right edge of one button and the left edge of the other are compared with the middle of
    // the stage, so the gap between them must span the centre line.
    EXPECT_LT(menu->btnHowTo()->x() + menu->btnHowTo()->width(), stage().stageWidth() / 2);
    EXPECT_GT(menu->btnConnect()->x(), stage().stageWidth() / 2);
    EXPECT_DOUBLE_EQ(menu->btnStart->scaleX(), MenuMain::BIG_BUTTON);
}

TEST_F(MainMenu, EveryButtonStaysOnScreenAtEachStageHeight) {
    for (auto [w, h] : {std::pair{808, 1152}, std::pair{1080, 1920}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The size has to be set before show(), because the menu is laid out for the stage it is
        // added to.
        app->setScreenSize(w, h);
        become(Player::Registered);
        auto menu = show(eng::PlatformKind::Desktop);
        const double H = stage().stageHeight();
        // Only the top edge of START is limited here: on a stage 1152 high it may lie at 864 at
        // the lowest.
        EXPECT_LE(menu->btnStart->y(), H * 0.75);
        for (const auto& b : {menu->btnStart, menu->btnHowTo(), menu->btnConnect(), menu->btnSharing()})
            EXPECT_LE(b->y() + b->height(), H);
        stage().removeChild(overlay, true);
    }
}

TEST_F(MainMenu, ConnectedShowsTheMembersButtonsWhenTheProfileSaysSo) {
    auto menu = show(eng::PlatformKind::Desktop);
    // In the app the button exists for a guest too, but invisible, so connect() can reveal it
    // without building a new menu.
    EXPECT_FALSE(menu->btnSharing()->visible());
    overlay->connect();  // the stored session failed to load: still a guest
    EXPECT_FALSE(menu->btnSharing()->visible());
    become(Player::Registered);
    overlay->connect();
    EXPECT_TRUE(menu->btnSharing()->visible());
    EXPECT_TRUE(menu->btnGift()->visible());
}

TEST_F(MainMenu, TheIntroBringsBothPicturesBackToTheirRestPoints) {
    auto menu = show(eng::PlatformKind::Desktop);
    // The pictures are reached by child position: the container is the menu's second child and
    // holds the aliens first, then the title. A change of that order breaks this test.
    auto* cont = dynamic_cast<eng::Container*>(menu->getChildAt(1).get());
    ASSERT_TRUE(cont);
    auto aliens = cont->getChildAt(0), title = cont->getChildAt(1);
    // The aliens start 100 below their rest point and fully transparent.
    EXPECT_DOUBLE_EQ(aliens->y(), MenuMain::ALIENS_INIT_Y + 100);
    EXPECT_DOUBLE_EQ(aliens->alpha(), 0);
    // The intro must be over within 0.8 seconds, since the checks below expect the final values,
    // not values on the way.
    seconds(0.8);
    EXPECT_DOUBLE_EQ(aliens->y(), MenuMain::ALIENS_INIT_Y);
    EXPECT_DOUBLE_EQ(title->y(), MenuMain::TITLE_INIT_Y);
    EXPECT_DOUBLE_EQ(aliens->alpha(), 1);
    EXPECT_DOUBLE_EQ(title->alpha(), 1);
    EXPECT_DOUBLE_EQ(aliens->x(), Config::padLeft + MenuMain::ALIENS_INIT_X);
}

TEST_F(MainMenu, TheVersionLabelReadsTheWebVersion) {
    auto menu = show(eng::PlatformKind::Desktop);
    bool found = false;
    // Looks through the menu's direct children only, so a label moved into a nested container
    // would not be found.
    for (const auto& c : menu->children())
        if (auto* t = dynamic_cast<eng::TextField*>(c.get())) found |= t->text() == "v 1.5";
    EXPECT_TRUE(found);
}
