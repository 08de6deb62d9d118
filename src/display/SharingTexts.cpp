/*
 * Chooses the wording of a share from two things: the screen key, reduced at construction to
 * threeStars_, and the optional comment. A comment replaces the stock text whole, so handle and
 * link appear only without one. The title ignores the comment and puts the player's name in
 * capitals, for which the helpers decode UTF-8, map each code point and encode it again.
 */
#include "display/SharingTexts.h"

#include "logger/Log.h"

namespace {

// The capital of one code point, for the scripts players' names are written
// in (Latin, Greek, Cyrillic); anything else stays as it is.
char32_t capital(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    // Capitals and small letters alternate here, but which of the two is even changes along the
    // block: 0x101 becomes 0x100, while 0x13A becomes 0x139. Dotless i (0x131) is taken first, as
    // the pair rule would make it 0x130.
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return U'I';
        const bool pairsFromEven = c < 0x138 || (c >= 0x14A && c <= 0x177);
        const bool pairsFromOdd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (pairsFromEven && c % 2 == 1) return c - 1;
        if (pairsFromOdd && c % 2 == 0) return c - 1;
        return c;
    }
    // Final sigma (0x3C2) shares its capital with 0x3C3; subtracting 32 would give 0x3A2, which is
    // no letter.
    if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Every letter in capitals. Bytes that are not well-formed UTF-8 are kept as
// they are: a name from the portal is shown, never dropped.
std::string upper(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length, with 0 for a byte that cannot start a sequence. For 0xC3
        // 0xA9 the length is 2 and c goes from 3 to 0xE9; its capital 0xC9 is written as 0xC3
        // 0x89.
        const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        bool wellFormed = len > 0 && i + len <= s.size();
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; wellFormed && k < len; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            wellFormed = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        if (!wellFormed) {
            // Only one byte is passed over, so reading resumes at the very next one: after a stray
            // 0xC3, an "a" still becomes "A".
            out += s[i++];
            continue;
        }
        appendUtf8(out, capital(c));
        i += len;
    }
    return out;
}

}  // namespace

// Counts code points by leaving out continuation bytes (10xxxxxx): "é!" is three bytes and gives
// 2.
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
    // Returns before the link is added, so a typed comment goes out exactly as written.
    if (comment) return *comment;
    return postText(comment) + " " + referralLink;
}
