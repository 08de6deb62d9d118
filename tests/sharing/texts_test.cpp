// The dialog's texts apart from the dialog.
#include <gtest/gtest.h>

#include "display/SharingTexts.h"

// Only an exact match with the prompt is ruled out, and nothing is trimmed: a single space counts
// as a comment, and so does the prompt without its dots.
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

// Only the ASCII letters are raised. The two bytes of the accented letter pass through unchanged,
// since altering one alone would break the UTF-8.
TEST(SharingTexts, TitleCapitalsKeepOtherCharactersWhole) {
    const SharingTexts home("home"), stars("3stars");
    EXPECT_EQ(home.title("z\xC3\xA9lie"), "Z\xC3\xA9LIE IS PLAYING NIMBRAX!");
    EXPECT_EQ(stars.title(""), " JUST WON 3 STARS!");
    // An unknown key reads as the main menu's.
    EXPECT_EQ(SharingTexts("elsewhere").postText(std::nullopt), home.postText(std::nullopt));
}

TEST(SharingTexts, CharactersAreCountedNotBytes) {
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("abc"), 3u);
    // Ten bytes but six characters: the accented letter takes two bytes and the emoji four.
    EXPECT_EQ(characterCount("caf\xC3\xA9 \xF0\x9F\x8E\xAE"), 6u);
}
