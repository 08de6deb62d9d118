#pragma once
// The account screens on a headless stage, against the local portal over
// real HTTP: plain textures of the art's sizes, 70 minimal levels, a guest
// profile over an in-memory store, the app-wide message box, and every log
// line kept (passwords must never reach one).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Config.h"
#include "ProfileSupport.h"
#include "User.h"
#include "server/Server.h"
#include "states/account/AccountScreen.h"
#include "support/HeadlessGame.h"
#include "support/PortalLink.h"
#include "utils/Cookie.h"

namespace accounts {

using headless::Art;

inline const std::vector<Art>& art() {
    static const std::vector<Art> a = {
        {"buttons/x", 64, 64},
        {"buttons/btnBgUp", 260, 80},
        {"buttons/btnBgDn", 260, 80},
        {"login/Box_A", 600, 620},
        {"login/Box_B", 560, 420},
        {"Nimbrax_Logo", 420, 160},
        {"login/Login_Text", 300, 60},
        {"login/Login_Button", 240, 80},
        {"login/Referred_by_a_Friend__Text", 440, 60},
        {"login/Gem", 40, 40},
        {"login/Thank_You", 300, 60},
        {"login/Register_Button", 240, 80},
        {"referrer/Box copy", 680, 820},
        {"referrer/Referred_by_a_Friend_Text", 480, 60},
        {"referrer/Male_Avatar_Circle copy", 120, 120},
        {"referrer/Female_Avatar_Circle copy", 120, 120},
        {"referrer/Submit_Button copy", 220, 80},
        {"referrer/Skip_Button copy", 220, 80},
        {"Box", 680, 860},
        {"titles/Registration_Text", 440, 60},
    };
    return a;
}

// The screens over a guest's game, before the portal comes in.
class AccountsGame : public headless::HeadlessGame {
protected:
    void SetUp() override {
        keepLog();
        headless::once([] { headless::addArt(art()); });
        ASSERT_NO_FATAL_FAILURE(openGuest(online_test::forgetProfile));
        popup().hide();
        openDriver();
    }
    void TearDown() override {
        endGuest(online_test::forgetProfile);
        dropLog();
    }
    // Puts a screen on the stage as the current state.
    template <class S>
    std::shared_ptr<S> open() {
        auto s = eng::make<S>();
        app->setState(s);
        frames(1);
        return s;
    }
    bool locked() { return popup().isShown() && popup().isLocked(); }
};

class AccountsTest : public headless::PortalLink<AccountsGame> {
protected:
    // The member's profile as the portal holds it now.
    eng::Value portalProfile(const std::string& sid) {
        std::optional<ServerEvent> in;
        server().getUserData(sid, [&](const ServerEvent& e) { in = e; });
        EXPECT_TRUE(online_test::pollUntil([&] { return in.has_value(); }));
        return in ? in->data : eng::Value();
    }
    // The progression a portal profile holds (null when none can be read).
    static eng::Value savedProgression(const eng::Value& profile) {
        if (!profile.is_object() || !profile.contains("MembersProfile") || !profile["MembersProfile"].is_string())
            return eng::Value();
        return eng::Value::parse(profile["MembersProfile"].get<std::string>(), nullptr, false);
    }
    // Bob signed in, his profile loaded, as start-up leaves a member.
    void signInBob() {
        const std::string sid = portalLogin("bob", "bob-pass");
        ASSERT_FALSE(sid.empty());
        std::optional<std::optional<std::string>> done;
        User::loadData(sid, [&](const std::optional<std::string>& e) { done = e; });
        settle();
        ASSERT_TRUE(done && !*done);
    }
    // Some progress of the player on this device.
    static void playSomeLevels() {
        for (std::size_t i = 0; i < 8; ++i) Config::lvlUnlocked.set(i, 1);
        Config::lvlStars.set(0, 3);
        Config::lvlScores.set(0, 4200);
        User::gems = 70;
    }
    bool stored(const std::string& text) {
        for (const auto& [name, bytes] : backend->files())
            if (bytes.find(text) != std::string::npos) return true;
        return false;
    }
};

// What a screen's lower layer shows: picture texture names and texts.
struct Shown {
    std::vector<std::string> pictures, texts;
    bool hasPicture(const std::string& n) const {
        return std::find(pictures.begin(), pictures.end(), n) != pictures.end();
    }
    bool hasText(const std::string& t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }
};

Shown shown(const AccountScreen& screen);

}  // namespace accounts
