/*
 * Asks the deep-link service for a short link and keeps the answer in url_. generate stores the
 * completion and two subscriptions in one pending request, then sends it; whichever notice comes
 * first goes through finish, which empties the request and runs the completion. A usable link is
 * stored before finish, so the completion can already read it through url().
 */
#include "utils/ShortLink.h"

#include "User.h"
#include "engine/core/Value.h"
#include "engine/events/Subscription.h"
#include "engine/services/Services.h"
#include "logger/Log.h"
#include "utils/Links.h"

namespace {

struct Request {
    ShortLink::Done done;
    eng::Subscription made, refused;
};
Request pending;

// The member's link must not outlive the member: the profile reset drops it
// (the hook is set here, where a link is first kept).
void forgetOnLogOut() {
    if (!User::links.clearShareLink) User::links.clearShareLink = [] { Links::clearShareLinks(); };
}

}  // namespace

// The description goes in twice, once as plain data and once as the preview text; for "ann" the
// preview title is "ann's My Referral".
std::string ShortLink::linkData(const std::string& username, const std::string& description) {
    eng::Value data = eng::Value::object();
    data["user"] = username;
    data["description"] = description;
    data["$og_title"] = username + "'s My Referral";
    data["$og_description"] = description;
    return data.dump();
}

void ShortLink::generate(const std::string& description, Done done) {
    auto& service = eng::Services::deepLink();
    // The desktop test comes first, so create() is not called there. Having no service is not an
    // error: the completion gets no error text.
    if (eng::Services::platform().isDesktopSystem() || !service.create()) {
        logger::info("no deep-link service: no short link");
        if (done) done(std::nullopt);
        return;
    }
    url_.reset();
    pending.done = std::move(done);
    // Both subscriptions are in place before getShortUrl is called, so an answer given during that
    // call is not missed.
    pending.made = service.on("shortUrl", [](eng::Event& e) {
        const eng::Value* link = e.data.is_object() && e.data.contains("url") ? &e.data["url"] : nullptr;
        // An answer with no link, a link that is not text or an empty one counts as a refusal, and
        // url_ stays empty.
        if (!link || !link->is_string() || link->get_ref<const std::string&>().empty()) {
            logger::error("short link answer without a link");
            finish(FAILED);
            return;
        }
        url_ = link->get<std::string>();
        forgetOnLogOut();
        finish(std::nullopt);
    });
    pending.refused = service.on("shortUrlFailed", [](eng::Event& e) {
        const std::string reason = e.data.is_object() && e.data.contains("reason") ? eng::toText(e.data["reason"]) : "";
        logger::error("short link refused: " + reason);
        finish(FAILED);
    });
    service.getShortUrl({"version1", "trial6"}, description, "share", "level_3", linkData(User::username, description));
}

void ShortLink::finish(const std::optional<std::string>& error) {
    // The completion is taken out and the request emptied before it runs. It may call generate
    // again, and emptying afterwards would destroy that new request.
    Done done = std::move(pending.done);
    pending = {};
    if (done) done(error);
}

void ShortLink::forget() {
    url_.reset();
    // Drops the completion without running it, so its caller hears nothing more.
    pending = {};
}
