/*
 * Gives each screen test a fresh guest and a bare overlay, then records what the screens do. SetUp
 * opens the guest first, puts the static Config values back and subscribes to the stage before the
 * overlay joins it, so events raised from then on reach one journal. A test shows a menu through
 * show, taps it, and reads the results from takeEvents, the User and Config statics, or
 * storedProgression. TearDown undoes this in turn, because those statics outlive the fixture.
 */
#pragma once
// The three screens on a headless stage: plain textures of the art's sizes,
// 70 minimal levels, a guest profile over an in-memory store, the app-wide
// message box, and a journal of the events the screens raise on the stage.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Config.h"
#include "ProfileSupport.h"
#include "User.h"
#include "events/ButtonEvent.h"
#include "events/GameEvent.h"
#include "helpers/AssetsHolder.h"
#include "helpers/LevelsHolder.h"
#include "parts/menus/MenuOvers.h"
#include "support/HeadlessGame.h"
#include "utils/Cookie.h"

namespace screens {

using headless::Art;

inline std::vector<Art> art() {
    std::vector<Art> a = {
        {"buttons/btnBgUp", 260, 80},
        {"buttons/btnBgDn", 260, 80},
        {"menuSt/MenuSmallBgRect", 520, 600},
        {"menuSt/btnBgContinueUp", 260, 80},
        {"menuSt/btnBgContinueDn", 260, 80},
        {"NMX_Background_Box", 680, 900},
        {"titles/Congratulations", 520, 110},
        {"menuSt/shopOverTop", 864, 150},
        {"menuSt/shopOverBtm", 864, 150},
        {"ShopBgBm", 768, 1024},
        {"menuSt/shopContinueBtnUp", 300, 90},
        {"menuSt/shopContinueBtnDn", 300, 90},
        {"menuSt/shopItemBgUp", 204, 173},
        {"menuSt/shopItemBgDn", 204, 173},
        {"shop/shop_itemPrice_bar@4x", 190, 40},
        {"shop/shop_itemPrice_gem@4x", 28, 28},
        {"shop/shop_itemPrice_socialPoint@4x", 28, 28},
        {"result/levelComplete_header@4x", 520, 110},
        {"result/levelComplete_star@4x", 110, 110},
        {"result/levelComplete_gems@4x", 120, 100},
        {"result/levelComplete_button_retry@4x", 200, 90},
        {"result/levelComplete_button_next@4x", 200, 90},
        {"shop/gems/gemShop_gemBar@4x", 240, 56},
        {"shopBallanceBg", 240, 56},
        {"shop/gems/gemShop_gemBar_plus@4x", 56, 56},
    };
    for (int i = 1; i <= 12; ++i) {
        // Each of the twelve shop items needs an icon and a title picture, so the loop adds 24
        // entries to the 25 listed above.
        a.push_back({"menuSt/itmIco_" + std::to_string(i), 110, 90});
        a.push_back({"menuSt/itmTitle_" + std::to_string(i), 190, 36});
    }
    return a;
}

inline void loadLevels(std::uint32_t count = LevelsHolder::LEVEL_COUNT) { headless::loadMinimalLevels(count); }

using online_test::forgetProfile;

class ScreenTest : public headless::HeadlessGame {
protected:
    void SetUp() override {
        keepLog();
        headless::once([] { headless::addArt(art()); });
        // An ASSERT inside openGuest leaves only openGuest; the wrapper makes SetUp stop too, so
        // nothing below runs without a profile.
        ASSERT_NO_FATAL_FAILURE(openGuest(forgetProfile));
        Config::resetGameVars();
        Config::resetLevelVars(1);
        AssetsHolder::clear();
        popup().hide();
        btnSub = stage().on(ButtonEvent::BUTTON_EVT, [this](eng::Event& e) {
            // The cast is unchecked and relies on BUTTON_EVT being raised with a ButtonEvent. The
            // prefix keeps button and game events apart in the shared journal, which also
            // preserves their relative order.
            events.push_back("btn:" + static_cast<ButtonEvent&>(e).buttonName);
        });
        gameSub = stage().on(GameEvent::GAME_EVT, [this](eng::Event& e) {
            events.push_back("game:" + static_cast<GameEvent&>(e).eventName);
        });
        overlay = eng::make<MenuOvers>();
        stage().addChild(overlay);
        openDriver();
    }
    void TearDown() override {
        // The handlers capture this, so they are dropped before the overlay is destroyed and can't
        // record events from its removal.
        btnSub.reset();
        gameSub.reset();
        // TearDown also runs after a SetUp that failed early, when the overlay was never made.
        if (overlay) overlay->destroy();
        overlay.reset();
        endGuest(forgetProfile);
        dropLog();
    }

    // Shows menu id through the overlay, as the game controller does.
    template <class M>
    std::shared_ptr<M> show(int id) {
        overlay->showMenu(id);
        auto m = std::dynamic_pointer_cast<M>(overlay->actualMenu());
        // EXPECT rather than ASSERT, as the function returns a value; a menu of another class
        // yields null.
        EXPECT_TRUE(m) << "menu " << id << " is not built in";
        return m;
    }
    // The progression as the device stored it.
    eng::Value storedProgression() {
        auto text = Cookie::read("progression");
        if (!text || !text->is_string()) return eng::Value();
        // With exceptions off, malformed text gives a value that is not an object, so callers can
        // test is_object instead of catching.
        return eng::Value::parse(text->get<std::string>(), nullptr, false);
    }
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    eng::Ref<MenuOvers> overlay;
    eng::Subscription btnSub, gameSub;
};

}  // namespace screens
