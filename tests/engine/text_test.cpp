#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Stage.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextField.h"
#include "engine/text/TextLayout.h"
#include "tests/engine/Fixtures.h"
#include "tests/engine/SoftwareRenderer.h"

using namespace eng;

namespace {
// The page, the atlas and the font are built in that order, since each is made from the one
// before. gpu is declared first and so is destroyed last, after all three.
struct FixtureFont : ::testing::Test {
    void SetUp() override {
        page = Texture::fromBitmap(fixturePage());
        atlas = TextureAtlas::parse(page, fixtureAtlasXml(), 1);
        font = BitmapFont::parse("fixtureFont", atlas->texture("font"), fixtureFontXml());
        ASSERT_NE(font, nullptr);
        Fonts::registerBitmapFont("fixtureFont", font);
    }
    // Fonts is reached through static calls, so a name left registered would carry over into the
    // next test.
    void TearDown() override { Fonts::removeBitmapFont("fixtureFont"); }
    SoftwareRenderer gpu;
    Ref<Texture> page;
    Ref<TextureAtlas> atlas;
    Ref<BitmapFont> font;
};
}  // namespace

TEST(TextLayout, BreaksLinesWordsAndLongWords) {
    auto width = [](const std::string& s) { return double(decodeUtf8(s).size()); };  // one unit per letter
    struct Case {
        const char* text;
        bool wrap;
        double max;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", true, 7, {"one two", "three"}}, {"one two three", false, 7, {"one two three"}},
        {"a\nb\r\nc", true, 100, {"a", "b", "c"}},        {"abcdefghij", true, 4, {"abcd", "efgh", "ij"}},
        {"héllo wörld", true, 5, {"héllo", "wörld"}},     {"", true, 5, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(layoutLines(c.text, c.wrap, c.max, width), c.lines);
    }
}

// One list laid out again and again, as a field does: each text gets its
// own lines, whatever the list held before, spaces as the word walk leaves them.
TEST(TextLayout, ALaidOutListHoldsOnlyTheNewTextsLines) {
    auto width = [](const std::string& s) { return double(decodeUtf8(s).size()); };
    struct Case {
        const char* text;
        bool wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three four", true, {"one two", "three", "four"}},
        {"x", true, {"x"}},
        {"  lead", true, {"lead"}},
        {"a  b ", true, {"a  b "}},
        {"a\rb\r\nc", true, {"a", "b", "c"}},
        {"a\rb", false, {"a", "b"}},
        {"one two three four", false, {"one two three four"}},
        {"", true, {""}},
    };
    std::vector<std::string> lines;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        layoutLinesInto(lines, c.text, c.wrap, 7, width);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(layoutLines(c.text, c.wrap, 7, width), c.lines);
    }
}

// The work of a layout, counted as letters measured: it grows with the
// text's length, not its square, for a word too long for any line as for
// many short words, and a box's line limit stops it early.
TEST(TextLayout, CostGrowsLinearlyAndALineLimitStopsIt) {
    std::size_t measured = 0;
    auto width = [&](const std::string& s) {
        measured += s.size();
        return double(s.size());
    };
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"one long word", std::string(1u << 20, 'w')},
        {"short words",
         [] {
             std::string t;
             while (t.size() < (1u << 20)) t += "ab cde f ";
             return t;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t n : {std::size_t(1) << 16, std::size_t(1) << 20}) {
            measured = 0;
            const auto lines = layoutLines(c.text.substr(0, n), true, 40, width);
            std::size_t letters = 0;
            for (const auto& l : lines) {
                EXPECT_LE(l.size(), 40u);
                letters += l.size();
            }
            EXPECT_GE(letters + lines.size(), n * 8 / 10);  // nothing but the spaces went
            EXPECT_LE(measured, 30 * n) << n;
        }
        measured = 0;
        const auto few = layoutLines(c.text, true, 40, width, 3);
        EXPECT_EQ(few.size(), 4u);  // one more than the limit says it overflows
        EXPECT_LE(measured, 10000u);
    }
    // A long word is cut by letters into full lines.
    EXPECT_EQ(layoutLines("ab " + std::string(10, 'x') + " cd", true, 4, width),
              (std::vector<std::string>{"ab", "xxxx", "xxxx", "xx", "cd"}));
}

// A message of a megabyte without a space in a shrinking box: laid out
// (line count bounded by the box) and drawn without running away.
TEST_F(FixtureFont, AHugeMessageInAShrinkingBoxLaysOutWithinTheBox) {
    auto tf = make<TextField>(400, 200, std::string(1u << 20, 'A'), "fixtureFont", 40, 0xFFFFFF);
    tf->setAutoScale(true);
    EXPECT_GE(tf->effectiveFontSize(), 1);
    EXPECT_LE(tf->lines().size(), 2 * 200 + 8 + 1u);
    auto stage = make<Stage>(808, 1152);
    stage->addChild(tf);
    Painter p(gpu.get());
    p.renderRoot(*stage, {});
    // A text that fits keeps its size and every line.
    auto fits = make<TextField>(400, 200, "AB AB", "fixtureFont", 16, 0xFFFFFF);
    fits->setAutoScale(true);
    EXPECT_DOUBLE_EQ(fits->effectiveFontSize(), 16);
    EXPECT_EQ(fits->lines().size(), 1u);
}

TEST_F(FixtureFont, BitmapFontMetricsAndKerning) {
    EXPECT_DOUBLE_EQ(font->nativeSize(), 8);
    EXPECT_DOUBLE_EQ(font->lineHeight(), 10);
    EXPECT_DOUBLE_EQ(font->kerning('A', 'B'), -2);
    EXPECT_EQ(font->glyph('Z'), nullptr);
    // a field at size 16 doubles everything: "AB" = 2 * (8 - 2 + 8)
    auto tf = make<TextField>(200, 40, "AB", "fixtureFont", 16, 0xFFFFFF);
    tf->setAutoSize(AutoSize::Horizontal);
    EXPECT_DOUBLE_EQ(tf->boxWidth(), 28);
    std::string error;
    // The font element is left unclosed, so parsing fails and error is filled in.
    EXPECT_EQ(BitmapFont::parse("bad", page, "<font><info size=\"8\"/>", &error), nullptr);
    EXPECT_FALSE(error.empty());
    // Well-formed this time, but a native size of 0 gives nothing to scale from.
    EXPECT_EQ(BitmapFont::parse("bad", page, "<font><info size=\"0\"/></font>", &error), nullptr);
}

TEST_F(FixtureFont, AlignmentWrapAndShrinkToFit) {
    auto tf = make<TextField>(40, 10, "ABC ABC ABC", "fixtureFont", 8, 0xFFFFFF);
    tf->setAutoScale(true);  // three lines of 10 do not fit in 10: the size drops until they do
    EXPECT_LT(tf->effectiveFontSize(), 8);
    EXPECT_LE(tf->textBounds().height, 10);
    EXPECT_DOUBLE_EQ(tf->fontSize(), 8);  // the set size stays

    auto left = make<TextField>(100, 50, "W", "fixtureFont", 8, 0xFFFFFF);
    left->setHAlign(HAlign::Left);
    left->setVAlign(VAlign::Top);
    EXPECT_EQ(left->textBounds(), (Rect{0, 0, 16, 10}));
    left->setHAlign(HAlign::Right);
    left->setVAlign(VAlign::Bottom);
    // Right and bottom alignment subtract the text's size from the box: x = 100 - 16 = 84 and y =
    // 50 - 10 = 40.
    EXPECT_EQ(left->textBounds(), (Rect{84, 40, 16, 10}));

    // "AB" is 8 - 2 + 8 = 14 wide, so two of them cannot share 20 units; three lines of 10 give
    // the height of 30, whatever height was passed in.
    auto tall = make<TextField>(20, 0, "AB AB AB", "fixtureFont", 8, 0xFFFFFF);
    tall->setAutoSize(AutoSize::Vertical);
    EXPECT_EQ(tall->lines().size(), 3u);
    EXPECT_DOUBLE_EQ(tall->boxHeight(), 30);
}

TEST_F(FixtureFont, ThreeHundredImagesAndTenTextFieldsBatch) {
    auto stage = make<Stage>(808, 1152);
    for (int i = 0; i < 300; ++i) {
        auto img = make<Image>(atlas->texture(i % 2 ? "cell_1" : "white"));
        img->setPosition(i % 20 * 40, i / 20 * 40);
        img->setRotation(i * 0.1);
        stage->addChild(img);
    }
    for (int i = 0; i < 10; ++i) {
        auto tf = make<TextField>(200, 30, "ABC " + std::to_string(i), "fixtureFont", 16, 0xFFCC00);
        tf->setPosition(10, i * 40);
        stage->addChild(tf);
    }
    Painter p(gpu.get());
    p.renderRoot(*stage, {});
    EXPECT_LE(p.stats().drawCalls, 3);
    EXPECT_GE(p.stats().quads, 300 + 10 * 3);
}

// A changed text looks as a new field with that text would, whether it
// took its old spot (same size or smaller) or a new one, and the field
// beside it on the shared page keeps its look.
TEST(TrueType, AChangedTextLooksAsANewFieldAndLeavesItsNeighbour) {
    SoftwareRenderer gpu;
    ASSERT_TRUE(Fonts::registerTrueType("MainFrame", Resources::get("MainFrame")));
    struct Case {
        const char* from;
        const char* to;
    };
    const Case cases[] = {{"1200", "3400"}, {"1000000", "7"}, {"7", "1234567"}, {"WIDE TEXT", ""}};
    auto fieldsOn = [](Stage& stage, const std::string& text) {
        auto tf = make<TextField>(300, 60, text, "MainFrame", 30, 0xFFFFFF);
        auto neighbour = make<TextField>(300, 60, "BESIDE", "MainFrame", 30, 0x00FF00);
        neighbour->setY(80);
        stage.addChild(tf);
        stage.addChild(neighbour);
        return tf;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        auto stage = make<Stage>(400, 160, 0x000000);
        auto tf = fieldsOn(*stage, c.from);
        Painter p(gpu.get());
        p.renderRoot(*stage, {});
        tf->setText(c.to);
        p.renderRoot(*stage, {});
        EXPECT_EQ(tf->renderCount(), c.to[0] ? 2 : 1);
        const Bitmap changed = stage->drawToBitmap();

        auto fresh = make<Stage>(400, 160, 0x000000);
        fieldsOn(*fresh, c.to);
        const Bitmap expected = fresh->drawToBitmap();
        ASSERT_EQ(changed.width(), expected.width());
        ASSERT_EQ(changed.height(), expected.height());
        int differ = 0, lit = 0;
        for (int y = 0; y < changed.height(); ++y)
            for (int x = 0; x < changed.width(); ++x) {
                differ += changed.pixel(x, y) != expected.pixel(x, y);
                lit += (changed.pixel(x, y) & 0xFFFFFF) != 0;
            }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(lit, 0);
    }
}

TEST(TrueType, RendersOnlyOnChangeAndFallsBack) {
    SoftwareRenderer gpu;
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
    ASSERT_TRUE(Fonts::registerTrueType("MainFrame", Resources::get("MainFrame")));
    const unsigned char junk[] = {1, 2, 3, 4};
    EXPECT_FALSE(Fonts::registerTrueType("Broken", junk));
    auto stage = make<Stage>(400, 200, 0x000000);
    auto tf = make<TextField>(300, 100, "Hello\nworld", "MainFrame", 30, 0xFFFFFF);
    stage->addChild(tf);
    Painter p(gpu.get());
    p.renderRoot(*stage, {});
    p.renderRoot(*stage, {});
    // Two frames but one render: the finished text is reused while nothing about it changes.
    EXPECT_EQ(tf->renderCount(), 1);
    tf->setText("Hello\nworld");  // same text: no new render
    p.renderRoot(*stage, {});
    EXPECT_EQ(tf->renderCount(), 1);
    tf->setColor(0xFF0000);
    p.renderRoot(*stage, {});
    EXPECT_EQ(tf->renderCount(), 2);
    EXPECT_EQ(tf->lines().size(), 2u);
    Bitmap b = stage->drawToBitmap();
    bool lit = false;
    // The text is red by now, so a red channel above 0x80 proves that glyphs were drawn; both
    // loops end at the first hit.
    for (int y = 0; y < b.height() && !lit; ++y)
        for (int x = 0; x < b.width() && !lit; ++x) lit = (b.pixel(x, y) & 0xFF0000) > 0x800000;
    EXPECT_TRUE(lit);
    auto unknown = make<TextField>(100, 30, "x", "NoSuchFont", 12);
    stage->addChild(unknown);
    p.renderRoot(*stage, {});
    EXPECT_EQ(unknown->renderCount(), 1);  // drawn in the fallback
    // The sink refers to lines, so it is removed before lines goes out of scope.
    setLogSink(nullptr);
    bool warned = false, brokenLogged = false;
    for (auto& l : lines) {
        // Matching on the name alone leaves the wording of the message free to change.
        warned |= l.find("NoSuchFont") != std::string::npos;
        brokenLogged |= l.find("Broken") != std::string::npos;
    }
    EXPECT_TRUE(warned);
    EXPECT_TRUE(brokenLogged);
}
