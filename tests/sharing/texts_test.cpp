// The dialog's texts apart from the dialog.
#include <gtest/gtest.h>

#include "display/SharingTexts.h"

// The field is compared with the prompt exactly and nothing is trimmed: a single space is a
// comment, and so is the prompt without its three dots.
TEST(SharingTexts, WhatCountsAsAComment) {
    struct Case {
        std::string field;
        std::optional<std::string> comment;
    } cases[] = {{"", std::nullopt},
                 {SharingTexts::PROMPT, std::nullopt},
                 {" ", " "},
                 {"Write something about this", "Write something about this"},
                 {"Great!", "Great!"}};
    for (const auto& c : cases) EXPECT_EQ(SharingTexts::commentOf(c.field), c.comment) << c.field;
}

TEST(SharingTexts, TitleCapitalsEveryLetterAndKeepsOtherCharactersWhole) {
    const SharingTexts home("home"), stars("3stars");
    // Some literals below are cut after an escape, because a hex escape takes in every hex digit
    // that follows, and the a of "aneta" is one. A capital may also start with another byte: ÿ is
    // C3 BF, its capital C5 B8.
    const struct {
        const char* name;
        const char* capitals;
    } names[] = {
        {"zo\xC3\xA9", "ZO\xC3\x89"},                        // é
        {"\xC3\xB8rjan \xC3\xBF", "\xC3\x98RJAN \xC5\xB8"},  // ø, ÿ
        {"\xC5\xBC"
         "aneta \xC5\x82",
         "\xC5\xBB"
         "ANETA \xC5\x81"},                                                        // ż, ł
        {"\xD0\xB4\xD0\xB8\xD0\xBC\xD0\xB0", "\xD0\x94\xD0\x98\xD0\x9C\xD0\x90"},  // дима
        {"ace99 \xF0\x9F\x8E\xAE", "ACE99 \xF0\x9F\x8E\xAE"},                      // digits and emoji stay
        {"b\xFF"
         "ad",
         "B\xFF"
         "AD"},  // a stray byte is kept
    };
    for (const auto& n : names)
        EXPECT_EQ(home.title(n.name), std::string(n.capitals) + " IS PLAYING NIMBRAX!") << n.name;
    EXPECT_EQ(stars.title(""), " JUST WON 3 STARS!");
    // An unknown key reads as the main menu's.
    EXPECT_EQ(SharingTexts("elsewhere").postText(std::nullopt), home.postText(std::nullopt));
}

TEST(SharingTexts, CharactersAreCountedNotBytes) {
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("abc"), 3u);
    // Three letters, é, a space and one emoji make 6 characters, though they take 3 + 2 + 1 + 4 =
    // 10 bytes.
    EXPECT_EQ(characterCount("caf\xC3\xA9 \xF0\x9F\x8E\xAE"), 6u);
}
