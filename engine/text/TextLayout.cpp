#include "engine/text/TextLayout.h"

#include <algorithm>

namespace eng {

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    decodeUtf8Into(s, out);
    return out;
}

void decodeUtf8Into(std::string_view s, std::u32string& out) {
    out.clear();
    forEachCodePoint(s, [&out](char32_t c) { out.push_back(c); });
}

namespace {

// Where the UTF-8 character after byte `at` starts.
std::size_t nextChar(const std::string& s, std::size_t at) {
    ++at;
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
    return at;
}

// Longer words are never measured whole before they are known to fit a line.
constexpr std::size_t SHORT_WORD_BYTES = 64;
constexpr std::size_t MAX_LINE_BYTES = 4096;

// An unwrapped line longer than any screen is cut, at a character's start:
// measuring or drawing a megabyte of one line helps nobody.
std::string_view cutLine(std::string_view line) {
    if (line.size() <= MAX_LINE_BYTES) return line;
    std::size_t end = MAX_LINE_BYTES;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    return line.substr(0, end);
}

// Collects lines until one more than `maxLines` is made, into the strings
// already there first.
struct LineSink {
    std::vector<std::string>& out;
    std::size_t maxLines;
    std::size_t made = 0;
    bool full() const { return made > maxLines; }
    void push(std::string_view line) {
        if (full()) return;
        if (made == out.size()) out.emplace_back();
        // Room for a longer line up front: a counter's line that grows by a
        // digit should not go back to the heap.
        std::string& kept = out[made];
        if (kept.capacity() < line.size()) kept.reserve(std::max<std::size_t>(64, 2 * line.size()));
        kept.assign(line);
        ++made;
    }
    void end() { out.resize(made); }
};

// The end (a byte offset) of the longest run of whole characters of
// word[from..) that fits in maxWidth, at least one character: doubling
// the run until it overflows, then halving the gap. Each probe measures at
// most twice a line's worth of text.
std::size_t fittingEnd(const std::string& word, std::size_t from, double maxWidth, const MeasureFn& measure) {
    std::vector<std::size_t> ends{nextChar(word, from)};  // ends of 1, 2, 3... characters, made as needed
    auto endOf = [&](std::size_t count) {
        while (ends.size() < count && ends.back() < word.size()) ends.push_back(nextChar(word, ends.back()));
        return ends[std::min(count, ends.size()) - 1];
    };
    auto fits = [&](std::size_t count) { return measure(word.substr(from, endOf(count) - from)) <= maxWidth; };
    std::size_t good = 1, bad = 0;  // bad = 0: no overflow seen yet
    for (std::size_t probe = 2; bad == 0; probe *= 2) {
        if (endOf(probe) == endOf(good)) return endOf(good);  // the rest of the word fits
        if (fits(probe)) good = probe;
        else bad = probe;
    }
    while (bad - good > 1) {
        const std::size_t mid = good + (bad - good) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return endOf(good);
}

void wrapParagraph(const std::string& para, double maxWidth, const MeasureFn& measure, LineSink& sink) {
    // A short text that fits a line (and keeps its leading spaces, which
    // the word walk drops) is that line: measured once, without copies.
    if (para.size() <= SHORT_WORD_BYTES && (para.empty() || para[0] != ' ') && measure(para) <= maxWidth)
        return sink.push(para);
    std::string line;
    std::size_t i = 0;
    while (i <= para.size() && !sink.full()) {
        std::size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        std::string word = para.substr(i, sp - i);
        // A long word is first tried alone, by prefixes, so that a word too
        // long for any line is never measured whole.
        const bool tooLong = word.size() > SHORT_WORD_BYTES && fittingEnd(word, 0, maxWidth, measure) < word.size();
        std::string candidate = line.empty() ? word : line + " " + word;
        if ((line.empty() && word.empty()) || (!tooLong && measure(candidate) <= maxWidth)) {
            line = std::move(candidate);
        } else if (!line.empty() && !tooLong && measure(word) <= maxWidth) {
            sink.push(std::move(line));
            line = std::move(word);
        } else {
            if (!line.empty()) sink.push(std::move(line));
            line.clear();
            // Too long for any line: cut it by letters, one line at a time.
            std::size_t at = 0;
            while (!sink.full()) {
                const std::size_t end = fittingEnd(word, at, maxWidth, measure);
                if (end >= word.size()) {
                    line = word.substr(at);
                    break;
                }
                sink.push(word.substr(at, end - at));
                at = end;
            }
        }
        i = sp + 1;
    }
    sink.push(std::move(line));
}
}  // namespace

std::vector<std::string> layoutLines(const std::string& text, bool wordWrap, double maxWidth, const MeasureFn& measure,
                                     std::size_t maxLines) {
    std::vector<std::string> lines;
    layoutLinesInto(lines, text, wordWrap, maxWidth, measure, maxLines);
    return lines;
}

void layoutLinesInto(std::vector<std::string>& lines, const std::string& text, bool wordWrap, double maxWidth,
                     const MeasureFn& measure, std::size_t maxLines) {
    // "\r\n" and a lone "\r" break as "\n"; most texts have neither and are read as they are.
    std::string normalised;
    const bool returns = text.find('\r') != std::string::npos;
    if (returns) {
        normalised.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                normalised.push_back(text[i] == '\r' ? '\n' : text[i]);
    }
    const std::string_view t = returns ? std::string_view(normalised) : std::string_view(text);
    LineSink sink{lines, maxLines};
    const bool wraps = wordWrap && maxWidth > 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = t.find('\n', start);
        const std::string_view para =
            t.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!wraps) {
            sink.push(cutLine(para));
        } else if (nl == std::string_view::npos && start == 0 && !returns) {
            wrapParagraph(text, maxWidth, measure, sink);  // one paragraph: the text itself
        } else {
            wrapParagraph(std::string(para), maxWidth, measure, sink);
        }
        if (nl == std::string_view::npos || sink.full()) break;
        start = nl + 1;
    }
    sink.end();
}

}  // namespace eng
