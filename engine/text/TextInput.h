#pragma once
// An editable one-line text box. A tap on it focuses it, a tap elsewhere on
// the stage blurs it; while focused it takes the stage's "textInput" and
// "keyDown" events (SDL text input is on): typing inserts at the caret,
// Backspace, Delete, Left, Right, Home, End edit and move, Ctrl+V pastes,
// Enter raises "enter". An input method's composition ("textEditing") shows
// underlined at the caret until its text is committed. Events: "focusIn",
// "focusOut", "change", "enter".
// The caret blinks on the animation clock; long text scrolls sideways.
#include <cstdint>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"

namespace eng {

class CaretBlink;

class TextInput : public Container {
public:
    TextInput(double width, double height);
    ~TextInput() override;

    const std::string& text() const { return text_; }
    // Replaces the text and puts the caret at its end; maxChars limits only typing.
    void setText(const std::string& t);
    const std::string& font() const { return field_->font(); }
    void setFont(const std::string& f);
    double fontSize() const { return field_->fontSize(); }
    void setFontSize(double s);
    std::uint32_t color() const { return field_->color(); }
    void setColor(std::uint32_t c);
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool p);
    // 0: no limit. Counted in characters (code points).
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n);

    void focus();
    void blur();
    bool hasFocus() const;
    // The focused input, or null.
    static TextInput* focused();

    // Caret position in characters from the start.
    int caretIndex() const;
    void setCaretIndex(int index);
    // The text as shown, composition included (bullets for passwords).
    const std::string& displayText() const { return field_->text(); }
    bool isCaretVisible() const { return caret_->visible(); }
    // Editing as the keyboard does it (the stage events call these).
    void insertText(const std::string& utf8);
    void pressKey(int keyCode, int modifiers = 0);
    // The input method's text in progress: shown at the caret, not part of
    // text(); typed text replaces it, losing the focus drops it. `cursor`
    // counts characters into it (-1: its end); "" ends it.
    void setComposition(const std::string& utf8, int cursor = -1);
    const std::string& composition() const { return composition_; }

    void dispose() override;

    static constexpr double kBlinkSeconds = 0.5;

protected:
    TextInput(double width, double height, bool multiline);
    bool multiline() const { return multiline_; }

private:
    friend class CaretBlink;
    void onTouch(TouchEvent& e);
    void onStageTouch(TouchEvent& e);
    void replaceText(std::string t, std::size_t caret);
    void refresh();
    struct Spot {
        double x, y;
        int line;
    };
    // Where the index-th shown character starts, in the view.
    Spot spotOf(int index);
    double lineHeight();
    void placeCaret();
    void underlineComposition(double lineHeight);
    double measure(const std::string& s);
    void showCaret(bool on);
    void startPlatformInput();

    double width_, height_;
    bool multiline_;
    std::string text_;
    std::size_t caret_pos_ = 0;  // byte offset, always on a code-point boundary
    std::string composition_;
    int compositionCursor_ = 0;  // characters into composition_
    bool password_ = false;
    int maxChars_ = 0;
    Ref<Quad> hitArea_, caret_;
    Ref<Container> view_;       // moves to keep the caret in sight
    Ref<Container> underline_;  // under the composition, a piece per line
    Ref<TextField> field_, probe_;
    Ref<CaretBlink> blink_;
    Subscription touchSub_, textSub_, editSub_, keySub_, stageTouchSub_;
};

}  // namespace eng
