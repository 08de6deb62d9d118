/*
 * Pins down how Value turns into text, truth and numbers, following the rules of JavaScript, and
 * that Random repeats itself from a seed. The edge cases carry the weight: negative zero, NaN,
 * exponents and text that is only partly a number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Value.h"

using eng::Value;

TEST(Value, ToTextPrintsNumbersAsAScriptDoes) {
    struct Case {
        Value v;
        const char* text;
    } cases[] = {
        {42, "42"},
        {1.5, "1.5"},
        {42.0, "42"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {1e-7, "1e-7"},
        {0.000001, "0.000001"},
        {nullptr, "null"},
        {true, "true"},
        {"abc", "abc"},
        {Value::array({1, 2.5, "x"}), "1,2.5,x"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::toText(c.v), c.text) << c.v.dump();
}

TEST(Value, TruthyAndToNumber) {
    EXPECT_FALSE(eng::truthy(Value()));
    EXPECT_FALSE(eng::truthy(Value(0)));
    EXPECT_FALSE(eng::truthy(Value("")));
    EXPECT_FALSE(eng::truthy(Value(std::nan(""))));
    // A string is false only when empty, so "0" is true although the number 0 is not.
    EXPECT_TRUE(eng::truthy(Value("0")));
    EXPECT_TRUE(eng::truthy(Value::object()));
    EXPECT_EQ(eng::toNumber(Value("12.5")), 12.5);
    EXPECT_EQ(eng::toNumber(Value(" 7 ")), 7);
    EXPECT_EQ(eng::toNumber(Value("")), 0);
    EXPECT_TRUE(std::isnan(eng::toNumber(Value("12abc"))));
    EXPECT_TRUE(std::isnan(eng::toNumber(Value::object())));
}

TEST(Value, Int32Wraps) {
    // One past the largest int32 wraps round: 2147483648 - 4294967296 = -2147483648. Fractions are
    // cut towards zero, so -1.7 gives -1, not -2.
    EXPECT_EQ(eng::toInt32(2147483648.0), -2147483648);
    EXPECT_EQ(eng::toInt32(-1.7), -1);
    EXPECT_EQ(eng::toUint32(-1.0), 4294967295u);
    EXPECT_EQ(eng::toInt32(std::nan("")), 0);
}

TEST(Value, ObjectKeepsInsertionOrder) {
    Value o;
    o["z"] = 1;
    o["a"] = 2;
    // "z" went in first and must come out first; a map sorted by key would print "a" ahead of it.
    EXPECT_EQ(o.dump(), R"({"z":1,"a":2})");
}

TEST(Random, SeededSequenceRepeatsAndStaysInRange) {
    eng::Random a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        double x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
    eng::Random c(7);
    for (int i = 0; i < 100; ++i) {
        int n = c.nextInt(5);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 5);
    }
}
