#pragma once
// The game's side of the deep-link attribution service: the referring data a
// shared link hands the app when it starts, the member's identity on the
// service, and short referral links.
//
// The service's extension is made at most once, by the first start or
// setIdentity, and only on a phone that has it. Once initialised it answers
// its initialisation again each time the app returns to the foreground,
// which replaces the kept referring data.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Value.h"

class BranchUtils {
public:
    BranchUtils() = delete;

    using Found = std::function<void(bool found)>;
    // No argument when done; the text to show when the link was refused.
    using Done = std::function<void(const std::optional<std::string>& error)>;

    static constexpr const char* URL_FAILED = "Sharing URL creation failed";
    static constexpr double IDENTITY_DELAY_MS = 2000;

    // Found is true once the next initialisation answer brings referring data
    // with at least one key. On a desktop system, or where the extension
    // cannot be made, it is false at once.
    static void start(Found done);
    // The referring parameters of the last initialisation, or none.
    static const std::optional<eng::Value>& referringDatas() { return referringDatas_; }

    // Ties the service's session to a member; an empty id is ignored.
    static void setIdentity(const std::string& memberID);
    // Forgets the link and the identity and logs the extension out.
    static void logout();

    // Asks for a short link carrying the member's name and the description.
    // Without an extension, done runs at once and no link is made.
    static void generateURL(Done done, const std::string& description);
    static const std::optional<std::string>& sharingURL() { return sharingURL_; }
    // The JSON text a short link carries.
    static std::string linkData(const std::string& username, const std::string& description);

    // Connects the profile's load and log-out to the identity and log-out here.
    static void linkToProfile();
    // The referring parameters an initialisation answer's text holds: an
    // object, or the object whose JSON text its `mydata` holds; none for
    // anything else.
    static std::optional<eng::Value> parseReferring(const std::string& text);
    // Back to a process that never used the service (tests).
    static void forget();

private:
    static bool hasExtension();
    static bool createExtension();
    static void onInit(const eng::Value& answer);
    static void onInitFailed();
    static void onShortUrl(const eng::Value& answer);
    static void onShortUrlFailed(const eng::Value& answer);
    static void setRememberedIdentity();

    static inline std::optional<eng::Value> referringDatas_;
    static inline std::optional<std::string> sharingURL_;
    static inline std::optional<std::string> identity_;
};
