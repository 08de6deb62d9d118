#pragma once
// Short referral links from the deep-link service, for the texts the player
// shares: one request at a time (a new one replaces the completion of one
// still waiting), the last link made kept until the next request or the
// member's log-out.
#include <functional>
#include <optional>
#include <string>

class ShortLink {
public:
    ShortLink() = delete;

    // No argument when done (with a link, or with none where the service is
    // missing); FAILED when the service refused.
    using Done = std::function<void(const std::optional<std::string>& error)>;
    static constexpr const char* FAILED = "Sharing URL creation failed";

    // Forgets the kept link and asks for one whose data names the player and
    // carries the description. Without the service, done runs at once.
    static void generate(const std::string& description, Done done);
    static std::optional<std::string> url() { return url_; }
    // Forgets the link and any request still waiting.
    static void forget();

    // The JSON text written into the link.
    static std::string linkData(const std::string& username, const std::string& description);

private:
    static void finish(const std::optional<std::string>& error);
    static inline std::optional<std::string> url_;
};
