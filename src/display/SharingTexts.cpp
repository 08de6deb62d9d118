/*
 * Chooses the wording of shared messages from one flag, fixed at construction, and the optional
 * comment. The text methods hold no other state: each returns a comment unchanged and otherwise
 * composes a default for the screen.
 */
#include "display/SharingTexts.h"

#include "logger/Log.h"

namespace {

// Only ASCII letters change: the bytes of other characters stay whole.
std::string upper(std::string s) {
    // "zoé" becomes "ZOé": both bytes of the accented letter lie outside a to z.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

// Skips UTF-8 continuation bytes, which have the form 10xxxxxx. "né" is three bytes, 6E C3 A9, and
// counts as 2.
std::size_t characterCount(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

SharingTexts::SharingTexts(const std::string& screenKey) : threeStars_(screenKey == THREE_STARS) {
    if (screenKey != HOME && screenKey != THREE_STARS)
        logger::error("unknown sharing screen key \"" + screenKey + "\": the home texts apply");
}

std::optional<std::string> SharingTexts::commentOf(const std::string& fieldText) {
    // Typing exactly the prompt's words therefore also counts as no comment.
    if (fieldText.empty() || fieldText == PROMPT) return std::nullopt;
    return fieldText;
}

std::string SharingTexts::title(const std::string& firstname) const {
    return upper(firstname) + (threeStars_ ? " JUST WON 3 STARS!" : " IS PLAYING NIMBRAX!");
}

std::string SharingTexts::tweetText(const std::optional<std::string>& comment, const std::string& handle,
                                    const std::string& referralLink) const {
    if (comment) return *comment;
    if (threeStars_) return "Awesome! I just won 3 stars and 30 gems on " + handle + ". #nimbrax " + referralLink;
    return "So #excited and #happy! Just playing " + handle + " right now ! #playandwin #nimbrax " + referralLink;
}

std::string SharingTexts::postText(const std::optional<std::string>& comment) const {
    if (comment) return *comment;
    return threeStars_ ? "I won 3 stars and 30 gems on Nimbrax." : "I'm Just playing Nimbrax right now!";
}

std::string SharingTexts::postTextWithLink(const std::optional<std::string>& comment,
                                           const std::string& referralLink) const {
    if (comment) return *comment;
    // No comment is left at this point, so postText() yields the screen's default sentence.
    return postText(comment) + " " + referralLink;
}
