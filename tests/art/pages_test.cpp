// Atlas pages: within 4096 px a side (the play page is that large; the others 2048), regions inside their page and
// apart, the white square for solid quads, opaque jpg pages, pages on demand of the size their description states.
#include "ArtFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using artfiles::Page;

std::vector<Page> allPages() {
    std::string error;
    std::vector<Page> out;
    for (const char* g : {"common", "menu", "game"}) {
        auto pages = artfiles::loadGroup(g, error);
        out.insert(out.end(), pages.begin(), pages.end());
    }
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and can't be
    // used in a function that returns one. The pages that were loaded are still handed back.
    EXPECT_EQ(error, "");
    return out;
}

// The length test keeps size() - 4 from wrapping round on a short name. The match is
// case-sensitive.
bool isJpg(const Page& p) { return p.file.size() > 4 && p.file.substr(p.file.size() - 4) == ".jpg"; }

TEST(ArtPages, ElevenAtlasesPagesWithinTheLimitAndRegionsInsideApart) {
    const auto pages = allPages();
    ASSERT_EQ(std::count_if(pages.begin(), pages.end(), [](const Page& p) { return !p.onDemand; }), 11);
    for (const auto& p : pages) {
        SCOPED_TRACE(p.imagePath);
        if (!p.onDemand) {
            EXPECT_EQ(p.imagePath, p.name + (isJpg(p) ? ".jpg" : ".png"));
        }
        EXPECT_GT(p.width, 0);
        EXPECT_LE(p.width, 4096);
        EXPECT_LE(p.height, 4096);
        std::vector<const artfiles::Region*> rs;
        for (const auto& [n, r] : p.regions) {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= p.width && r.y + r.height <= p.height) << n;
            rs.push_back(&r);
        }
        for (size_t i = 0; i < rs.size(); ++i)
            for (size_t j = i + 1; j < rs.size(); ++j) {
                const auto &a = *rs[i], &b = *rs[j];
                const bool apart =
                    a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << "overlapping regions in " << p.name;
            }
    }
}

TEST(ArtPages, PngPagesCarryAnOpaqueWhiteSquare) {
    for (const auto& p : allPages()) {
        if (isJpg(p) || p.onDemand) continue;  // a page on demand draws with its atlas's own page
        SCOPED_TRACE(p.name);
        auto it = p.regions.find("__white");
        ASSERT_NE(it, p.regions.end());
        const auto px = artfiles::loadPixels(p.file);
        ASSERT_GT(px.width, 0);
        const auto& r = it->second;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(px.rgba[(static_cast<size_t>(y) * px.width + x) * 4 + c], 255) << x << "," << y;
    }
}

TEST(ArtPages, JpgPagesAreOpaqueJpegs) {
    for (const auto& p : allPages()) {
        if (!isJpg(p)) continue;
        SCOPED_TRACE(p.name);
        const auto bytes = artfiles::readFile(p.file);
        // The first two bytes are indexed below, so a missing or cut-off file has to stop the test
        // here.
        ASSERT_GE(bytes.size(), 3u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8);  // JPEG start of image: no alpha channel possible
        EXPECT_EQ(p.channels, 3);
    }
}

TEST(ArtPages, PagesOnDemandArePngsOfTheStatedSize) {
    int found = 0;
    for (const auto& p : allPages()) {
        if (!p.onDemand) continue;
        SCOPED_TRACE(p.imagePath);
        ++found;
        EXPECT_EQ(p.imagePath, p.name + "_" + std::to_string(found) + ".png");  // numbered from 1, one atlas has them
        EXPECT_FALSE(isJpg(p));
        EXPECT_EQ(p.width, p.statedWidth);
        EXPECT_EQ(p.height, p.statedHeight);
        EXPECT_FALSE(p.regions.empty());
    }
    EXPECT_EQ(found, 5);  // one per theme
}

}  // namespace
