#pragma once
// The outside web pages that stand in where a phone's own sharing is missing
// (the tweet intent, the social network's feed dialog), the game's page in
// the Android store, and the two links that shared texts carry: the player's
// referral page on the games portal and the deep-link short link.
#include <optional>
#include <string>

// Where each outside page lives: compiled-in defaults, replaceable as a whole.
struct LinkSettings {
    std::string storePage = "https://play.google.com/store/apps/details";
    std::string androidPackage = "com.brenholt.Nimbrax";
    std::string tweetIntent = "https://twitter.com/intent/tweet";
    std::string feedDialog = "https://www.facebook.com/dialog/feed";
    std::string iconUrl = "https://portal.brenholt.com/games/nimbrax/icon-144.png";
    std::string portalHome = "https://portal.brenholt.com/";
    // Each member has a page at http://<user name>.<gamesDomain>/.
    std::string gamesDomain = "games.brenholt.com";
    std::string twitterHandle = "@NimbraxGame";
};

class Links {
public:
    Links() = delete;

    using Settings = LinkSettings;
    static const Settings& settings() { return settings_; }
    static void setSettings(Settings s) { settings_ = std::move(s); }

    // On Android, the game's store page; elsewhere nothing.
    static void storeRedirection();
    // The tweet intent with the message, in the browser.
    static void twitter(const std::string& message);
    // The feed dialog with the message and the referral link, in a new window.
    static void facebook(const std::string& message);

    // The player's referral page (with the referral query once the portal
    // allows it), or the games portal's own page for a guest.
    static std::string qvrSharingLink();
    // The deep-link short link made for the player, if any.
    static std::optional<std::string> branchSharingLink();

    // Kept for the profile reset to clear; nothing reads it.
    static inline std::string branchLink;
    // What the profile reset forgets here (the short link goes with the
    // deep-link service's log-out).
    static void clearShareLinks();
    // Connects the profile's reset to clearShareLinks.
    static void linkToProfile();

private:
    static inline Settings settings_;
};
