/*
 * Edits UTF-8 text held as a string and a caret byte offset, and shows it in a view that scrolls
 * behind a clip rectangle. One input at a time has the focus; while focused it listens to the
 * stage for typed text, compositions, keys and touches. Typing, keys and setText all end in
 * replaceText, which stores the text, has refresh rebuild what is shown and place the caret, and
 * reports "change" last. A composition is kept apart from the text and only spliced into the
 * display.
 */
#include "engine/text/TextInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/Juggler.h"
#include "engine/display/RenderDevice.h"
#include "engine/display/Stage.h"
#include "engine/text/TextEditingEvent.h"

namespace eng {
namespace {
// A weak slot: focus doesn't keep an input alive, and a destroyed one reads as no focus.
Weak<TextInput>& focusedInput() {
    static Weak<TextInput> input;
    return input;
}
// UTF-8 bytes after a character's first have the form 10xxxxxx. In "é" (C3 A9), A9 & C0 is 80, so
// only C3 counts as a character start.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
std::size_t nextBoundary(const std::string& s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && isContinuation(s[i])) ++i;
    return i;
}
std::size_t prevBoundary(const std::string& s, std::size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && isContinuation(s[i])) --i;
    return i;
}
int countChars(const std::string& s, std::size_t end = std::string::npos) {
    int n = 0;
    for (std::size_t i = 0; i < std::min(end, s.size()); ++i) n += !isContinuation(s[i]);
    return n;
}
// Byte offset of the index-th character (clamped to the end).
std::size_t offsetOf(const std::string& s, int index) {
    std::size_t i = 0;
    for (int n = 0; n < index && i < s.size(); ++n) i = nextBoundary(s, i);
    return i;
}
// One bullet per character keeps character indices equal in the masked and the real text. Byte
// offsets differ, as a bullet takes three bytes.
std::string bullets(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "\xE2\x80\xA2";  // •
    return out;
}
constexpr double kCaretWidth = 2;
constexpr double kUnderline = 2;
}  // namespace

// Toggles the caret every kBlinkSeconds while its input has the focus.
class CaretBlink : public Animatable {
public:
    // Held weakly because the input owns its blink_; a strong reference back would keep both
    // alive.
    explicit CaretBlink(TextInput& input) : input_(std::static_pointer_cast<TextInput>(input.ref())) {}
    void restart() { time_ = 0; }
    void advanceTime(double seconds) override {
        auto input = input_.lock();
        if (!input || input->isDisposed()) {
            if (juggler()) juggler()->remove(this);
            return;
        }
        time_ += seconds;
        // Even phases show the caret, odd ones hide it: after 2.5 periods the phase is 2, so it is
        // visible. A restart thus begins with a visible caret.
        int phase = int(std::floor(time_ / TextInput::kBlinkSeconds));
        input->caret_->setVisible(phase % 2 == 0);
    }

private:
    Weak<TextInput> input_;
    double time_ = 0;
};

TextInput::TextInput(double width, double height) : TextInput(width, height, false) {}

TextInput::TextInput(double width, double height, bool multiline)
    : width_(width), height_(height), multiline_(multiline) {
    // This invisible quad covers the whole box to take the touches, since view_ and its contents
    // are untouchable.
    hitArea_ = make<Quad>(width, height);
    hitArea_->setAlpha(0);
    view_ = make<Container>();
    view_->setTouchable(false);
    field_ = make<TextField>(width, height, "", "_sans", 20, 0x000000);
    field_->setHAlign(HAlign::Left);
    field_->setVAlign(multiline ? VAlign::Top : VAlign::Center);
    field_->setWordWrap(multiline);
    field_->setAutoSize(multiline ? AutoSize::Vertical : AutoSize::Horizontal);
    // Only measures text and is never added as a child. Its font and size must follow field_, or
    // the caret drifts away from the drawn glyphs.
    probe_ = make<TextField>(width, height, "", "_sans", 20, 0x000000);
    probe_->setAutoSize(AutoSize::Horizontal);
    probe_->setWordWrap(false);
    caret_ = make<Quad>(kCaretWidth, 20 * 1.2, 0x000000);
    caret_->setVisible(false);
    underline_ = make<Container>();
    view_->addChild(field_);
    view_->addChild(underline_);
    view_->addChild(caret_);
    addChild(hitArea_);
    addChild(view_);
    setClipRect(Rect{0, 0, width, height});
    touchSub_ = on<TouchEvent>("touch", [this](TouchEvent& e) { onTouch(e); });
    placeCaret();
}

TextInput::~TextInput() {
    if (blink_) Juggler::main().remove(blink_.get());
}

void TextInput::setText(const std::string& t) {
    std::string clean = t;
    // A single line can't hold breaks, so they are removed. maxChars_ isn't applied here; it
    // limits insertText.
    if (!multiline_) std::erase_if(clean, [](char c) { return c == '\n' || c == '\r'; });
    replaceText(clean, clean.size());
}

void TextInput::setFont(const std::string& f) {
    field_->setFont(f);
    probe_->setFont(f);
    placeCaret();
}

void TextInput::setFontSize(double s) {
    field_->setFontSize(s);
    probe_->setFontSize(s);
    caret_->setSize(kCaretWidth, s * 1.2);
    placeCaret();
}

void TextInput::setColor(std::uint32_t c) {
    field_->setColor(c);
    caret_->setColor(c);
    placeCaret();  // the underline takes the colour too
}

void TextInput::setDisplayAsPassword(bool p) {
    password_ = p;
    refresh();
}

// 0 means no limit, and negative values become 0.
void TextInput::setMaxChars(int n) { maxChars_ = std::max(0, n); }

TextInput* TextInput::focused() {
    auto f = focusedInput().lock();
    return f && !f->isDisposed() ? f.get() : nullptr;
}

bool TextInput::hasFocus() const { return focused() == this; }

void TextInput::focus() {
    if (hasFocus() || isDisposed()) return;
    // The old input blurs first, so its "focusOut" comes before this one's "focusIn".
    if (TextInput* other = focused()) other->blur();
    Ref<DisplayObject> self = ref();
    focusedInput() = std::static_pointer_cast<TextInput>(self);
    // Without a stage the focus is still taken, but nothing is subscribed, so no typed text or
    // keys arrive.
    if (Stage* s = stage()) {
        textSub_ = s->on<TextInputEvent>("textInput", [this](TextInputEvent& e) { insertText(e.text); });
        editSub_ =
            s->on<TextEditingEvent>("textEditing", [this](TextEditingEvent& e) { setComposition(e.text, e.cursor); });
        keySub_ = s->on<KeyboardEvent>("keyDown", [this](KeyboardEvent& e) { pressKey(e.keyCode, e.modifiers); });
        stageTouchSub_ = s->on<TouchEvent>("touch", [this](TouchEvent& e) { onStageTouch(e); });
    }
    if (!blink_) blink_ = make<CaretBlink>(*this);
    blink_->restart();
    Juggler::main().add(blink_);
    showCaret(true);
    startPlatformInput();
    dispatchEventWith("focusIn");
}

void TextInput::blur() {
    if (!hasFocus()) return;
    Ref<DisplayObject> self = ref();
    // Cleared before any handler runs, so "focusOut" listeners see the focus gone and a nested
    // blur() returns at once.
    focusedInput().reset();
    textSub_.reset();
    editSub_.reset();
    keySub_.reset();
    stageTouchSub_.reset();
    // The blink has to stop before the caret is hidden, or its next tick could show the caret
    // again.
    if (blink_) Juggler::main().remove(blink_.get());
    showCaret(false);
    setComposition("");
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    dispatchEventWith("focusOut");
}

void TextInput::startPlatformInput() {
    // Without SDL video there is no platform input, but insertText and pressKey still work.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // the soft keyboard keeps clear of the field
    Rect b = getBounds(nullptr);
    double s = contentScale();
    SDL_Rect r{int(b.x * s), int(b.y * s), int(b.width * s), int(b.height * s)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

// caret_pos_ counts bytes, the index counts characters: after the "é" of "aéb" they are 3 and 2.
int TextInput::caretIndex() const { return countChars(text_, caret_pos_); }

void TextInput::setCaretIndex(int index) {
    caret_pos_ = offsetOf(text_, std::max(0, index));
    showCaret(hasFocus());
    placeCaret();
}

// Leaves text_ alone and sends no "change". A negative cursor means the composition's end, and
// larger ones are clamped to it, so an empty composition has cursor 0.
void TextInput::setComposition(const std::string& utf8, int cursor) {
    std::string clean = utf8;
    std::erase_if(clean, [](char c) { return c == '\n' || c == '\r'; });
    int length = countChars(clean);
    cursor = cursor < 0 ? length : std::min(cursor, length);
    if (clean == composition_ && cursor == compositionCursor_) return;
    composition_ = std::move(clean);
    compositionCursor_ = cursor;
    if (blink_) blink_->restart();
    refresh();
}

void TextInput::insertText(const std::string& utf8) {
    if (!composition_.empty()) setComposition("");  // the commit takes its place
    std::string in;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        // "\r\n" and a lone "\r" both become one "\n". Thus "a\r\nb" is inserted as "a\nb" in a
        // multi-line input and as "ab" in a single line.
        if (c == '\r') {
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
            c = '\n';
        }
        if (c == '\n' && !multiline_) continue;
        in += c;
    }
    if (maxChars_ > 0) {
        // Room is counted in characters but cut at a byte offset, so no character is split. With a
        // limit of 5 and 4 characters present, "éa" is cut to the 2 bytes of "é". A text already
        // over the limit leaves no room.
        int room = std::max(0, maxChars_ - countChars(text_));
        in.resize(offsetOf(in, room));
    }
    if (in.empty()) return;
    std::string t = text_;
    t.insert(caret_pos_, in);
    replaceText(std::move(t), caret_pos_ + in.size());
}

void TextInput::pressKey(int keyCode, int modifiers) {
    Ref<DisplayObject> self = ref();  // "enter" and "change" handlers may dispose us
    bool command = (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (keyCode) {
        case SDLK_BACKSPACE:
            if (caret_pos_ > 0) {
                std::size_t from = prevBoundary(text_, caret_pos_);
                replaceText(text_.substr(0, from) + text_.substr(caret_pos_), from);
            }
            break;
        case SDLK_DELETE:
            if (caret_pos_ < text_.size())
                replaceText(text_.substr(0, caret_pos_) + text_.substr(nextBoundary(text_, caret_pos_)), caret_pos_);
            break;
        // The caret keys pass the text unchanged, so replaceText only moves the caret and sends no
        // "change".
        case SDLK_LEFT: replaceText(text_, prevBoundary(text_, caret_pos_)); break;
        case SDLK_RIGHT: replaceText(text_, nextBoundary(text_, caret_pos_)); break;
        case SDLK_HOME: replaceText(text_, 0); break;
        case SDLK_END: replaceText(text_, text_.size()); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (multiline_) insertText("\n");
            else dispatchEventWith("enter");
            break;
        case SDLK_v:
            if (command && SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
                char* clip = SDL_GetClipboardText();
                // Pasting takes the same path as typing, so line breaks and maxChars_ are handled
                // alike. SDL's copy belongs to the caller and is freed below.
                if (clip) insertText(clip);
                SDL_free(clip);
            }
            break;
        default: break;
    }
}

void TextInput::replaceText(std::string t, std::size_t caret) {
    caret_pos_ = std::min(caret, t.size());
    if (blink_) blink_->restart();
    showCaret(hasFocus());
    if (t == text_) return composition_.empty() ? placeCaret() : refresh();  // a composition moves with the caret
    text_ = std::move(t);
    refresh();
    // Comes last because a handler may read the new state or dispose the input; no member is
    // touched afterwards.
    dispatchEventWith("change");
}

// The composition appears at the caret: text "ab" with caret 1 and composition "X" shows "aXb".
void TextInput::refresh() {
    if (password_) field_->setText(bullets(countChars(text_) + countChars(composition_)));
    else field_->setText(text_.substr(0, caret_pos_) + composition_ + text_.substr(caret_pos_));
    placeCaret();
}

double TextInput::measure(const std::string& s) {
    probe_->setText(s);
    return s.empty() ? 0 : probe_->textBounds().width;
}

double TextInput::lineHeight() {
    double height = caret_->quadHeight();
    const auto& lines = field_->lines();
    if (multiline_ && !lines.empty()) {
        double perLine = field_->textBounds().height / double(lines.size());
        if (perLine > 0) height = perLine;
    }
    return height;
}

// The index counts characters of the shown text, composition included.
TextInput::Spot TextInput::spotOf(int index) {
    if (!multiline_) {
        const std::string& shown = field_->text();
        return {measure(shown.substr(0, offsetOf(shown, index))), (height_ - lineHeight()) / 2, 0};
    }
    // walk the wrapped lines; each break consumed one character (a space or "\n")
    const auto& lines = field_->lines();
    if (lines.empty()) return {0, 0, 0};
    int line = 0, remaining = index;
    // With lines "ab" and "cd" from "ab cd", index 2 stays at the end of the first line. Index 4
    // exceeds 2, loses 3 and becomes 1 on the second line, after "c".
    while (line + 1 < int(lines.size()) && remaining > countChars(lines[line])) {
        remaining -= countChars(lines[line]) + 1;
        ++line;
    }
    const std::string& l = lines[line];
    return {measure(l.substr(0, offsetOf(l, std::max(0, remaining)))), line * lineHeight(), line};
}

void TextInput::placeCaret() {
    double height = lineHeight();
    Spot at = spotOf(caretIndex() + compositionCursor_);
    caret_->setPosition(at.x, at.y);
    underlineComposition(height);
    // keep the caret in sight
    double vx = view_->x(), vy = view_->y();
    // The previous scroll is kept unless the caret would leave the box. At width 100 and caret x
    // 150, vx becomes 98 - 150 = -52; a caret then moved to 30 would sit at -22, so vx becomes
    // -30.
    if (at.x + vx > width_ - kCaretWidth) vx = width_ - kCaretWidth - at.x;
    if (at.x + vx < 0) vx = -at.x;
    if (multiline_) {
        vx = 0;
        if (at.y + height + vy > height_) vy = height_ - height - at.y;
        // Checked after the bottom edge, so a line taller than the box shows its top.
        if (at.y + vy < 0) vy = -at.y;
    }
    view_->setPosition(std::min(0.0, vx), std::min(0.0, vy));
}

void TextInput::underlineComposition(double lineHeight) {
    underline_->removeChildren(0, -1, true);
    if (composition_.empty()) return;
    int from = caretIndex();
    Spot a = spotOf(from), b = spotOf(from + countChars(composition_));
    const auto& lines = field_->lines();
    // One quad per line: the first starts at the composition's start, the last ends at its end,
    // and those between span their line's text. A start at a line's very end gives no width there
    // and is skipped.
    for (int line = a.line; line <= b.line; ++line) {
        double x0 = line == a.line ? a.x : 0;
        double x1 = line == b.line ? b.x : measure(lines[line]);
        if (x1 <= x0) continue;
        auto piece = make<Quad>(x1 - x0, kUnderline, field_->color());
        piece->setPosition(x0, a.y + (line - a.line) * lineHeight + lineHeight - kUnderline);
        underline_->addChild(piece);
    }
}

void TextInput::showCaret(bool on) { caret_->setVisible(on); }

void TextInput::onTouch(TouchEvent& e) {
    Touch* t = e.getTouch(this, TouchPhase::Ended);
    // Focus comes on release over the input, so a touch dragged off it or cancelled doesn't count.
    if (t && !t->cancelled && t->isOver(*this)) focus();
}

void TextInput::onStageTouch(TouchEvent& e) {
    for (auto& t : e.touches()) {
        if (t->phase != TouchPhase::Began) continue;
        auto target = t->target.lock();
        // A target that no longer exists counts as outside. Returning at once matters, since
        // blur() drops this very subscription.
        if (!target || !contains(target.get())) return blur();
    }
}

void TextInput::dispose() {
    // Must precede Container::dispose: focused() ignores a disposed input, so a later blur() would
    // return early and leave the subscriptions and the platform input running.
    blur();
    if (blink_) Juggler::main().remove(blink_.get());
    touchSub_.reset();
    Container::dispose();
}

}  // namespace eng
