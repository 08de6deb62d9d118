#pragma once
// What the sharing dialog writes, by screen key: "home" (the main menu) or
// "3stars" (the result box). A comment the player typed replaces the
// default texts entirely and carries no link.
#include <optional>
#include <string>

class SharingTexts {
public:
    static constexpr const char* HOME = "home";
    static constexpr const char* THREE_STARS = "3stars";
    static constexpr const char* PROMPT = "Write something about this...";

    // An unknown key is read as "home" (with a log line).
    explicit SharingTexts(const std::string& screenKey);

    // The comment field's text as a comment: none for an empty field or the prompt.
    static std::optional<std::string> commentOf(const std::string& fieldText);

    std::string title(const std::string& firstname) const;
    std::string tweetText(const std::optional<std::string>& comment, const std::string& handle,
                          const std::string& referralLink) const;
    std::string postText(const std::optional<std::string>& comment) const;
    std::string postTextWithLink(const std::optional<std::string>& comment, const std::string& referralLink) const;

    bool threeStars() const { return threeStars_; }

private:
    bool threeStars_ = false;
};

// Characters (code points) of UTF-8 text.
std::size_t characterCount(const std::string& utf8);
