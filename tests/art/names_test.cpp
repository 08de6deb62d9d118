// Every texture name, numbered set and frame prefix the game asks for must be
// in the atlases of its group, with the frame counts its clips need.
#include "ArtFiles.h"
#include "Manifest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

namespace {

using artfiles::Page;

// The first list is taken by value, so appending changes a copy and the caller's pages stay as
// they were.
std::vector<Page> concat(std::vector<Page> a, const std::vector<Page>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A prefix "a/" with 1 gives "a/0001", and "a" with 12 gives "a_0012". The empty check must come
// first, since back() on an empty string is undefined. Four digits are a minimum width, so 10000
// would print all five.
std::string frameName(const std::string& prefix, int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, !prefix.empty() && prefix.back() == '/' ? "%04d" : "_%04d", i);
    return prefix + buf;
}

// Problems with one group's names; `loaded` is what is in memory with it (common + group).
std::vector<std::string> problems(const manifest::Group& g, const std::vector<Page>& own,
                                  const std::vector<Page>& loaded) {
    // Problems are collected as text and not asserted one by one, so a single run lists everything
    // wrong with the group.
    std::vector<std::string> out;
    std::vector<std::string> exact = g.names;
    for (const auto& s : g.sets)
        for (auto& n : manifest::expand(s)) exact.push_back(n);
    // Exact names must be in the group's own pages. Prefixes, further down, are searched in
    // everything loaded with the group, so frames from common can satisfy them too.
    for (const auto& n : exact)
        if (!artfiles::find(own, n)) out.push_back("missing \"" + n + "\"");
    for (const auto& p : g.prefixes) {
        const auto found = artfiles::withPrefix(loaded, p.prefix);
        const int count = static_cast<int>(found.size());
        // With a minimum of 4 and no maximum, 3 frames are reported as "has 3 frames, wants 4+".
        // With 4 and 6, 7 frames are reported as "wants 4..6".
        if (count < p.minFrames || (p.maxFrames && count > p.maxFrames)) {
            out.push_back("prefix \"" + std::string(p.prefix) + "\" has " + std::to_string(count) + " frames, wants " +
                          std::to_string(p.minFrames) + (p.maxFrames ? ".." + std::to_string(p.maxFrames) : "+"));
            // After a wrong count the order and size checks are skipped. They read found[0], so a
            // prefix in the manifest needs a minimum of at least 1 for an empty result to end
            // here.
            continue;
        }
        // Ascending name order is play order, and nothing else shares the prefix.
        for (int i = 0; i < count; ++i)
            if (found[i] != frameName(p.prefix, i + 1))
                out.push_back("prefix \"" + std::string(p.prefix) + "\": frame " + std::to_string(i + 1) + " is \"" +
                              found[i] + "\"");
        // Frames are compared by their full frame size, not by the size of the region on the page,
        // and the first frame sets the measure.
        const auto* first = artfiles::find(loaded, found[0]);
        for (const auto& n : found) {
            const auto* r = artfiles::find(loaded, n);
            if (r->frameWidth != first->frameWidth || r->frameHeight != first->frameHeight)
                out.push_back("\"" + n + "\" differs in size from the first frame of \"" + p.prefix + "\"");
        }
    }
    return out;
}

std::string join(const std::vector<std::string>& v) {
    std::ostringstream os;
    for (const auto& s : v) os << "  " << s << "\n";
    return os.str();
}

struct Size {
    const char* name;
    int w, h;
};

std::vector<std::string> sizeProblems(const std::vector<Page>& pages, const std::vector<Size>& sizes) {
    std::vector<std::string> out;
    for (const auto& s : sizes) {
        const auto* r = artfiles::find(pages, s.name);
        // A name that is not found is passed over here; reporting missing names is the work of
        // problems().
        if (r && (r->frameWidth != s.w || r->frameHeight != s.h))
            out.push_back(std::string("\"") + s.name + "\" is " + std::to_string(r->frameWidth) + "x" +
                          std::to_string(r->frameHeight) + ", the game assumes " + std::to_string(s.w) + "x" +
                          std::to_string(s.h));
    }
    return out;
}

// GoogleTest builds a new fixture for each test, so both groups are loaded afresh every time and
// no test sees another's changes.
class ArtNames : public ::testing::Test {
protected:
    void SetUp() override {
        common = artfiles::loadGroup("common", error);
        menu = artfiles::loadGroup("menu", error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // both groups having loaded.
        ASSERT_EQ(error, "");
    }
    std::string error;
    std::vector<Page> common, menu;
};

TEST_F(ArtNames, CommonAndMenuGroupsHoldEveryName) {
    auto p = problems(manifest::common(), common, common);
    auto m = problems(manifest::menu(), menu, concat(common, menu));
    p.insert(p.end(), m.begin(), m.end());
    EXPECT_TRUE(p.empty()) << join(p);
}

TEST_F(ArtNames, CommonAndMenuSizesTheScreensRelyOn) {
    std::vector<Size> sizes = {{"shop/gems/gemShop_item_02teacup@4x", 204, 173},
                               {"shop/gems/gemShop_item_05handCart@4x", 204, 173},
                               {"shop/gems/gemShop_item_08mineCart@4x", 204, 173},
                               {"mainSheet/shotMtrBgFill", 50, 50}};
    auto p = sizeProblems(common, sizes);
    // The slot keeps its size when locked; the map is as wide as part1 and tall enough for every slot.
    const auto* lvl = artfiles::find(menu, "Level");
    const auto* locked = artfiles::find(menu, "locked level");
    // Both pointers are dereferenced next, so a missing name has to stop the test here.
    ASSERT_TRUE(lvl && locked);
    EXPECT_EQ(lvl->width, locked->width);
    EXPECT_EQ(lvl->height, locked->height);
    double y = 0;
    // The parts are stacked from 6 down to 1, and each one except part1 gives up a pixel to
    // overlap its neighbour. Six parts 500 high reach 499, 998, 1497, 1996, 2495 and finally 2995,
    // not 3000.
    for (int n = 6; n >= 1; --n) {
        const auto* part = artfiles::find(menu, "part" + std::to_string(n));
        ASSERT_TRUE(part);
        EXPECT_EQ(part->width, artfiles::find(menu, "part1")->width) << "part" << n;
        y = (n == 1) ? y + part->height : static_cast<int>(y + part->height) - 1;
    }
    // A stack of 2995 would leave room for a slot up to 355 high.
    EXPECT_GE(y, 2640 + lvl->height);
    EXPECT_TRUE(p.empty()) << join(p);
}

TEST_F(ArtNames, MainTitleKeepsItsTopBandClear) {
    // The menu places the title 136 px above the screen top.
    const auto* r = artfiles::find(menu, "mainTitle");
    ASSERT_TRUE(r);
    const auto px = artfiles::loadPixels(artfiles::appDir() + "/atlas/menu/4/" + r->atlas + ".png");
    ASSERT_GT(px.width, 0);
    unsigned maxAlpha = 0;
    // The rows are counted from the region's top in page coordinates, and the highest alpha is
    // kept, so a single pixel that is not fully clear fails the test.
    for (int y = r->y; y < r->y + 136; ++y)
        for (int x = r->x; x < r->x + r->width; ++x) maxAlpha = std::max(maxAlpha, px.alpha(x, y));
    EXPECT_EQ(maxAlpha, 0u);
}

TEST_F(ArtNames, NamesAreUniqueAcrossWhatIsLoadedTogether) {
    std::string err;
    const std::vector<Page> game = artfiles::loadGroup("game", err);
    // Menu and game are each checked together with common but not against each other, so the same
    // name may occur in both.
    const std::vector<Page>* groups[] = {&menu, &game};
    for (const auto* group : groups) {
        // The set starts empty for each pairing; otherwise the names of common would count as
        // repeated on the second pass.
        std::set<std::string> seen;
        const std::vector<Page>* loaded[] = {&common, group};
        for (const auto* pages : loaded)
            for (const auto& p : *pages)
                for (const auto& [n, r] : p.regions)
                    if (n != "__white") {
                        // insert() reports false in second when the name is already there.
                        // "__white" is exempt because each ordinary png page carries its own.
                        EXPECT_TRUE(seen.insert(n).second) << "\"" << n << "\" twice (" << p.name << ")";
                    }
    }
}

// Expected to fail until the game group's drawings are in.
TEST(ArtGameGroup, HoldsEveryNameWithItsFrames) {
    std::string error;
    const auto common = artfiles::loadGroup("common", error);
    const auto game = artfiles::loadGroup("game", error);
    ASSERT_EQ(error, "");
    // Exact names must come from the game pages themselves, while frame prefixes may also be met
    // by common.
    auto p = problems(manifest::game(), game, concat(common, game));
    std::vector<Size> sizes = {{"menuSt/shopItemBgUp", 204, 173},
                               {"menuSt/shopItemBgDn", 204, 173},
                               {"m1_bg", 768, 1024},
                               {"m2_bg", 768, 1024},
                               {"m3_bg", 768, 1024},
                               {"m4_bg", 768, 1024},
                               {"m5_bg", 768, 1024},
                               {"mainSheet/block_norm1_0001", 72, 24},
                               {"mainSheet/block_double_1_0001", 72, 24},
                               {"mainSheet/block_ice_0001", 72, 24},
                               {"mainSheet/block_solid_0001", 72, 24}};
    // These sizes are looked up in the game pages alone, and the results join the same list, so
    // one failure message shows both kinds of problem.
    auto s = sizeProblems(game, sizes);
    p.insert(p.end(), s.begin(), s.end());
    EXPECT_TRUE(p.empty()) << p.size() << " problems:\n" << join(p);
}

}  // namespace
