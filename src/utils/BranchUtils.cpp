/*
 * Turns the deep-link service's events into answers for the game's callbacks. start and
 * setIdentity both reach createExtension, which subscribes to the events before initSession is
 * called. The replies land in onInit, onShortUrl and their failure twins, which take the waiting
 * callback out, keep the result in static state and then run the callback. There is one slot for a
 * start and one for a link, so a newer request replaces the callback of an older one still
 * waiting. The remembered identity outlives the requests: setIdentity stores it, and it is sent on
 * a timer or with an initialisation answer.
 */
#include "utils/BranchUtils.h"

#include "User.h"
#include "engine/app/Timers.h"
#include "engine/events/Subscription.h"
#include "engine/services/Services.h"
#include "logger/Log.h"

namespace {

// The extension this process made, with its six answers. Held weakly: a
// service set installed since (tests) means no extension yet.
struct Extension {
    eng::Weak<eng::IDeepLinkService> service;
    eng::Subscription initOk, initFailed, identityOk, identityFailed, shortUrl, shortUrlFailed;
};
Extension extension;

// A start and a link request each wait on their own, so that one kind of
// answer never ends the other kind of request.
BranchUtils::Found waitingStart;
BranchUtils::Done waitingLink;
// A flag of its own, because waitingLink may be empty for a caller that passed no callback and so
// cannot tell whether an answer is expected.
bool linkAsked = false;
eng::TimerId identityTimer = 0;

// Null when the service has gone or another one has been installed since. Callers ask again each
// time and do not keep the result, so a replaced service is not used by mistake.
eng::Ref<eng::IDeepLinkService> service() {
    eng::Ref<eng::IDeepLinkService> s = extension.service.lock();
    return s && s == eng::Services::current().deepLink ? s : nullptr;
}

std::string reasonOf(const eng::Value& answer) {
    return answer.is_object() && answer.contains("reason") ? eng::toText(answer["reason"]) : "no reason given";
}

// Zero means no timer is pending. Resetting the id makes a second call harmless.
void cancelIdentityTimer() {
    if (identityTimer) eng::Timers::main().clear(identityTimer);
    identityTimer = 0;
}

}  // namespace

bool BranchUtils::hasExtension() { return service() != nullptr; }

bool BranchUtils::createExtension() {
    if (eng::Services::platform().isDesktopSystem()) return false;
    eng::Ref<eng::IDeepLinkService> s = eng::Services::current().deepLink;
    if (!s || !s->create()) {
        logger::info("no deep-link extension on this system");
        return false;
    }
    // Emptying the struct first drops the subscriptions to a former service, so its late answers
    // no longer reach the handlers.
    extension = {};
    extension.service = s;
    extension.initOk = s->on("initOk", [](eng::Event& e) { onInit(e.data); });
    extension.initFailed = s->on("initFailed", [](eng::Event& e) {
        logger::error("deep-link initialisation failed: " + reasonOf(e.data));
        onInitFailed();
    });
    extension.identityOk = s->on("identityOk", [] { logger::info("deep-link identity set"); });
    extension.identityFailed = s->on(
        "identityFailed", [](eng::Event& e) { logger::error("deep-link identity refused: " + reasonOf(e.data)); });
    extension.shortUrl = s->on("shortUrl", [](eng::Event& e) { onShortUrl(e.data); });
    extension.shortUrlFailed = s->on("shortUrlFailed", [](eng::Event& e) { onShortUrlFailed(e.data); });
    return true;
}

void BranchUtils::start(Found done) {
    // Stored before anything is asked for, so an answer that arrives during initSession already
    // finds its callback.
    waitingStart = std::move(done);
    if (hasExtension()) return;  // the next initialisation answer ends it
    if (!createExtension()) {
        // The slot is emptied before the callback runs, so a callback that calls start again does
        // not have its new entry wiped. The explicit nullptr is needed because a moved-from
        // std::function is left in an unspecified state.
        Found found = std::move(waitingStart);
        waitingStart = nullptr;
        if (found) found(false);
        return;
    }
    service()->initSession();
}

std::optional<eng::Value> BranchUtils::parseReferring(const std::string& text) {
    // With exceptions turned off, malformed text gives a value that is not an object, so the one
    // test below rejects both broken JSON and valid JSON such as [1].
    eng::Value outer = eng::Value::parse(text, nullptr, false);
    if (!outer.is_object()) {
        logger::error("referring data is not a JSON object: ignored");
        return std::nullopt;
    }
    // For example, {"user":"a"} is returned whole, while {"mydata":"{\"user\":\"a\"}"} gives
    // {"user":"a"}. A mydata that is itself an object is rejected, since only text is parsed.
    if (!outer.contains("mydata")) return outer;
    // Links made by the web version carry their data as text in `mydata`.
    const eng::Value& nested = outer["mydata"];
    eng::Value inner = nested.is_string() ? eng::Value::parse(nested.get<std::string>(), nullptr, false) : eng::Value();
    if (!inner.is_object()) {
        logger::error("referring data's mydata is not a JSON object: ignored");
        return std::nullopt;
    }
    return inner;
}

void BranchUtils::onInit(const eng::Value& answer) {
    // Cleared first, so an answer without usable params leaves none rather than the data of an
    // earlier one.
    referringDatas_.reset();
    const eng::Value params = answer.is_object() && answer.contains("params") ? answer["params"] : eng::Value();
    if (!params.is_string() && !params.is_null()) logger::error("deep-link referring data is not text: ignored");
    const std::string text = params.is_string() ? params.get<std::string>() : "";
    std::optional<eng::Value> parsed = text.empty() ? std::nullopt : parseReferring(text);
    // This is how an identity given before the extension existed reaches the service. It is sent
    // again with each later initialisation answer too.
    setRememberedIdentity();
    Found found = std::move(waitingStart);
    waitingStart = nullptr;
    // The text {} parses well but has no keys: it counts as not found and is not kept. Found data
    // is stored before the callback runs, so the callback can read it through referringDatas().
    const bool any = parsed && !parsed->empty();
    if (any) referringDatas_ = std::move(parsed);
    if (found) found(any);
}

void BranchUtils::onInitFailed() {
    Found found = std::move(waitingStart);
    waitingStart = nullptr;
    if (found) found(false);
}

void BranchUtils::setIdentity(const std::string& memberID) {
    if (memberID.empty()) {
        logger::info("no member id: the deep-link identity stays as it is");
        return;
    }
    eng::Ref<eng::IDeepLinkService> s = service();
    if (s) s->logout();
    // Remembered before the extension is made, because onInit reads it when the answer comes.
    identity_ = memberID;
    if (!s) {
        // Set by the initialisation answer.
        if (createExtension()) service()->initSession();
        return;
    }
    // Two members set within IDENTITY_DELAY_MS leave one timer: the first is dropped and only the
    // later id is sent.
    cancelIdentityTimer();
    identityTimer = eng::Timers::main().setTimeout(IDENTITY_DELAY_MS, [] {
        // The timer has fired, so its id is forgotten before anything could try to cancel it.
        identityTimer = 0;
        setRememberedIdentity();
    });
}

void BranchUtils::setRememberedIdentity() {
    if (!identity_) return;
    if (eng::Ref<eng::IDeepLinkService> s = service()) s->setIdentity(*identity_);
}

void BranchUtils::logout() {
    sharingURL_.reset();
    identity_.reset();
    cancelIdentityTimer();
    if (eng::Ref<eng::IDeepLinkService> s = service()) s->logout();
}

std::string BranchUtils::linkData(const std::string& username, const std::string& description) {
    eng::Value data = eng::Value::object();
    data["user"] = username;
    data["description"] = description;
    data["$og_title"] = username + "'s My Referral";
    data["$og_description"] = description;
    return data.dump();
}

void BranchUtils::generateURL(Done done, const std::string& description) {
    eng::Ref<eng::IDeepLinkService> s = service();
    if (!s) {
        logger::info("no deep-link extension: no short link");
        if (done) done(std::nullopt);
        return;
    }
    waitingLink = std::move(done);
    // Flag and callback are in place before the request goes out. The old link is dropped as well,
    // so a refusal leaves no link behind.
    linkAsked = true;
    sharingURL_.reset();
    s->getShortUrl({"version1", "trial6"}, description, "share", "level_3", linkData(User::username, description));
}

void BranchUtils::onShortUrl(const eng::Value& answer) {
    if (!linkAsked) return;  // someone else's link
    // Cleared at once: a repeated answer is then ignored, and the callback is free to ask for
    // another link.
    linkAsked = false;
    Done done = std::move(waitingLink);
    waitingLink = nullptr;
    const eng::Value url = answer.is_object() && answer.contains("url") ? answer["url"] : eng::Value();
    if (!url.is_string() || url.get<std::string>().empty()) {
        logger::error("short link answer without a link");
        if (done) done(std::string(URL_FAILED));
        return;
    }
    sharingURL_ = url.get<std::string>();
    if (done) done(std::nullopt);
}

void BranchUtils::onShortUrlFailed(const eng::Value& answer) {
    if (!linkAsked) return;
    linkAsked = false;
    Done done = std::move(waitingLink);
    waitingLink = nullptr;
    logger::error("short link refused: " + reasonOf(answer));
    if (done) done(std::string(URL_FAILED));
}

void BranchUtils::linkToProfile() {
    User::links.deepLinkIdentity = [](const std::string& memberID) { setIdentity(memberID); };
    User::links.deepLinkLogout = [] { logout(); };
}

void BranchUtils::forget() {
    extension = {};
    waitingStart = nullptr;
    waitingLink = nullptr;
    linkAsked = false;
    cancelIdentityTimer();
    referringDatas_.reset();
    sharingURL_.reset();
    identity_.reset();
}
