/*
 * Finds secret values in text and in nested values and replaces them with the mask. One scanner,
 * forEachSecretValue, serves both the yes or no question and the masking, so the two agree on what
 * counts as a secret in text. Nested values are walked by hasSecretAt and maskedAt, which must
 * keep the same order of checks and the same depth limit.
 */
#include "logger/LogSecrets.h"

#include <cctype>
#include <string_view>

#include "logger/TraceUtils.h"

namespace {
constexpr int kMaxDepth = 64;  // deeper members are masked whole rather than walked

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isQuote(char c) { return c == '"' || c == '\''; }
bool endsBareValue(char c) {
    return std::isspace(static_cast<unsigned char>(c)) ||
        std::string_view("&,;}])\"'").find(c) != std::string_view::npos;
}

void skipSpaces(const std::string& t, std::size_t& i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
}

// After a secret key at `i`: the span of its value, if the key is followed by '=' or ':'.
bool valueSpan(const std::string& t, std::size_t i, std::size_t& begin, std::size_t& end) {
    if (i < t.size() && isQuote(t[i])) ++i;  // the key's closing quote in JSON text
    skipSpaces(t, i);
    // Without a separator the word is ordinary text, as in "the password was wrong".
    if (i >= t.size() || (t[i] != '=' && t[i] != ':')) return false;
    ++i;
    skipSpaces(t, i);
    if (i < t.size() && isQuote(t[i])) {
        char q = t[i++];
        // A backslash takes the next character with it, so an escaped quote does not end the
        // value. If the closing quote is missing, the value runs to the end of the text.
        begin = i;
        while (i < t.size() && t[i] != q) i += (t[i] == '\\' && i + 1 < t.size()) ? 2 : 1;
        end = std::min(i, t.size());
    } else {
        begin = i;
        while (i < t.size() && !endsBareValue(t[i])) ++i;
        end = i;
    }
    // An empty value, as in "sid=&x=1", leaves nothing to mask.
    return end > begin;
}

// Walks the text's secret values; fn(begin, end) for each.
template <class Fn>
void forEachSecretValue(const std::string& t, Fn&& fn) {
    std::size_t i = 0;
    while (i < t.size()) {
        if (!isWordChar(t[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < t.size() && isWordChar(t[i])) ++i;
        std::size_t begin = 0, end = 0;
        // The cheap test first: most words are not followed by '=' or ':'.
        if (valueSpan(t, i, begin, end) && TraceUtils::isSecretKey(std::string_view(t).substr(start, i - start))) {
            if (!fn(begin, end)) return;
            // Continues after the value, so words inside a secret are not read as keys.
            i = end;
        }
    }
}

bool textHasSecret(const std::string& t) {
    bool found = false;
    // The callback returns false, which stops the scan at the first hit.
    forEachSecretValue(t, [&](std::size_t, std::size_t) { return !(found = true); });
    return found;
}

bool hasSecretAt(const eng::Value& v, int depth) {
    if (v.is_string()) return textHasSecret(v.get_ref<const std::string&>());
    if (!v.is_structured()) return false;
    // Must answer true here because maskedAt replaces any container at this depth.
    if (depth >= kMaxDepth) return true;
    if (v.is_object()) {
        for (const auto& [key, member] : v.items())
            if (TraceUtils::isSecretKey(key) || textHasSecret(key) || hasSecretAt(member, depth + 1)) return true;
        return false;
    }
    for (const auto& item : v)
        if (hasSecretAt(item, depth + 1)) return true;
    return false;
}

eng::Value maskedAt(const eng::Value& v, int depth) {
    if (v.is_string()) return LogSecrets::maskText(v.get_ref<const std::string&>());
    if (!v.is_structured()) return v;
    if (depth >= kMaxDepth) return TraceUtils::MASK;
    if (v.is_object()) {
        eng::Value out = eng::Value::object();
        // A secret key hides its whole member, whatever its type. Other keys are masked as text
        // too, since a key can itself hold a pair.
        for (const auto& [key, member] : v.items())
            out[LogSecrets::maskText(key)] =
                TraceUtils::isSecretKey(key) ? eng::Value(TraceUtils::MASK) : maskedAt(member, depth + 1);
        return out;
    }
    eng::Value out = eng::Value::array();
    for (const auto& item : v) out.push_back(maskedAt(item, depth + 1));
    return out;
}
}  // namespace

bool LogSecrets::hasSecret(const eng::Value& v) { return hasSecretAt(v, 0); }

eng::Value LogSecrets::masked(const eng::Value& v) { return maskedAt(v, 0); }

std::string LogSecrets::maskText(const std::string& text) {
    std::string out;
    std::size_t copied = 0;
    // Copies the text between secrets and puts the mask in place of each value. In "user=7;pwd=k9
    // ok" the value spans 11 to 13, so "user=7;pwd=" is copied, the mask added, and the tail " ok"
    // follows after the loop.
    forEachSecretValue(text, [&](std::size_t begin, std::size_t end) {
        out.append(text, copied, begin - copied);
        out += TraceUtils::MASK;
        copied = end;
        return true;
    });
    if (copied == 0 && out.empty()) return text;
    out.append(text, copied, std::string::npos);
    return out;
}
