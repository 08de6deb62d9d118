#pragma once
// A headless app whose default asset set holds plain textures of the sizes
// the menus' art has, the debug output captured, and the driver at hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Config.h"
#include "User.h"
#include "engine/services/Services.h"
#include "parts/menus/MenuFactory.h"
#include "support/HeadlessGame.h"

namespace menutest {

using headless::Art;

inline const std::vector<Art>& art() {
    static const std::vector<Art> a = {
        {"buttons/btnBgUp", 260, 80},
        {"buttons/btnBgDn", 260, 80},
        {"MainMenuBg", 768, 1024},
        {"mainAliens", 730, 600},
        {"mainTitle", 768, 500},
        {"Gift_Button3", 100, 100},
        {"LvlSelectBg", 808, 1152},
        {"howTo", 768, 900},
        {"menuSt/MenuSmallBgRect", 520, 600},
        {"menuSt/volumeSliderBg", 360, 30},
        {"menuSt/volumeSliderFill", 350, 20},
        {"menuSt/volumeSliderThumb", 40, 40},
        {"shop/gems/gemShop_gemBar@4x", 240, 56},
        {"shopBallanceBg", 240, 56},
        {"shop/gems/gemShop_gemBar_plus@4x", 56, 56},
    };
    return a;
}

// Countdown frame i is 300 + i wide, so the play order can be read back.
inline int countdownWidth(int i) { return 300 + i; }

inline void loadArt() {
    headless::addArt(art());
    for (int i = 1; i <= 12; ++i)
        headless::addPlainTexture("countDownSt/countdown_" + std::to_string(i), countdownWidth(i), 300);
}

class MenuTest : public headless::HeadlessGame {
protected:
    void SetUp() override {
        keepLog();
        headless::once(loadArt);
        ASSERT_NO_FATAL_FAILURE(openApp());
        Config::init();
        User::email.clear();
        User::username.clear();
        User::gems = 0;
        User::socialPoints = 0;
        MenuFactory::restoreDefaults();
        eng::Services::configure({});
        openDriver();
    }
    void TearDown() override {
        closeApp();
        MenuFactory::restoreDefaults();
        eng::Services::configure({});
        dropLog();
    }

    // The driver's list of reachable buttons as "name|label".
    std::vector<std::string> buttons() const {
        std::vector<std::string> out;
        for (const auto& b : driver->buttons())
            out.push_back(b["name"].get<std::string>() + "|" + b["label"].get<std::string>());
        return out;
    }
};

}  // namespace menutest
