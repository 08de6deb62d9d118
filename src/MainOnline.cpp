// The start-up's online half, once Home shows the main menu: on an installed
// app the version check and the device description, then the stored
// session's profile or the referral check. Each step waits for the one
// before; a locked popup keeps the player on the main menu meanwhile.
#include <string>

#include "Main.h"
#include "User.h"
#include "display/Popup.h"
#include "engine/app/Timers.h"
#include "engine/services/Services.h"
#include "logger/Log.h"
#include "server/Server.h"
#include "states/Home.h"
#include "utils/AppUtils.h"
#include "utils/DeviceInfo.h"
#include "utils/Links.h"

namespace {

constexpr const char* CHECKING_VERSION = "Checking Version...";
constexpr const char* NEW_VERSION =
    "A new version of\nNimbrax\nhas been released\nwith a number of exciting\nnew Features\nand Enhancements!";
constexpr const char* NO_CONNECTION = "Please, check your connection";
constexpr const char* CONNECTING = "Connecting...";
constexpr const char* SENDING_INFORMATIONS = "Sending informations...";
constexpr double STORE_REDIRECT_MS = 2000;

Popup* popup() { return Popup::existing(); }
void show(const std::string& message, bool lock) {
    if (Popup* p = popup()) p->show(message, lock);
}
void hide() {
    if (Popup* p = popup()) p->hide();
}

// The portal's version as text, whatever JSON type it came as.
std::string versionText(const ServerEvent& e) {
    const eng::Value& v = e.field("version");
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return v.dump();
    return "";
}

}  // namespace

// Completions of requests still out when this root goes are dropped.
template <class F>
auto Main::guarded(F f) {
    return [alive = std::weak_ptr<int>(alive_), this, f = std::move(f)](auto&&... args) {
        if (alive.lock()) (this->*f)(std::forward<decltype(args)>(args)...);
    };
}

void Main::_afterHome() {
    if (eng::Services::platform().isWebPage()) return _onReady();
    show(CHECKING_VERSION, true);
    Server::getInstance().getVersion(guarded(&Main::_onVersion));
}

void Main::_onVersion(const ServerEvent& e) {
    if (e.isFailure()) return _onOffline();
    hide();
    const AppUtils::UpdateCheck check = AppUtils::needToUpdate(versionText(e));
    if (check.error) {
        // The build's own two version numbers disagree: the main menu stays, nothing more.
        logger::error(*check.error, this);
        step_ = Step::StoppedAtVersion;
        return;
    }
    if (check.update) {
        show(NEW_VERSION, true);
        step_ = Step::StoppedAtNewVersion;
        eng::Timers::main().setTimeout(STORE_REDIRECT_MS, guarded(&Main::_redirectToStore));
        return;
    }
    DeviceInfo::getInformations(guarded(&Main::_onReady));
}

void Main::_redirectToStore() { Links::storeRedirection(); }

void Main::_onOffline() {
    show(NO_CONNECTION, true);
    step_ = Step::StoppedOffline;
}

void Main::_onReady() {
    (void)User::deviceID();  // made and kept on the very first start
    if (std::optional<std::string> sid = User::sessionID()) {
        show(CONNECTING, true);
        User::loadData(*sid, guarded(&Main::_onProfileLoaded));
        return;
    }
    // No referral service in this build: a player without a session stays a
    // guest on the main menu, as when no referrer is found.
    _branchFailed = false;
    step_ = Step::Complete;
}

void Main::_onProfileLoaded(const std::optional<std::string>& error) {
    if (auto home = std::dynamic_pointer_cast<Home>(app_ ? app_->currentState() : nullptr)) home->connect();
    if (error) {
        show(*error, false);
        step_ = Step::Complete;
        return;
    }
    hide();
    std::optional<std::string> sid = User::sessionID();
    if (!DeviceInfo::reportable() || !sid) {
        step_ = Step::Complete;
        return;
    }
    show(SENDING_INFORMATIONS, false);
    Server::getInstance().setDeviceData(*sid, User::deviceID(), std::to_string(DeviceInfo::system),
                                        std::to_string(DeviceInfo::deviceForm), DeviceInfo::hardware,
                                        guarded(&Main::_onDeviceReported));
}

void Main::_onDeviceReported(const ServerEvent& e) {
    if (e.isFailure()) return _onOffline();
    hide();
    step_ = Step::Complete;
}
