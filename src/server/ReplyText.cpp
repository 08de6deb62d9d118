#include "server/ReplyText.h"

namespace {

// Bracket depth outside strings; stops counting once past the limit.
bool tooDeep(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') --depth;
    }
    return false;
}

void mask(std::string& text, const std::string& secret) {
    // Short values ("0", "1") are ordinary words of any page; masking them
    // would only garble the line.
    if (secret.size() < 3) return;
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
        text.replace(at, secret.size(), "***");
}

}  // namespace

std::optional<eng::Value> ReplyText::parse(const std::string& text) {
    if (tooDeep(text, MAX_DEPTH)) return std::nullopt;
    eng::Value v = eng::Value::parse(text, nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    return v;
}

std::string ReplyText::forLog(const std::string& text, const eng::HttpRequest& request) {
    std::string out = text;
    // The address first: an echoed URL then shows neither host nor query.
    const std::string url(eng::Url::stripQuery(request.url));
    const std::string path = eng::Url::path(url);
    mask(out, url.substr(0, url.size() - path.size()));
    for (const auto& pairs : {request.query, request.form})
        for (const auto& [key, value] : pairs) {
            mask(out, value);
            mask(out, eng::Url::encodeComponent(value));
        }
    if (out.size() > LOG_LIMIT) out = out.substr(0, LOG_LIMIT) + "...";
    return out;
}
