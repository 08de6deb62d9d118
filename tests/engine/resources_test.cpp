/*
 * Checks that the MainFrame data is found by name and that an unknown name yields empty data.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"

TEST(Resources, MainFrameFontIsCompiledIn) {
    auto bytes = eng::Resources::get("MainFrame");
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_TRUE(eng::Resources::has("MainFrame"));
    EXPECT_FALSE(eng::Resources::has("NoSuchThing"));
    EXPECT_TRUE(eng::Resources::get("NoSuchThing").empty());
}
