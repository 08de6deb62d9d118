// The pictures outside the atlases: the collision atlas, the loading screen,
// the default portraits and the web icon, and that the program embeds the
// generated ones as written.
#include "ArtFiles.h"

#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

namespace {

using artfiles::appDir;
using artfiles::genDir;

TEST(ArtOutputs, CollisionAtlasHoldsBothRocketsLikeTheMap) {
    std::string error;
    const auto misc = artfiles::loadPage(genDir() + "/embed", "misc", "png", error);
    const auto menu = artfiles::loadGroup("menu", error);
    ASSERT_EQ(error, "");
    EXPECT_LE(misc.width, 256);
    EXPECT_LE(misc.height, 256);
    const auto missile = artfiles::loadPixels(misc.file);
    for (const char* prefix : {"anims/rocket1/", "anims/rocket2/"}) {
        // withPrefix() takes a list of pages, so the single page is wrapped in one.
        const auto frames = artfiles::withPrefix({misc}, prefix);
        ASSERT_EQ(frames.size(), 4u) << prefix;
        for (const auto& n : frames) {
            // Same art as the map's rockets: compare the pixels.
            const auto& a = misc.regions.at(n);
            const auto* b = artfiles::find(menu, n);
            ASSERT_TRUE(b) << n;
            // Equal sizes come first because the loops below use the bounds of a for both
            // pictures.
            ASSERT_EQ(a.width, b->width);
            ASSERT_EQ(a.height, b->height);
            const auto mapPage = artfiles::loadPixels(appDir() + "/atlas/menu/4/" + b->atlas + ".png");
            int opaque = 0;
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x) {
                    // Each frame is read from its own corner on its own page, so the two may be
                    // packed in different places. Alpha alone is compared; a difference in colour
                    // would pass.
                    ASSERT_EQ(missile.alpha(a.x + x, a.y + y), mapPage.alpha(b->x + x, b->y + y)) << n;
                    opaque += missile.alpha(a.x + x, a.y + y) > 128;
                }
            // A 30x60 frame needs more than 300 pixels with alpha above 128.
            EXPECT_GT(opaque, a.width * a.height / 6) << n << " is nearly empty: the pixel test would never hit";
        }
    }
}

TEST(ArtOutputs, LoadingScreenBarFitsTheTrack) {
    const auto bg = artfiles::loadPixels(genDir() + "/embed/preloaderBg.png");
    const auto bar = artfiles::loadPixels(genDir() + "/embed/preloaderBar.png");
    // A bar of zero width would pass the opacity loop below without a single pixel being read.
    ASSERT_GT(bg.width, 0);
    ASSERT_GT(bar.width, 0);
    EXPECT_LE(bar.width, bg.width - 4);
    // A bar 20 high needs a background at least 485 high.
    EXPECT_GE(bg.height, 465 + bar.height);
    // The bar is fully opaque, so stretching it shows no holes.
    for (int y = 0; y < bar.height; ++y)
        for (int x = 0; x < bar.width; ++x) ASSERT_EQ(bar.alpha(x, y), 255u);
}

TEST(ArtOutputs, DefaultPortraitsAndIcon) {
    struct Case {
        const char* file;
        int w, h;
        bool roundCorners;
    };
    for (const Case& c :
         {Case{"avatar/AvatarHead.png", 338, 338, true}, Case{"avatar/fem-avatar-1.png", 800, 1200, false},
          Case{"web/icon-144.png", 144, 144, false}}) {
        SCOPED_TRACE(c.file);
        const auto px = artfiles::loadPixels(appDir() + "/" + c.file);
        ASSERT_EQ(px.width, c.w);
        ASSERT_EQ(px.height, c.h);
        EXPECT_EQ(px.alpha(c.w / 2, c.h / 2), 255u);
        if (c.roundCorners) {
            // Alpha is unsigned, so the sum is zero only if both corners are fully clear. For the
            // 338 px portrait the points are (2, 2) and (335, 335); the other two corners are not
            // read.
            EXPECT_EQ(px.alpha(2, 2) + px.alpha(c.w - 3, c.h - 3), 0u);
        }
    }
}

TEST(ArtOutputs, ProgramEmbedsTheGeneratedFiles) {
    struct Case {
        const char* resource;
        const char* file;
    };
    for (const Case& c :
         {Case{"MISC_XML", "misc.xml"}, Case{"MISC_PNG", "misc.png"}, Case{"preloaderBg", "preloaderBg.png"},
          Case{"preloaderBar", "preloaderBar.png"}, Case{"font_btn.png", "fonts/font_btn.png"},
          Case{"font_btn.xml", "fonts/font_btn.xml"}, Case{"gameGuiFont.png", "fonts/gameGuiFont.png"},
          Case{"gameGuiFont.xml", "fonts/gameGuiFont.xml"}, Case{"shopNumFont.png", "fonts/shopNumFont.png"},
          Case{"shopNumFont.xml", "fonts/shopNumFont.xml"}}) {
        // Resource names and file names differ in places, such as "MISC_XML" for misc.xml, so each
        // pair is spelled out.
        const auto bytes = eng::Resources::get(c.resource);
        const auto file = artfiles::readFile(genDir() + "/embed/" + c.file);
        // An empty file would equal an empty resource, so it is ruled out before the comparison.
        ASSERT_FALSE(file.empty()) << c.file;
        // With both end iterators given, std::equal also compares the lengths, so a resource cut
        // short does not match.
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin(), file.end())) << c.resource;
    }
}

}  // namespace
