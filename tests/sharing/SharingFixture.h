#pragma once
// The sharing dialog on a headless stage: the dialog's art as plain
// textures, the platform's service doubles, a scripted portal (FakeHttp) for
// the referral check, a recording browser, and the app-wide message box on
// the stage above everything.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "User.h"
#include "display/Popup.h"
#include "display/SharingPopup.h"
#include "engine/app/Timers.h"
#include "engine/net/Browser.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/FakeHttp.h"
#include "engine/net/Http.h"
#include "engine/services/Notices.h"
#include "engine/services/Services.h"
#include "parts/menus/MenuLinks.h"
#include "server/Server.h"
#include "support/HeadlessGame.h"
#include "utils/BranchUtils.h"
#include "utils/Links.h"
#include "utils/Sharer.h"

namespace sharing_test {

inline void loadArt() {
    headless::addArt({{"sharers/Box", 680, 960},
                      {"sharers/round", 338, 338},
                      {"sharers/Twitter", 64, 64},
                      {"sharers/Facebook", 64, 64},
                      {"sharers/Email", 64, 64},
                      {"sharers/SMS", 64, 64},
                      {"buttons/btnBgUp", 260, 80},
                      {"buttons/btnBgDn", 260, 80}},
                     0xFF808080);
}

inline void forgetPlayer() {
    User::links = {};
    // As the start-up connects them.
    BranchUtils::linkToProfile();
    Links::linkToProfile();
    User::username = User::firstname = User::email = "";
    User::enableQVR = User::defaultAvatar = false;
    BranchUtils::forget();
    Links::branchLink.clear();
}

// The platform's doubles, with native sharing initialised as the launch does.
inline void usePlatform(eng::PlatformKind kind) {
    eng::ServiceOptions o;
    o.kind = kind;
    o.fake = true;
    eng::Services::configure(o);
    Sharer::getInstance().init("fb-test-id");
    // On a phone the start-up has made the deep-link extension by now.
    BranchUtils::forget();
    BranchUtils::start({});
}

inline eng::FakeShareService& share() { return static_cast<eng::FakeShareService&>(*eng::Services::current().share); }
inline eng::FakeDeepLinkService& deepLink() {
    return static_cast<eng::FakeDeepLinkService&>(*eng::Services::current().deepLink);
}

class SharingTest : public headless::HeadlessGame {
protected:
    void SetUp() override {
        keepLog();
        headless::once(loadArt);
        ASSERT_NO_FATAL_FAILURE(openApp());
        // As the platform's loop does: a request made in frame n answers in frame n + 1.
        eng::Notices::clear();
        app->addPoller([] { eng::Http::poll(true); });
        app->addPoller([] { eng::Notices::pump(); });
        openDriver();
        forgetPlayer();
        usePlatform(eng::PlatformKind::Ios);
        http = eng::make<eng::FakeHttp>();
        eng::Http::setTransport(http);
        browser = eng::make<eng::RecordingBrowser>();
        eng::Browser::setBackend(browser);
        server().cancelAll();
        ASSERT_TRUE(server().setBaseUrl("https://portal.test"));
        server().init("0123456789abcdef0123456789abcdef");
        host = eng::make<eng::Container>();
        stage().addChild(host);
        popup().hide();
        stage().addChild(popup().ref());
    }
    void TearDown() override {
        handle.reset();
        popup().hide();
        popup().removeFromParent();
        server().cancelAll();
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        eng::Browser::setBackend(eng::make<eng::SystemBrowser>());
        closeApp();
        eng::Notices::clear();
        eng::Timers::main().clearAll();
        referrerPicture = nullptr;
        forgetPlayer();
        eng::Services::configure({});
        dropLog();
    }

    static Server& server() { return Server::getInstance(); }
    void frames(int n = 4) { HeadlessGame::frames(n); }
    bool click(const std::string& label) {
        const eng::Value r = driver->execute("click " + label);
        frames(1);
        return r.value("ok", false);
    }
    // The referral check answers with this body.
    void portalAnswers(const std::string& body) { http->on("GET", "", {{"fginit2", "qvr-allowed"}}).reply(200, body); }
    void member(const std::string& name = "Ace99", const std::string& first = "Ann") {
        User::username = name;
        User::firstname = first;
        User::email = name + "@example.com";
    }
    // Opens the dialog as the menus do; closed counts the opener's callbacks.
    SharingPopup& open(const std::string& key = "home") {
        handle = menulinks::openSharingPopup(
            *host, key,
            [this] {
                ++closed;
                handle.reset();
            },
            referrerPicture);
        EXPECT_TRUE(handle);
        EXPECT_EQ(host->numChildren(), 1);
        return dialog();
    }
    SharingPopup& dialog() { return static_cast<SharingPopup&>(*host->getChildAt(host->numChildren() - 1)); }
    // The dialog with every answer in.
    SharingPopup& openSettled(const std::string& key = "home") {
        SharingPopup& d = open(key);
        frames(6);
        return d;
    }
    // The host going away with the dialog open.
    void closeDialog() {
        if (handle) handle->close();
        handle.reset();
    }
    template <class F>
    bool framesUntil(F done, int max = 20) {
        for (int i = 0; i < max && !done(); ++i) frames(1);
        return done();
    }
    std::vector<eng::FakeShareService::Call> calls() { return share().calls; }

    eng::Ref<eng::FakeHttp> http;
    eng::Ref<eng::RecordingBrowser> browser;
    eng::Ref<eng::Container> host;
    std::unique_ptr<menulinks::PopupHandle> handle;
    int closed = 0;
    // The dialog's referrer picture; null: the game's own.
    SharingPopup::ReferrerPicture referrerPicture;
};

}  // namespace sharing_test
