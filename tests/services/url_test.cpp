/*
 * Checks URL encoding, decoding and splitting with small tables of inputs and results, and the
 * mapping of a relative address to a file below a root. Component encoding writes a space as %20
 * while form encoding writes a plus sign, and decoding accepts both.
 */
#include <gtest/gtest.h>

#include "engine/net/AppFiles.h"
#include "engine/net/Url.h"

using eng::Url;

TEST(Url, ComponentEncodingKeepsOnlyTheUnreservedMarks) {
    const std::pair<const char*, const char*> cases[] = {
        {"a&b=c", "a%26b%3Dc"},
        {"\xC3\xA9", "%C3%A9"},
        {"x y+z", "x%20y%2Bz"},
        {"AZaz09-_.!~*'()", "AZaz09-_.!~*'()"},
        {"/?#[]@$,;:", "%2F%3F%23%5B%5D%40%24%2C%3B%3A"},
        {"", ""},
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(Url::encodeComponent(in), out) << in;
        EXPECT_EQ(Url::decodeComponent(out), in) << out;
    }
}

TEST(Url, DecodingKeepsMalformedEscapes) {
    EXPECT_EQ(Url::decodeComponent("100%"), "100%");
    EXPECT_EQ(Url::decodeComponent("%zz%4"), "%zz%4");
    EXPECT_EQ(Url::decodeComponent("%41+b"), "A+b");
}

TEST(Url, FormAndQueryEncoding) {
    // Unlike component encoding, the form variant also escapes "!" and "~", as %21 and %7E.
    EXPECT_EQ(Url::formEncode({{"q", "x y+z"}, {"e", "a&b=c"}, {"k", "*-._!~"}}), "q=x+y%2Bz&e=a%26b%3Dc&k=*-._%21%7E");
    EXPECT_EQ(Url::buildQuery({{"fginit2", "login"}, {"u", "x y"}}), "fginit2=login&u=x%20y");
    EXPECT_EQ(Url::withQuery("http://h/p", {{"a", "1"}}), "http://h/p?a=1");
    EXPECT_EQ(Url::withQuery("xml/map.xml?alea=3", {{"a", "1"}}), "xml/map.xml?alea=3&a=1");
    EXPECT_EQ(Url::withQuery("http://h/p", {}), "http://h/p");
}

TEST(Url, SchemesPathsAndQueries) {
    EXPECT_EQ(Url::scheme("HTTPS://x"), "https");
    EXPECT_EQ(Url::scheme("file:///etc/passwd"), "file");
    EXPECT_EQ(Url::scheme("avatar/AvatarHead.png"), "");
    // The colon comes after the question mark, so it belongs to the query and marks no scheme.
    EXPECT_EQ(Url::scheme("xml/map.xml?t=a:b"), "");
    EXPECT_EQ(Url::path("http://h:8080/a/b?q=1"), "/a/b");
    EXPECT_EQ(Url::path("http://h"), "/");
    EXPECT_EQ(Url::path("xml/map.xml?alea=1"), "xml/map.xml");
    // Pairs are split before decoding, so %26 ends up as "&" inside the value of b.
    auto q = Url::parseQuery("http://h/p?a=1&b=x+y%26&c");
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[1], (std::pair<std::string, std::string>{"b", "x y&"}));
    EXPECT_EQ(q[2].second, "");
}

TEST(AppFiles, RefusesPathsLeavingTheRoot) {
    // "%2E%2E/x" is refused only if escapes are decoded before the dots are looked at.
    for (const char* bad : {"../secret", "a/../../b", "/etc/passwd", "a\\b", "%2E%2E/x", ""})
        EXPECT_FALSE(eng::AppFiles::resolve("/root", bad).has_value()) << bad;
    EXPECT_EQ(*eng::AppFiles::resolve("/root", "xml/map.xml?alea=5"), std::filesystem::path("/root/xml/map.xml"));
}
