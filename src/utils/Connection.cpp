/*
 * Runs the referral requests as a chain of replies: address check, device registration, profile
 * load, reward. checkQVRSytem starts at the first step, registerByDevice at the second. The
 * completion, popup ticket and referrer are static state carried along the chain, which ends in
 * finish. Raising the generation makes replies to older requests fall away.
 */
#include "utils/Connection.h"

#include <algorithm>
#include <limits>

#include "Constantes.h"
#include "User.h"
#include "display/Popup.h"
#include "logger/Log.h"
#include "server/Server.h"

namespace {

// The referrer's name in the address check's reply, or empty.
std::string referrerIn(const ServerEvent& reply) {
    const eng::Value& info = reply.field("info");
    if (!info.is_object() || !info.contains("ReferrerUsername")) return "";
    const eng::Value& name = info["ReferrerUsername"];
    return name.is_string() ? name.get<std::string>() : "";
}

}  // namespace

// The generation is captured when the request is made and compared when the reply comes. If a
// check runs as 1 and a new registration makes it 2, the late reply to the check is dropped. So
// the counter must be raised before this is called.
template <class F>
auto Connection::current(F f) {
    return [generation = generation_, f = std::move(f)](auto&&... args) {
        if (generation == generation_) f(std::forward<decltype(args)>(args)...);
    };
}

void Connection::hideMessage() {
    if (Popup* p = Popup::existing(); p && message_) p->hide(message_);
    message_ = 0;
}

void Connection::checkQVRSytem(Found done, std::uint64_t message) {
    done_ = std::move(done);
    message_ = message;
    ++generation_;
    Server::getInstance().checkReferrerWithIP(current(onAddressChecked));
}

void Connection::onAddressChecked(const ServerEvent& reply) {
    if (reply.isFailure()) {
        // Without the portal there is no referrer to find: the guest plays on.
        logger::error("the referral check by address did not reach the portal");
    } else if (eng::toText(reply.field("result")) == "true") {
        const std::string name = referrerIn(reply);
        // The completion and the ticket are not passed on, so registerByDevice keeps the stored
        // ones and the chain goes on without finishing here.
        if (!name.empty()) return registerByDevice(name);
        logger::error("the referral check by address names no referrer");
    } else if (reply.hasError()) {
        logger::error("the referral check by address was refused: " + reply.errorText());
    }
    hideMessage();
    finish(false);
}

void Connection::registerByDevice(const std::string& referrerName, Found done, std::uint64_t message) {
    if (done) done_ = std::move(done);
    if (message) message_ = message;
    referrer_ = referrerName;
    ++generation_;
    Server::getInstance().registerDevice(User::deviceID(), referrerName, "", current(onRegistered));
}

void Connection::onRegistered(const ServerEvent& reply) {
    if (reply.isFailure()) {
        logger::error("the quick registration did not reach the portal");
        return fail(NO_CONNECTION);
    }
    if (reply.hasError()) {
        logger::error("the quick registration was refused: " + reply.errorText());
        return fail(reply.errorText());
    }
    const eng::Value& sid = reply.field("sid");
    if (!sid.is_string() || sid.get_ref<const std::string&>().empty()) {
        logger::error("the quick registration's reply holds no session id");
        return fail(NO_CONNECTION);
    }
    // The guest's progress stays and goes to the portal with the next save.
    User::loadData(sid.get<std::string>(), current(onProfile), true);
}

void Connection::onProfile(const std::optional<std::string>& error) {
    if (error) return fail(*error);
    // Credited only once the account exists, so a failed path gives nothing
    // that a later start-up would give again.
    User::setReferralEmail(referrer_);
    // Caps the sum, as unsigned addition would wrap round to a small balance. With gems 3 below
    // the maximum, room is 3 and at most 3 are added.
    const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - User::gems;
    User::gems += std::min(Constantes::BONUS_CODE_REWARD, room);
    hideMessage();
    finish(true);
}

void Connection::fail(const std::string& message) {
    if (Popup* p = Popup::existing()) p->show(message, false);
    finish(false);
}

void Connection::finish(bool found) {
    // Taken out before it is called, so it runs once and may itself start a new request.
    Found done = std::move(done_);
    done_ = nullptr;
    if (done) done(found);
}

void Connection::forget() {
    done_ = nullptr;
    message_ = 0;
    referrer_.clear();
    // Raising the counter is what makes replies still on their way be ignored.
    ++generation_;
}
