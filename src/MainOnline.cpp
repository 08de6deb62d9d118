// The start-up's online half, once Home shows the main menu: on an installed
// app the version check and the device description, then the stored
// session's profile or the referral check (the deep link, then the portal's
// record of the address; a referrer found either way registers this device
// and shows the reward). Each step waits for the one before; a locked popup
// keeps the player on the main menu meanwhile. The start-up closes only the
// messages it showed itself (by their tickets), and a failure is said
// unlocked: the player goes on with what the device holds.
#include <string>

#include "Main.h"
#include "User.h"
#include "display/Popup.h"
#include "engine/app/Timers.h"
#include "engine/services/Services.h"
#include "logger/Log.h"
#include "server/Server.h"
#include "states/Home.h"
#include "states/QVRSystem.h"
#include "utils/AppUtils.h"
#include "utils/BranchUtils.h"
#include "utils/Connection.h"
#include "utils/DeviceInfo.h"
#include "utils/Links.h"

namespace {

constexpr const char* CHECKING_VERSION = "Checking Version...";
constexpr const char* NEW_VERSION =
    "A new version of\nNimbrax\nhas been released\nwith a number of exciting\nnew Features\nand Enhancements!";
constexpr const char* NO_CONNECTION = "Please, check your connection";
constexpr const char* CONNECTING = "Connecting...";
constexpr const char* SENDING_INFORMATIONS = "Sending informations...";
constexpr const char* CHECKING_REFERRER = "Checking Referrer...";
constexpr double STORE_REDIRECT_MS = 2000;

Popup* popup() { return Popup::existing(); }

// The referring member a deep link names, or empty.
std::string deepLinkReferrer() {
    const std::optional<eng::Value>& params = BranchUtils::referringDatas();
    if (!params || !params->is_object() || !params->contains("user")) return "";
    const eng::Value& user = (*params)["user"];
    if (user.is_string()) return user.get<std::string>();
    logger::error("the deep link's referrer is not a name: ignored");
    return "";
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
    return [alive = weak_from_this(), this, f = std::move(f)](auto&&... args) {
        if (auto self = alive.lock()) (this->*f)(std::forward<decltype(args)>(args)...);
    };
}

bool Main::_say(const std::string& message, bool lock) {
    Popup* p = popup();
    // Another part's message stays up: it is that part's to close.
    if (!p || (p->isShown() && p->currentTicket() != _shown)) {
        logger::log("start-up message not shown over another: " + message, this);
        _shown = 0;
        return false;
    }
    _shown = p->show(message, lock);
    return true;
}

void Main::_unsay() {
    if (Popup* p = popup(); p && _shown) p->hide(_shown);
    _shown = 0;
}

void Main::_afterHome() {
    if (eng::Services::platform().isWebPage()) return _onReady();
    _say(CHECKING_VERSION, true);
    Server::getInstance().getVersion(guarded(&Main::_onVersion));
}

void Main::_onVersion(const ServerEvent& e) {
    if (e.isFailure()) return _onOffline();
    _unsay();
    const AppUtils::UpdateCheck check = AppUtils::needToUpdate(versionText(e));
    if (check.error) {
        // The build's own two version numbers disagree: the main menu stays, nothing more.
        logger::error(*check.error, this);
        step_ = Step::StoppedAtVersion;
        return;
    }
    if (check.update) {
        _say(NEW_VERSION, true);
        step_ = Step::StoppedAtNewVersion;
        eng::Timers::main().setTimeout(STORE_REDIRECT_MS, guarded(&Main::_redirectToStore));
        return;
    }
    DeviceInfo::getInformations(guarded(&Main::_onReady));
}

void Main::_redirectToStore() { Links::storeRedirection(); }

void Main::_onOffline() {
    // Said, not locked: the player plays on with what this device holds (a
    // guest offline, a member with the profile already loaded).
    _say(NO_CONNECTION, false);
    step_ = Step::StoppedOffline;
}

void Main::_onReady() {
    (void)User::deviceID();  // made and kept on the very first start
    if (std::optional<std::string> sid = User::sessionID()) {
        _say(CONNECTING, true);
        User::loadData(*sid, guarded(&Main::_onProfileLoaded));
        return;
    }
    _say(CHECKING_REFERRER, true);
    _branchFailed = false;
    BranchUtils::start(guarded(&Main::_onReferralChecked));
}

void Main::_onReferralChecked(bool found) {
    if (_branchFailed) return _onReferralEnded(found, false);
    const std::string referrer = deepLinkReferrer();
    if (referrer.empty()) {
        // Hides our message itself when nobody is found.
        _branchFailed = true;
        Connection::checkQVRSytem(guarded(&Main::_onReferralChecked), _shown);
        return;
    }
    Connection::registerByDevice(referrer, guarded(&Main::_onDeepLinkRegistered), _shown);
}

void Main::_onDeepLinkRegistered(bool found) { _onReferralEnded(found, true); }

void Main::_onReferralEnded(bool found, bool deepLink) {
    step_ = Step::Complete;
    // Without a referrer the message is hidden already, or says why unlocked.
    if (!found) return;
    _unsay();
    if (app_) app_->setState(eng::make<QVRSystem>(deepLink));
}

void Main::_onProfileLoaded(const std::optional<std::string>& error) {
    if (auto home = std::dynamic_pointer_cast<Home>(app_ ? app_->currentState() : nullptr)) home->connect();
    if (error) {
        _say(*error, false);
        step_ = Step::Complete;
        return;
    }
    _unsay();
    std::optional<std::string> sid = User::sessionID();
    if (!DeviceInfo::reportable() || !sid) {
        step_ = Step::Complete;
        return;
    }
    // Sent even when the main menu has put up a message of its own (the
    // prize screen's save): ours then simply stays unsaid.
    _say(SENDING_INFORMATIONS, false);
    Server::getInstance().setDeviceData(*sid, User::deviceID(), std::to_string(DeviceInfo::system),
                                        std::to_string(DeviceInfo::deviceForm), DeviceInfo::hardware,
                                        guarded(&Main::_onDeviceReported));
}

void Main::_onDeviceReported(const ServerEvent& e) {
    if (e.isFailure()) return _onOffline();
    _unsay();
    step_ = Step::Complete;
}
