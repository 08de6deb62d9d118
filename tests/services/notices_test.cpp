/*
 * Checks when queued work runs: a plain post on the next pump, a post made during a pump on the
 * following one, and a delay of 2 after sitting out two pumps.
 */
#include <gtest/gtest.h>

#include "engine/services/Notices.h"

using eng::Notices;

TEST(Notices, RunLaterInOrderAndWorkPostedMeanwhileWaits) {
    Notices::clear();
    std::vector<std::string> ran;
    Notices::post([&] {
        ran.push_back("a");
        Notices::post([&] { ran.push_back("posted by a"); });
    });
    Notices::post([&] { ran.push_back("c"); }, 2);
    Notices::post([&] { ran.push_back("b"); });
    EXPECT_TRUE(ran.empty());
    Notices::pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    Notices::pump();
    EXPECT_EQ(ran.back(), "posted by a");
    Notices::pump();
    EXPECT_EQ(ran.back(), "c");
    EXPECT_EQ(Notices::pending(), 0u);
}
