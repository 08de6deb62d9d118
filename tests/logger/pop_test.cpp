/*
 * Checks the scripts PopLogger hands to the hosting page, with a fake page bridge that records
 * them. A message passes through two layers, first HTML escaping and then a script string literal,
 * before it becomes the first argument of a call whose second is the level's colour. rowOf undoes
 * only the outer layer, so the tests see the text as the page's script would receive it. openPage
 * must run before a message is expected to arrive.
 */
#include <string>
#include <vector>

#include "LoggerFixture.h"
#include "logger/Log.h"

namespace {

// rowOf cuts this end off by its length of two, so the two belong together.
constexpr const char* kTail = ");";

class Pop : public LoggerFixture {
protected:
    // A hosting page whose script calls are recorded.
    void openPage() {
        page = eng::make<eng::FakePageBridge>();
        services.page = page;
        // Installed again because SetUp installed the services before they had this page.
        eng::Services::install(services);
        // The tests count the page's calls, so the firebug channel, which resetAll leaves on, is
        // kept out.
        EveryWhereLogger::firebugEnabled = false;
    }
    // The text and colour a recorded script carries, read the way the page reads them.
    struct Row {
        std::string text, colour;
    };
    Row rowOf(const std::string& script) {
        // Finds the fixed front of the script without spelling it out: a script with an empty text
        // and the colour X ends in bareArgs, and what stands before that is the same for every
        // message.
        const std::string bare = PopLogger::script("", "X"), bareArgs = "\"\",\"X\");";
        const std::string head = bare.substr(0, bare.size() - bareArgs.size());
        EXPECT_EQ(script.substr(0, head.size()), head);
        EXPECT_EQ(script.substr(script.size() - 2), kTail);
        // What is left between front and tail is two string literals with a comma, for example
        // "[Shop] m","#C0C0C0". In brackets this parses as a JSON array, which only works while
        // the literals are valid JSON strings.
        eng::Value args = eng::Value::parse("[" + script.substr(head.size(), script.size() - head.size() - 2) + "]");
        return {args[0].get<std::string>(), args[1].get<std::string>()};
    }
    eng::Ref<eng::FakePageBridge> page;
};

TEST_F(Pop, NothingWithoutAPage) {
    EveryWhereLogger::popEnabled = true;
    EXPECT_NO_THROW(logger::error("no page here"));
    EXPECT_EQ(lines, std::vector<std::string>{"[error] no page here"});
}

TEST_F(Pop, SwitchedByTheDispatcherAndByItsOwnFlag) {
    openPage();
    logger::log("off by default");
    EXPECT_TRUE(page->calls.empty());
    EveryWhereLogger::popEnabled = true;
    PopLogger::enabled = false;
    logger::log("own flag off");
    EXPECT_TRUE(page->calls.empty());
    PopLogger::enabled = true;
    logger::log("on");
    ASSERT_EQ(page->calls.size(), 1u);
    EXPECT_EQ(page->calls[0].function, "");  // a script, not a named function
    page->setAvailable(false);
    logger::log("page gone");
    EXPECT_EQ(page->calls.size(), 1u);
}

TEST_F(Pop, RowsCarryTheTextAndTheLevelColour) {
    openPage();
    EveryWhereLogger::popEnabled = true;
    struct Case {
        LogLevel level;
        const char* colour;
    } cases[] = {{LogLevel::Log, "#C0C0C0"},  {LogLevel::Debug, "#C0C0C0"}, {LogLevel::Info, "#80FFFF"},
                 {LogLevel::Warn, "#FFEC00"}, {LogLevel::Error, "#FF8000"}, {LogLevel::Fatal, "#FF0000"}};
    for (const auto& c : cases) {
        page->calls.clear();
        EveryWhereLogger::write(c.level, "m", LogObject::named("Shop"));
        ASSERT_EQ(page->calls.size(), 1u);
        Row row = rowOf(page->calls[0].text);
        // The class name goes in front of the text, in brackets.
        EXPECT_EQ(row.text, "[Shop] m");
        EXPECT_EQ(row.colour, c.colour);
    }
    page->calls.clear();
    logger::log(nullptr);
    EXPECT_EQ(rowOf(page->calls[0].text).text, "null");
}

TEST_F(Pop, NoMessageBecomesMarkupOrScript) {
    openPage();
    EveryWhereLogger::popEnabled = true;
    struct Case {
        const char* message;
        const char* shown;
    } cases[] = {
        {"a < b > c", "a &lt; b &gt; c"},
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"\");alert(1);(\"", "\");alert(1);(\""},
        {"</script><script>alert(1)</script>", "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"back\\slash\nline \xE2\x80\xA8 sep", "back\\slash\nline \xE2\x80\xA8 sep"},
    };
    const std::string bare = PopLogger::script("", "#C0C0C0");
    for (const auto& c : cases) {
        page->calls.clear();
        logger::log(c.message);
        ASSERT_EQ(page->calls.size(), 1u);
        const std::string& script = page->calls[0].text;
        // Reading the literal back removes the script escapes and leaves the HTML ones, so < shows
        // as &lt; while quotes, backslashes and line breaks return unchanged.
        EXPECT_EQ(rowOf(script).text, c.shown) << c.message;
        // The script is the bare one with only the literal's contents added.
        std::string literal = PopLogger::scriptLiteral(c.shown);
        EXPECT_EQ(script, PopLogger::script(c.shown, "#C0C0C0"));
        // The literal brings its own two quotes, and the bare script already has a pair for its
        // empty text, hence the minus 2.
        EXPECT_EQ(script.size(), bare.size() + literal.size() - 2);
        // The & is on the list although &lt; contains one: inside the literal it must be written
        // as an escape as well.
        for (char bad : {'<', '>', '&', '\n'}) EXPECT_EQ(literal.find(bad), std::string::npos) << c.message;
        // These three bytes are the Unicode line separator, which older JavaScript treats as the
        // end of a line and so does not accept inside a string literal.
        EXPECT_EQ(literal.find("\xE2\x80\xA8"), std::string::npos);
    }
}

TEST(PopLevels, LogAndDebugShareTheDebugKey) {
    EXPECT_STREQ(PopLogger::levelKey(LogLevel::Log), "debug");
    EXPECT_STREQ(PopLogger::levelKey(LogLevel::Debug), "debug");
    EXPECT_STREQ(PopLogger::levelKey(LogLevel::Fatal), "fatal");
}

}  // namespace
