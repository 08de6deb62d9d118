/*
 * Drives one-line and multi-line text fields through an app: input is queued, a frame is run, and
 * the text, caret, display string and recorded events are checked. The fixture logs events as tag
 * and type, such as "A:change", so tests can compare both order and number. Compositions are
 * dispatched straight on the stage and need no frame. The last test pushes SDL events instead and
 * so covers the way from SDL's queue to the field.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/filters/CachedFilter.h"
#include "engine/text/TextArea.h"
#include "engine/text/TextEditingEvent.h"
#include "engine/text/TextInput.h"

using namespace eng;

namespace {
// A 440 × 50 input at (100, 100) on a headless stage, events recorded in order.
struct Editing : ::testing::Test {
    void SetUp() override {
        Options o;
        o.headless = true;
        app = std::make_unique<App>(AppConfig{808, 1152}, o);
        ASSERT_TRUE(app->init());
        input = make<TextInput>(440, 50);
        input->setPosition(100, 100);
        app->stage().addChild(input);
        record(*input, "A");
    }
    // The lambdas may keep type as a bare pointer because it points to string literals; tag is
    // copied.
    void record(TextInput& in, const std::string& tag) {
        for (const char* type : {"focusIn", "focusOut", "change", "enter"})
            subs.push_back(in.on(type, [this, tag, type] { events.push_back(tag + ":" + type); }));
    }
    void tap(double x, double y) {
        app->queueTouch(0, TouchPhase::Began, x, y);
        app->queueTouch(0, TouchPhase::Ended, x, y);
        app->runFrame();
    }
    void type(const std::string& text) {
        app->queueText(text);
        app->runFrame();
    }
    void key(SDL_Keycode k, int mods = 0) {
        app->queueKey("keyDown", k, mods);
        app->queueKey("keyUp", k, mods);
        app->runFrame();
    }
    std::unique_ptr<App> app;
    Ref<TextInput> input;
    std::vector<Subscription> subs;
    std::vector<std::string> events;
};
}  // namespace

TEST_F(Editing, TypingGoesOnlyToTheFocusedInput) {
    type("lost");  // nothing focused yet
    EXPECT_EQ(input->text(), "");
    tap(200, 120);
    EXPECT_TRUE(input->hasFocus());
    type("h\xC3\xA9llo");  // UTF-8 "héllo"
    type(" you");
    EXPECT_EQ(input->text(), "h\xC3\xA9llo you");
    // Counted in characters: the nine here take ten bytes, since é has two.
    EXPECT_EQ(input->caretIndex(), 9);
    std::vector<std::string> expected{"A:focusIn", "A:change", "A:change"};
    EXPECT_EQ(events, expected);
}

// The steps form one chain: each starts from the text and caret the one before left, so a step
// added or moved changes what the later ones must expect. The caret stands at the end, at 5,
// before the first.
TEST_F(Editing, KeysEditAndMoveByCharacters) {
    input->setText("h\xC3\xA9llo");
    input->focus();
    struct Step {
        SDL_Keycode key;
        const char* text;
        int caret;
    } steps[] = {
        {SDLK_BACKSPACE, "h\xC3\xA9ll", 4},
        {SDLK_HOME, "h\xC3\xA9ll", 0},
        {SDLK_BACKSPACE, "h\xC3\xA9ll", 0},  // nothing before the caret
        {SDLK_RIGHT, "h\xC3\xA9ll", 1},
        {SDLK_DELETE, "hll", 1},  // the two-byte é goes whole
        {SDLK_LEFT, "hll", 0},
        {SDLK_LEFT, "hll", 0},
        {SDLK_END, "hll", 3},
        {SDLK_DELETE, "hll", 3},
    };
    for (const auto& s : steps) {
        key(s.key);
        EXPECT_EQ(input->text(), s.text) << SDL_GetKeyName(s.key);
        EXPECT_EQ(input->caretIndex(), s.caret) << SDL_GetKeyName(s.key);
    }
    input->setCaretIndex(1);
    type("e");  // inserts at the caret
    EXPECT_EQ(input->text(), "hell");
}

// A text too long is cut to what fits, not refused whole: after "ab" two of the four places are
// left, so two é go in, four characters in six bytes.
TEST_F(Editing, MaxCharsLimitsTypingInCharacters) {
    input->setMaxChars(4);
    input->focus();
    type("ab");
    type("\xC3\xA9\xC3\xA9\xC3\xA9");  // only two of the three fit
    EXPECT_EQ(input->text(), "ab\xC3\xA9\xC3\xA9");
    int changes = int(std::count(events.begin(), events.end(), "A:change"));
    type("z");  // full: no change event
    EXPECT_EQ(input->text(), "ab\xC3\xA9\xC3\xA9");
    EXPECT_EQ(std::count(events.begin(), events.end(), "A:change"), changes);
    key(SDLK_BACKSPACE);
    type("z");
    EXPECT_EQ(input->text(), "ab\xC3\xA9z");
}

// Masking changes only displayText. Six characters give six bullets, although é takes two bytes.
TEST_F(Editing, PasswordsShowBulletsButKeepTheText) {
    input->setDisplayAsPassword(true);
    input->focus();
    type("s3cr\xC3\xA9t");
    EXPECT_EQ(input->text(), "s3cr\xC3\xA9t");
    std::string bullets;
    for (int i = 0; i < 6; ++i) bullets += "\xE2\x80\xA2";
    EXPECT_EQ(input->displayText(), bullets);
    input->setDisplayAsPassword(false);
    EXPECT_EQ(input->displayText(), "s3cr\xC3\xA9t");
}

// A TextArea passes as a TextInput and shares the same single focus. The field losing it reports
// focusOut before the new one reports focusIn.
TEST_F(Editing, FocusMovesBetweenInputsAndATapElsewhereBlurs) {
    auto other = make<TextArea>(440, 200);
    other->setPosition(100, 300);
    app->stage().addChild(other);
    record(*other, "B");

    tap(200, 120);
    tap(200, 350);  // the other one
    EXPECT_FALSE(input->hasFocus());
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(TextInput::focused(), other.get());
    tap(700, 900);  // empty stage
    EXPECT_EQ(TextInput::focused(), nullptr);
    std::vector<std::string> expected{"A:focusIn", "A:focusOut", "B:focusIn", "B:focusOut"};
    EXPECT_EQ(events, expected);

    input->focus();
    input->focus();  // already focused: no second event
    input->blur();
    input->blur();
    EXPECT_EQ(events.size(), expected.size() + 2);
}

// Return leaves the single line's text alone but adds a newline in the area. Likewise a typed
// carriage return and newline vanish in the one and become a single newline in the other.
TEST_F(Editing, EnterRaisesEnterOnOneLineAndBreaksTheLineInAnArea) {
    input->focus();
    type("one");
    key(SDLK_RETURN);
    EXPECT_EQ(events.back(), "A:enter");
    EXPECT_EQ(input->text(), "one");
    type("a\r\nb");  // no line breaks in one line
    EXPECT_EQ(input->text(), "oneab");

    auto area = make<TextArea>(440, 200);
    app->stage().addChild(area);
    area->focus();
    type("one");
    key(SDLK_RETURN);
    type("two\r\nthree");
    EXPECT_EQ(area->text(), "one\ntwo\nthree");
    EXPECT_FALSE(input->hasFocus());
}

// At sixty frames a second the checks fall at 0.33 s, 0.58 s and 1.08 s, so the caret changes
// every half second. The clock runs on between them: altering one frame count moves the later
// checks too.
TEST_F(Editing, CaretBlinksOnTheAnimationClockWhileFocused) {
    EXPECT_FALSE(input->isCaretVisible());
    input->focus();
    EXPECT_TRUE(input->isCaretVisible());
    auto after = [&](int frames) {
        for (int i = 0; i < frames; ++i) app->runFrame();
        return input->isCaretVisible();
    };
    EXPECT_TRUE(after(20));
    EXPECT_FALSE(after(15));  // past 0.5 s
    EXPECT_TRUE(after(30));
    type("x");  // typing shows it at once
    EXPECT_TRUE(input->isCaretVisible());
    input->blur();
    EXPECT_FALSE(after(40));
}

TEST_F(Editing, DisposingTheFocusedInputReleasesTheFocus) {
    input->focus();
    // The fixture's Ref still holds the object, so the disposal itself must give up the focus, not
    // the destructor.
    input->removeFromParent(true);
    EXPECT_EQ(TextInput::focused(), nullptr);
    type("after");  // no listener left behind
    SUCCEED();
}

TEST_F(Editing, TheDriversTextAndKeyCommandsTypeIntoTheFocusedField) {
    Driver driver(*app);
    input->focus();
    // The rest of the line is the text, inner space included. Backspace then takes the d.
    EXPECT_TRUE(driver.execute("text hello world")["ok"].get<bool>());
    EXPECT_TRUE(driver.execute("key Backspace")["ok"].get<bool>());
    EXPECT_TRUE(driver.execute("key Return")["ok"].get<bool>());
    app->runFrame();
    EXPECT_EQ(input->text(), "hello worl");
    EXPECT_EQ(events.back(), "A:enter");
}

namespace {
// What SdlInput does with an input method's SDL_TEXTEDITING.
void compose(App& app, const std::string& text, int cursor = -1) {
    TextEditingEvent e(text, cursor);
    app.stage().dispatch(e);
}
}  // namespace

// The composition is kept apart from the text, and displayText puts it in at the caret: with the
// caret at 1 in "ab", "ni" shows as "anib". Each new composition replaces the last.
TEST_F(Editing, ACompositionShowsAtTheCaretUntilTheCommitReplacesIt) {
    input->focus();
    type("ab");
    key(SDLK_LEFT);
    events.clear();
    compose(*app, "n");
    compose(*app, "ni", 1);
    EXPECT_EQ(input->displayText(), "anib");
    EXPECT_EQ(input->text(), "ab");  // not typed yet
    EXPECT_EQ(input->composition(), "ni");
    EXPECT_TRUE(events.empty());  // no "change" for a composition

    type("\xE4\xBD\xA0");  // the input method commits "你"
    // Split because b is a hex digit and would be read as part of the escape before it.
    EXPECT_EQ(input->text(),
              "a\xE4\xBD\xA0"
              "b");
    EXPECT_EQ(input->displayText(), input->text());
    EXPECT_EQ(input->composition(), "");
    EXPECT_EQ(input->caretIndex(), 2);
    EXPECT_EQ(events, std::vector<std::string>{"A:change"});

    compose(*app, "hao");
    key(SDLK_END);  // the composition follows the caret
    EXPECT_EQ(input->displayText(),
              "a\xE4\xBD\xA0"
              "bhao");
    input->blur();  // dropped, never typed
    EXPECT_EQ(input->composition(), "");
    EXPECT_EQ(input->text(),
              "a\xE4\xBD\xA0"
              "b");
    EXPECT_EQ(input->displayText(), input->text());
    compose(*app, "zz");  // no focus: not for this input
    EXPECT_EQ(input->composition(), "");
}

TEST_F(Editing, ACompositionIsUnderlinedAndHiddenInPasswords) {
    // Opaque pixels on the row of the underline (the caret is off: no focus).
    auto underlined = [&] {
        // Drawn with a matrix of its own into a target of the field's size, so row 36 counts from
        // the field's top and not from its place on the stage.
        RenderTexture target(440, 50);
        Matrix at;
        target.draw(*input, &at);
        Bitmap b = target.toBitmap();
        int n = 0;
        // Adds 0 or 1 a pixel. The letters of "ab" and "nimbrax" do not go below the baseline, so
        // the line is counted and not the glyphs.
        for (int x = 0; x < b.width(); ++x) n += (b.pixel(x, 36) >> 24) > 128;
        return n;
    };
    input->setText("ab");
    EXPECT_EQ(underlined(), 0);
    input->setComposition("nimbrax");
    EXPECT_GT(underlined(), 30);
    input->setComposition("");
    EXPECT_EQ(underlined(), 0);

    input->setDisplayAsPassword(true);
    input->setComposition("xy");
    EXPECT_EQ(input->displayText(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
}

// A window on SDL's dummy video driver: the events come from SDL's queue.
TEST(SdlTextEvents, ACompositionAfterACommitLandsAfterIt) {
    Options o;
    App app(AppConfig{808, 1152}, o);
    ASSERT_TRUE(app.init());
    auto input = make<TextInput>(440, 50);
    app.stage().addChild(input);
    input->focus();
    // ASSERT leaves only the lambda: a failed push fails the test but does not stop it.
    auto push = [](std::uint32_t type, const char* text) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_TEXTINPUT) SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        if (type == SDL_TEXTEDITING) SDL_strlcpy(e.edit.text, text, sizeof e.edit.text);
        if (type == SDL_TEXTEDITING_EXT) e.editExt.text = SDL_strdup(text);  // SdlInput frees it
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    // All three wait in the queue before a frame runs. The commit must replace "ni" and spare the
    // "h" that follows it.
    push(SDL_TEXTEDITING, "ni");
    push(SDL_TEXTINPUT, "\xE4\xBD\xA0");
    push(SDL_TEXTEDITING, "h");
    app.runFrame();
    app.runFrame();
    EXPECT_EQ(input->text(), "\xE4\xBD\xA0");
    EXPECT_EQ(input->composition(), "h");

    const std::string longer(40, 'k');  // past SDL_TEXTEDITING's 32 bytes
    // 40 letters and their terminator exceed the fixed array, so this event carries a pointer. Its
    // text replaces "h".
    push(SDL_TEXTEDITING_EXT, longer.c_str());
    app.runFrame();
    EXPECT_EQ(input->composition(), longer);
    input->blur();
}
