/*
 * Turns text into display lines and UTF-8 into code points. layoutLines() unifies the line breaks,
 * splits at them and passes each paragraph to the word wrapper, which tries growing candidates
 * against the caller's measuring function. Widths come from that callback alone, so the code holds
 * no font knowledge.
 */
#include "engine/text/TextLayout.h"

namespace eng {

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n;
        char32_t cp;
        // The lead byte gives the number of continuation bytes and the top bits: for "é" (C3 A9) n
        // is 1 and cp starts at 3, then (3 << 6) | 0x29 gives 0xE9.
        if (c < 0x80) n = 0, cp = c;
        else if ((c >> 5) == 6) n = 1, cp = c & 0x1F;
        else if ((c >> 4) == 14) n = 2, cp = c & 0x0F;
        else if ((c >> 3) == 30) n = 3, cp = c & 0x07;
        else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= n && ok; ++k) {
            ok = i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
            if (ok) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A broken sequence uses up one byte, so a valid character behind it survives: C3 41 gives
        // U+FFFD and "A".
        i += ok ? n + 1 : 1;
    }
    return out;
}

namespace {
// Byte lengths of each UTF-8 character of s.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

void wrapParagraph(const std::string& para, double maxWidth, const MeasureFn& measure, std::vector<std::string>& out) {
    std::string line;
    std::size_t i = 0;
    // The `<=` lets an empty paragraph make one pass and come out as one empty line.
    while (i <= para.size()) {
        std::size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        std::string word = para.substr(i, sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // With one unit per letter and a width of 5, "ab cd efg" gives "ab cd" and "efg"; the
        // space at the break is dropped.
        if (measure(candidate) <= maxWidth || (line.empty() && word.empty())) {
            line = candidate;
        } else {
            if (!line.empty()) out.push_back(line);
            line.clear();
            if (measure(word) > maxWidth) {  // too long for any line: break it by letters
                for (auto& ch : characters(word)) {
                    // Each line takes at least one letter even if that is too wide, so the split
                    // moves on. The remainder stays in `line`, where the next word may join it.
                    if (!line.empty() && measure(line + ch) > maxWidth) {
                        out.push_back(line);
                        line.clear();
                    }
                    line += ch;
                }
            } else {
                line = word;
            }
        }
        i = sp + 1;
    }
    out.push_back(line);
}
}  // namespace

std::vector<std::string> layoutLines(const std::string& text, bool wordWrap, double maxWidth, const MeasureFn& measure) {
    std::string t;
    t.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) t.push_back(text[i] == '\r' ? '\n' : text[i]);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty text gives one empty line, and a final "\n" adds an empty line after it.
    for (;;) {
        std::size_t nl = t.find('\n', start);
        std::string para = t.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (wordWrap && maxWidth > 0) wrapParagraph(para, maxWidth, measure, lines);
        else lines.push_back(para);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace eng
