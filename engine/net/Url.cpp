/*
 * Encodes, decodes and splits URL text without validating whole addresses. Both encoders run
 * through encodeInto with their own set of kept marks, and joinPairs builds the key=value lists
 * from either. Decoding goes the other way through decode, which parseQuery calls after splitting,
 * so that escaped separators stay inside their values. scheme decides between absolute and
 * relative, and path relies on it.
 */
#include "engine/net/Url.h"

#include <cctype>

namespace eng {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The 0x80 bound keeps UTF-8 bytes out even if the current locale calls them letters.
bool isAlnum(unsigned char c) { return std::isalnum(c) != 0 && c < 0x80; }

template <class Keep>
void encodeInto(std::string& out, std::string_view text, Keep keep, bool spaceAsPlus) {
    // Unsigned, so that bytes above 0x7F give a table index from 0 to 15 below. The two bytes of
    // "é", C3 A9, become "%C3%A9".
    for (unsigned char c : text) {
        if (isAlnum(c) || keep(c)) {
            out += static_cast<char>(c);
        } else if (spaceAsPlus && c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

bool componentMark(unsigned char c) {
    return c == '-' || c == '_' || c == '.' || c == '!' || c == '~' || c == '*' || c == '\'' || c == '(' || c == ')';
}
bool formMark(unsigned char c) { return c == '*' || c == '-' || c == '.' || c == '_'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decode(std::string_view text, bool plusAsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Both hex digits must lie inside the text, so "100%" and "%4" come through unchanged.
        if (c == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // Appended directly, so "%2B" stays a plus sign even when a literal "+" is read as
                // a space.
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += (plusAsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

template <class Encode>
std::string joinPairs(const QueryPairs& pairs, Encode encode) {
    std::string out;
    for (const auto& [k, v] : pairs) {
        // Testing out is enough, since even a pair with empty key and value has already added "=".
        if (!out.empty()) out += '&';
        out += encode(k);
        out += '=';
        out += encode(v);
    }
    return out;
}

}  // namespace

std::string Url::encodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    encodeInto(out, text, componentMark, false);
    return out;
}

std::string Url::decodeComponent(std::string_view text) { return decode(text, false); }

// The pair "a b", "1&2" gives "a+b=1%262"; buildQuery would write the key as "a%20b".
std::string Url::formEncode(const QueryPairs& pairs) {
    return joinPairs(pairs, [](const std::string& s) {
        std::string out;
        encodeInto(out, s, formMark, true);
        return out;
    });
}

std::string Url::buildQuery(const QueryPairs& pairs) { return joinPairs(pairs, encodeComponent); }

std::string Url::withQuery(const std::string& url, const QueryPairs& pairs) {
    if (pairs.empty()) return url;
    // "/a" gets "?x=1" and "/a?b=2" gets "&x=1".
    char sep = url.find('?') == std::string::npos ? '?' : '&';
    return url + sep + buildQuery(pairs);
}

std::string Url::scheme(std::string_view url) {
    // RFC 3986: a letter, then letters, digits, "+", "-", "." up to ":".
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    for (std::size_t i = 1; i < url.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == ':') {
            std::string s(url.substr(0, i));
            for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return s;
        }
        // Any other character before the colon means a relative URL: "img/a:b" stops at the slash.
        // A drive prefix such as "C:/x" does count, as scheme "c".
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return {};
}

std::string_view Url::stripQuery(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

std::string Url::path(std::string_view url) {
    std::string_view base = stripQuery(url);
    // The query is cut off first, so a colon inside it cannot pass for a scheme.
    if (scheme(base).empty()) return std::string(base);
    auto authority = base.find("//");
    if (authority == std::string_view::npos) return std::string(base.substr(base.find(':') + 1));
    auto slash = base.find('/', authority + 2);
    return slash == std::string_view::npos ? "/" : std::string(base.substr(slash));
}

QueryPairs Url::parseQuery(std::string_view url) {
    QueryPairs out;
    auto q = url.find('?');
    if (q == std::string_view::npos) return out;
    std::string_view rest = url.substr(q + 1);
    // Without "#", find returns npos and substr keeps the whole rest.
    rest = rest.substr(0, rest.find('#'));
    while (!rest.empty()) {
        auto amp = rest.find('&');
        std::string_view part = rest.substr(0, amp);
        // Only the first "=" splits: "?a=1&&b&c=x=y" gives a with "1", b with an empty value and c
        // with "x=y", and the empty part is dropped.
        auto eq = part.find('=');
        if (!part.empty()) {
            out.emplace_back(decode(part.substr(0, eq), true),
                             eq == std::string_view::npos ? std::string() : decode(part.substr(eq + 1), true));
        }
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
    }
    return out;
}

}  // namespace eng
