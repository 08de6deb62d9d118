/*
 * Checks that a native sharing route exists, opens it, and turns the service's result events back
 * into the caller's callback. init() has to run first: each operation passes through ready(),
 * which refuses before that and binds again when the platform's service has been replaced. The
 * tweet and mail requests share one slot, waiting_ with pending_; the handlers empty it when a
 * result of the matching kind arrives. Facebook and SMS requests leave that slot alone.
 */
#include "utils/Sharer.h"

#include <vector>

#include "engine/services/Services.h"
#include "logger/Log.h"

namespace {

eng::Ref<eng::IShareService> currentService() {
    eng::Services::share();  // installs the defaults on first use
    return eng::Services::current().share;
}

// An empty bitmap counts as no picture, so the service sees either null or a bitmap with content.
const eng::Bitmap* pictureOf(const eng::Bitmap* image) { return image && !image->isEmpty() ? image : nullptr; }

// A missing or non-text result becomes "", which the tweet handler answers with FAIL and the mail
// handler treats as not sent.
std::string resultOf(const eng::Event& e) {
    if (e.data.is_object() && e.data.contains("result") && e.data["result"].is_string())
        return e.data["result"].get<std::string>();
    return {};
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> addresses(const std::string& recipients) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The bound includes size() because a trailing separator leaves start exactly there, where
    // substr still gives "". For "a; b,," the pieces are "a", " b", "" and "": trimming and the
    // empty check leave "a" and "b".
    while (start <= recipients.size()) {
        const std::size_t end = recipients.find_first_of(",;", start);
        const std::string one =
            trimmed(recipients.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!one.empty()) out.push_back(one);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace

Sharer::Sharer(Token) {
    if (!currentService()->isSupported()) logger::info("no native sharing on this system", this);
}

Sharer& Sharer::getInstance() {
    static Sharer instance{Token{}};
    return instance;
}

void Sharer::init(const std::string& facebookID) {
    auto service = currentService();
    if (!service->isSupported()) {
        logger::info("init: no native sharing on this system", this);
        initialised_ = false;
        service_ = nullptr;
        tweetSub_.reset();
        mailSub_.reset();
        return;
    }
    initialised_ = true;
    // Stored before bind(), which reads it now and again whenever ready() follows a service
    // switch.
    facebookID_ = facebookID;
    bind(std::move(service));
}

// Assigning the two subscriptions replaces those made on the previous service. A request still
// waiting is dropped without running its callback, since its answer would have come from the
// service just left.
void Sharer::bind(eng::Ref<eng::IShareService> service) {
    service_ = std::move(service);
    if (facebookID_ == NO_FACEBOOK_ID) logger::info("no Facebook application id: Facebook is not set up", this);
    else service_->setup(facebookID_);
    tweetSub_ = service_->on("tweetResult", [this](eng::Event& e) { onTweetResult(e); });
    mailSub_ = service_->on("mailResult", [this](eng::Event& e) { onMailResult(e); });
    waiting_ = Waiting::Nothing;
    pending_ = nullptr;
}

eng::IShareService* Sharer::ready(const char* operation) {
    if (!initialised_) {
        logger::info(std::string(operation) + ": sharing is not initialised", this);
        return nullptr;
    }
    // The platform's services were swapped since init (a platform switch): follow them.
    if (auto current = currentService(); current != service_) bind(std::move(current));
    // Asked after the possible rebind, because the service just taken up may have no sharing
    // although the one seen by init() had.
    if (!service_->isSupported()) {
        logger::info(std::string(operation) + ": no native sharing on this system", this);
        return nullptr;
    }
    return service_.get();
}

bool Sharer::postOnFacebook(const std::string& title, const std::string& message, const eng::Bitmap* image,
                            const std::string& link, const std::string& pictureUrl, ResultCallback callback) {
    (void)callback;  // the post's outcome is only logged
    auto* service = ready("postOnFacebook");
    if (!service) return false;
    if (!service->shareDialogAvailable()) {
        logger::info("postOnFacebook: the share dialog is not available", this);
        return false;
    }
    // The two routes take different data: the composer gets the bitmap and no title, the dialog
    // gets the title and the picture's URL instead of the bitmap.
    if (service->socialComposerAvailable()) service->openSocialComposer(message, pictureOf(image), link);
    else service->openShareDialog(title, "", message, link, pictureUrl);
    return true;
}

bool Sharer::postTwitterPic(const std::string& message, const eng::Bitmap& image, ResultCallback callback) {
    auto* service = ready("postTwitterPic");
    if (!service) return false;
    if (!service->tweetSheetAvailable()) {
        logger::info("postTwitterPic: the tweet sheet is not available", this);
        return false;
    }
    // The slot is filled before the sheet opens, so a result raised during openTweetSheet already
    // finds its callback. An earlier request still waiting loses its callback here.
    waiting_ = Waiting::Tweet;
    pending_ = std::move(callback);
    service->openTweetSheet(message, pictureOf(&image));
    return true;
}

void Sharer::sendImageEmail(const std::string& subject, const std::string& recipients, const std::string& body,
                            const eng::Bitmap& image, const std::string& fileName, MailCallback callback) {
    auto* service = ready("sendImageEmail");
    if (!service) return;
    if (!service->mailAvailable()) {
        logger::info("sendImageEmail: e-mail is not set up on this device", this);
        return;
    }
    waiting_ = Waiting::Mail;
    // Wraps the argument-less mail callback so that it fits the slot shared with tweets; the text
    // it receives is ignored.
    pending_ = [callback = std::move(callback)](const std::string&) {
        if (callback) callback();
    };
    service->openMail(subject, addresses(recipients), body, false, pictureOf(&image), fileName);
}

void Sharer::sendSms(const std::string& message, const std::string& link, const eng::Bitmap* image) {
    auto* service = ready("sendSms");
    if (!service) return;
    if (!service->smsAvailable()) {
        logger::info("sendSms: no SMS composer on this device", this);
        return;
    }
    if (eng::Services::platform().isAndroid()) image = nullptr;
    // The composer takes one text: a link given apart follows the message.
    service->openSms(link.empty() ? message : message + " " + link, pictureOf(image));
}

void Sharer::onTweetResult(const eng::Event& e) {
    const std::string result = resultOf(e);
    logger::info("tweet sheet: " + (result.empty() ? std::string("no result") : result), this);
    if (waiting_ != Waiting::Tweet) return;
    // Anything but the two known words is a failure: "finished" gives SUCCESS, "cancelled" gives
    // CANCEL, and "" or another text gives FAIL.
    const char* answer = result == "finished" ? SUCCESS : result == "cancelled" ? CANCEL : FAIL;
    // The slot is emptied before the callback runs, so a callback that opens another sheet keeps
    // the request it has just stored. The explicit null is needed because a moved-from
    // std::function has no guaranteed state.
    ResultCallback callback = std::move(pending_);
    pending_ = nullptr;
    waiting_ = Waiting::Nothing;
    if (callback) callback(answer);
}

void Sharer::onMailResult(const eng::Event& e) {
    const std::string result = resultOf(e);
    logger::info("mail composer: " + (result.empty() ? std::string("no result") : result), this);
    if (waiting_ != Waiting::Mail) return;
    // The composer has closed whatever the outcome; only a sent mail calls back.
    ResultCallback callback = std::move(pending_);
    pending_ = nullptr;
    waiting_ = Waiting::Nothing;
    if (result == "sent" && callback) callback("");
}
