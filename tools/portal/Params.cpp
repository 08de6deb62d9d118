/*
 * Turns the encoded text of a query string or form into decoded key and value pairs, and checks
 * text for valid UTF-8. Parsing cuts the text at "&", then at the first "=", and decodes last, so
 * an escaped "%26" or "%3D" stays inside its key or value. Malformed escapes are reported by
 * parsing, while the UTF-8 check is a separate call the user has to make.
 */
#include "Params.h"

namespace portal {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> urlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Two digits must follow the "%": in "%4" the sum 0 + 2 reaches the size 2, so the
            // escape is refused before reading past the end.
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra;
        unsigned min;
        unsigned code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            // The smallest code that needs this length; a lower result is an overlong form. For E2
            // 82 AC the code grows from 0x2 to 0x82 to 0x20AC, which is above 0x800.
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            code = (code << 6) | (cc & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not text.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

bool Params::parse(std::string_view encoded) {
    bool ok = true;
    while (!encoded.empty()) {
        size_t amp = encoded.find('&');
        std::string_view pair = encoded.substr(0, amp);
        encoded = amp == std::string_view::npos ? std::string_view() : encoded.substr(amp + 1);
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        auto key = urlDecode(pair.substr(0, eq));
        auto value = urlDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        // A bad pair is dropped, yet the good pairs around it are still stored, so false does not
        // mean the object is empty.
        if (!key || !value) {
            ok = false;
            continue;
        }
        values_.emplace(std::move(*key), std::move(*value));
    }
    return ok;
}

std::optional<std::string> Params::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool Params::allUtf8() const {
    for (const auto& [k, v] : values_)
        if (!isValidUtf8(k) || !isValidUtf8(v)) return false;
    return true;
}

}  // namespace portal
