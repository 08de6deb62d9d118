/*
 * Answers deep-link requests from scripted settings and records the identities, link requests and
 * logouts it receives. Two session flags decide whether a return to the foreground repeats the
 * init.
 */
#include "engine/services/DeepLinkService.h"

namespace eng {

void FakeDeepLinkService::initSession() {
    // A failure leaves both flags as they were: after an earlier success the next foreground()
    // tries again, after none it does nothing.
    if (initFails_) {
        notify("initFailed", {{"reason", "scripted failure"}});
        return;
    }
    initialised_ = open_ = true;
    notify("initOk", {{"params", referring_}});
}

void FakeDeepLinkService::setIdentity(const std::string& id) {
    identities.push_back(id);
    if (identityFails_) notify("identityFailed", {{"reason", "scripted failure"}});
    else notify("identityOk");
}

void FakeDeepLinkService::getShortUrl(const std::vector<std::string>& tags, const std::string& channel,
                                      const std::string& feature, const std::string& stage,
                                      const std::string& jsonData) {
    shortUrlCalls.push_back({tags, channel, feature, stage, jsonData});
    if (shortUrl_.empty()) notify("shortUrlFailed", {{"reason", "scripted failure"}});
    else notify("shortUrl", {{"url", shortUrl_}});
}

void FakeDeepLinkService::logout() {
    ++logouts;
    initialised_ = open_ = false;
}

void FakeDeepLinkService::background() { open_ = false; }

void FakeDeepLinkService::foreground() {
    if (initialised_ && !open_) initSession();
}

}  // namespace eng
