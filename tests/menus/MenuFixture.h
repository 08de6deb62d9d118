#pragma once
// A headless app whose default asset set holds plain textures of the sizes
// the menus' art has, the debug output captured, and the driver at hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Config.h"
#include "User.h"
#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Bitmap.h"
#include "engine/services/Services.h"
#include "parts/menus/MenuFactory.h"

namespace menutest {

struct Art {
    const char* name;
    int w, h;
};

inline const std::vector<Art>& art() {
    static const std::vector<Art> a = {
        {"buttons/btnBgUp", 260, 80},        {"buttons/btnBgDn", 260, 80},
        {"MainMenuBg", 768, 1024},           {"mainAliens", 730, 600},
        {"mainTitle", 768, 500},             {"Gift_Button3", 100, 100},
        {"LvlSelectBg", 808, 1152},          {"howTo", 768, 900},
        {"menuSt/MenuSmallBgRect", 520, 600}, {"menuSt/volumeSliderBg", 360, 30},
        {"menuSt/volumeSliderFill", 350, 20}, {"menuSt/volumeSliderThumb", 40, 40},
        {"shop/gems/gemShop_gemBar@4x", 240, 56}, {"shopBallanceBg", 240, 56},
        {"shop/gems/gemShop_gemBar_plus@4x", 56, 56},
    };
    return a;
}

// Countdown frame i is 300 + i wide, so the play order can be read back.
inline int countdownWidth(int i) { return 300 + i; }

inline void loadArt() {
    auto& set = eng::AssetManager::get();
    for (const Art& a : art()) set.addTexture(a.name, eng::Texture::fromBitmap(eng::Bitmap(a.w, a.h), 1));
    for (int i = 1; i <= 12; ++i)
        set.addTexture("countDownSt/countdown_" + std::to_string(i),
                       eng::Texture::fromBitmap(eng::Bitmap(countdownWidth(i), 300), 1));
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([this](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
        // Made once, before any renderer exists: size-only pages that outlive every app.
        static const bool artLoaded = (loadArt(), true);
        (void)artLoaded;
        eng::Options o;
        o.headless = true;
        app = std::make_unique<eng::App>(eng::AppConfig{}, o);
        ASSERT_TRUE(app->init());
        Config::init();
        User::email.clear();
        User::username.clear();
        User::gems = 0;
        User::socialPoints = 0;
        MenuFactory::restoreDefaults();
        eng::Services::configure({});
        driver = std::make_unique<eng::Driver>(*app);
    }
    void TearDown() override {
        driver.reset();
        app.reset();
        MenuFactory::restoreDefaults();
        eng::Services::configure({});
        eng::setLogSink(nullptr);
    }

    eng::Stage& stage() { return app->stage(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->runFrame();
    }
    // Headless frames are 1/60 s.
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    eng::Value click(const std::string& name) { return driver->execute("click " + name); }
    bool logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // The driver's list of reachable buttons as "name|label".
    std::vector<std::string> buttons() const {
        std::vector<std::string> out;
        for (const auto& b : driver->buttons())
            out.push_back(b["name"].get<std::string>() + "|" + b["label"].get<std::string>());
        return out;
    }

    std::vector<std::string> lines;
    std::unique_ptr<eng::App> app;
    std::unique_ptr<eng::Driver> driver;
};

}  // namespace menutest
