#pragma once
// The profile pictures and prize screens on a headless stage: plain textures
// of the art's sizes, a guest profile over an in-memory store, a local HTTP
// server for pictures (with broken ones), the app's own default pictures in
// a temporary assets root, and the log lines written meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "HttpTestServer.h"
#include "LocalPortal.h"
#include "ProfileSupport.h"
#include "User.h"
#include "display/Avatar.h"
#include "display/Popup.h"
#include "engine/app/Timers.h"
#include "engine/display/Stage.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/services/Services.h"
#include "engine/store/KeyValueStore.h"
#include "parts/menus/ResultBox.h"
#include "portal/Pictures.h"
#include "server/Server.h"
#include "support/HeadlessGame.h"
#include "utils/Cookie.h"

namespace prizes_test {

// A PNG of w x h opaque pixels.
inline std::string png(int w, int h) {
    return portal::encodePng(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 200));
}

// Pictures by path under /pictures/; anything else is a 404.
class PictureServer {
public:
    PictureServer() {
        http_.server.Get(R"(/pictures/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            auto it = files_.find(req.path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "image/png");
        });
        http_.start();
    }
    // Serves body at /pictures/name; returns its address.
    std::string add(const std::string& name, std::string body) {
        std::lock_guard lock(mutex_);
        files_["/pictures/" + name] = std::move(body);
        return url(name);
    }
    std::string url(const std::string& name) const { return http_.url("/pictures/" + name); }
    int hits(const std::string& name) {
        std::lock_guard lock(mutex_);
        return hits_["/pictures/" + name];
    }

private:
    LocalHttpServer http_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> hits_;
};

inline void loadArt() {
    headless::addArt({
        {"buttons/btnBgUp", 260, 80},
        {"buttons/btnBgDn", 260, 80},
        {"NMX_Background_Box", 680, 900},
        {"titles/Congratulations", 520, 110},
        {"White_Brust", 512, 512},
        {"cup", 200, 200},
        {"mainAliens", 730, 600},
        {"sharers/round", 338, 338},
        {"shop/gems/gemShop_gemBar@4x", 240, 56},
        {"shopBallanceBg", 240, 56},
    });
}

class PrizeTest : public headless::HeadlessGame {
protected:
    void SetUp() override {
        keepLog();
        ASSERT_NO_FATAL_FAILURE(openApp());
        loadArt();
        eng::Services::configure({});
        online_test::forgetProfile();
        User::init(backend);
        User::reset();  // no prize list left by an earlier test
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        oldAssetsRoot = eng::Http::assetsRoot();
        std::filesystem::create_directories(appFiles.path() / "avatar");
        std::ofstream(appFiles.path() / "avatar/AvatarHead.png", std::ios::binary) << png(338, 338);
        std::ofstream(appFiles.path() / "avatar/fem-avatar-1.png", std::ios::binary) << png(80, 120);
        eng::Http::setAssetsRoot(appFiles.path());
        avatar().reset();
        Popup::getInstance().hide();
        openDriver();
    }
    void TearDown() override {
        Server::getInstance().cancelAll();
        avatar().reset();
        avatar().removeChildren();
        avatar().removeFromParent();
        Popup::getInstance().hide();
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        eng::Http::setAssetsRoot(oldAssetsRoot);
        closeApp();
        eng::Timers::main().clearAll();
        online_test::forgetProfile();
        eng::Services::configure({});
        dropLog();
    }

    static Avatar& avatar() { return Avatar::getInstance(); }
    // Every picture and portal request ended, and the frame after it.
    void settle() {
        ASSERT_TRUE(online_test::pollUntil([] {
            return eng::Http::inFlight() == 0 && !Server::getInstance().busy() && Server::getInstance().queued() == 0;
        }));
        frames(1);
    }
    // A profile whose picture fields hold these addresses (type 0 to 3).
    static void profileWith(const std::map<int, std::string>& pictures) {
        static const char* fields[4] = {"FreeUserProfileImage800x1200", "FreeUserProfileImage338x338",
                                        "ProfileImage800x1200", "ProfileImage338x338"};
        eng::Value p = eng::Value::object();
        for (const auto& [type, url] : pictures) p[fields[type]] = url;
        User::profile = p;
    }
    // How often the text was logged.
    int logged(const std::string& text) const { return timesLogged(text); }
    // A tap at the centre of obj, as a finger would.
    void tapOn(const eng::DisplayObject& obj) {
        const eng::Rect b = obj.getBounds(nullptr);
        driver->execute("tap " + std::to_string(b.x + b.width / 2) + " " + std::to_string(b.y + b.height / 2));
    }
    std::string currentState() const { return app->currentState() ? app->currentState()->stateName() : ""; }
    // Whether a progression has been saved since the set-up.
    static bool saved() {
        auto stored = Cookie::read("progression");
        return stored && stored->is_string();
    }

    PictureServer pictures;
    online_test::TempDir appFiles;
    std::filesystem::path oldAssetsRoot;
};

}  // namespace prizes_test
