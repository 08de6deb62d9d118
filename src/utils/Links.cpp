/*
 * Turns the shared settings_ and the player's state in User into web addresses and hands them to
 * the browser. Each opener gives its parameters as pairs to Url::withQuery instead of joining them
 * by hand. The feed dialog also carries qvrSharingLink(), worked out anew at each call, so it
 * follows whoever is signed in at that moment.
 */
#include "utils/Links.h"

#include "Config.h"
#include "User.h"
#include "engine/net/Browser.h"
#include "engine/net/Url.h"
#include "engine/services/Services.h"
#include "logger/Log.h"
#include "utils/BranchUtils.h"

void Links::storeRedirection() {
    if (!eng::Services::platform().isAndroid()) return;
    eng::Browser::open(eng::Url::withQuery(settings_.storePage, {{"id", settings_.androidPackage}}));
}

void Links::twitter(const std::string& message) {
    eng::Browser::open(eng::Url::withQuery(settings_.tweetIntent, {{"button_hashtag", "nimbrax"}, {"text", message}}));
}

void Links::facebook(const std::string& message) {
    const eng::QueryPairs query = {
        {"app_id", Config::FACEBOOK_ID},
        {"link", qvrSharingLink()},
        {"picture", settings_.iconUrl},
        {"name", "Nimbrax"},
        {"description", message},
        {"message", message},
        {"redirect_uri", settings_.portalHome},
    };
    eng::Browser::open(eng::Url::withQuery(settings_.feedDialog, query), true);
}

std::string Links::qvrSharingLink() {
    if (User::username.empty()) return "http://" + settings_.gamesDomain + "/";
    // The name comes from the portal: encoded, so that no "/", "?", "#" or "@"
    // in it can move the link off the member's page.
    std::string link = "http://" + eng::Url::encodeComponent(User::username) + "." + settings_.gamesDomain;
    // Only this branch adds a slash after the domain; with enableQVR off the member's link ends at
    // gamesDomain.
    if (User::enableQVR) link += "/?swnmx";
    return link;
}

std::optional<std::string> Links::branchSharingLink() { return BranchUtils::sharingURL(); }

void Links::clearShareLinks() { branchLink.clear(); }

void Links::linkToProfile() {
    // Captures nothing: the hook touches static state only, so no object has to outlive it.
    User::links.clearShareLink = [] { clearShareLinks(); };
}
