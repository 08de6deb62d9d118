/*
 * Checks how texture atlases are read, looked up and removed, how a queue of assets loads across
 * frames, and which file names the app accepts. Atlases are built from the small page and XML of
 * the fixtures, with a software renderer standing in as the render device. The loading test writes
 * good and bad files to a temporary folder and lets app frames drive the queue. Bad input has to
 * end in a skipped entry, a null result or a log line, while the good assets beside it stay
 * usable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/AssetSource.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "support/LogCapture.h"
#include "tests/engine/Fixtures.h"
#include "tests/engine/SoftwareRenderer.h"

using namespace eng;

TEST(Atlas, ParsesRegionsFramesAndScale) {
    // Declared first, so the device is set before the page texture is made and is removed only
    // after the local textures and atlas are gone.
    SoftwareRenderer gpu;
    auto page = Texture::fromBitmap(fixturePage());
    // The XML says 2 and the argument says 4: the attribute wins, and the argument is only a
    // fallback.
    auto atlas = TextureAtlas::parse(page, fixtureAtlasXml(2), 4);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->scale(), 2);
    auto cell = atlas->texture("cell_1");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->region(), (Rect{32, 0, 16, 16}));
    EXPECT_DOUBLE_EQ(cell->width(), 8);  // 16 px at 2 px per unit
    auto trimmed = atlas->texture("trimmed");
    // Sizes come from the untrimmed frame: 20 / 2 = 10 and 22 / 2 = 11. The negative frame offsets
    // of -2 and -3 turn into a draw position of 1 and 1.5 inside it.
    EXPECT_DOUBLE_EQ(trimmed->width(), 10);
    EXPECT_DOUBLE_EQ(trimmed->height(), 11);
    EXPECT_EQ(trimmed->drawRect(), (Rect{1, 1.5, 8, 8}));
    EXPECT_NE(atlas->texture("other/a b"), nullptr);  // names keep spaces, slashes, @
    EXPECT_EQ(atlas->texture("nope"), nullptr);
    // without a scale attribute the set's factor applies
    std::string noScale =
        "<TextureAtlas imagePath=\"x.png\"><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"8\" "
        "height=\"8\"/></TextureAtlas>";
    EXPECT_DOUBLE_EQ(TextureAtlas::parse(page, noScale, 4)->texture("a")->width(), 2);
}

TEST(Atlas, MalformedDescriptionsAreRefusedOrSkipped) {
    SoftwareRenderer gpu;
    support::LogCapture log;
    auto page = Texture::fromBitmap(fixturePage());
    struct Case {
        const char* xml;
        bool parses;
        std::size_t entries;
    };
    // A broken document or a wrong root refuses the whole atlas, while a bad entry is merely left
    // out. In the last case "big" ends at 100 + 80 = 180 on a page 128 wide and the second entry
    // has no name, so just "ok" remains.
    const Case cases[] = {
        {"<TextureAtlas><SubTexture name=\"a\"", false, 0},  // truncated
        {"<Atlas/>", false, 0},                              // wrong root
        {"", false, 0},                                      // empty
        {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"8\" height=\"8\" "
         "rotated=\"true\"/></TextureAtlas>",
         true, 0},
        {"<TextureAtlas><SubTexture name=\"big\" x=\"100\" y=\"0\" width=\"80\" height=\"8\"/><SubTexture x=\"0\" "
         "y=\"0\" width=\"8\" height=\"8\"/><SubTexture name=\"ok\" x=\"0\" y=\"0\" width=\"8\" "
         "height=\"8\"/></TextureAtlas>",
         true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string error;
        auto atlas = TextureAtlas::parse(page, c.xml, 1, &error);
        EXPECT_EQ(atlas != nullptr, c.parses);
        if (atlas) EXPECT_EQ(atlas->textures().size(), c.entries);
        else EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(log.contains("rotated"));
    EXPECT_EQ(TextureAtlas::parse(nullptr, fixtureAtlasXml(), 1), nullptr);
}

TEST(Assets, PrefixLookupInByteOrderAndRemoval) {
    SoftwareRenderer gpu;
    AssetManager assets;
    auto page = Texture::fromBitmap(fixturePage());
    ASSERT_TRUE(assets.addTextureAtlas("fixture", page, fixtureAtlasXml()));
    // Names sort by bytes and not by number, so "cell_10" comes before "cell_2". Code that plays a
    // prefix as an animation gets its frames in this order.
    EXPECT_EQ(assets.getTextureNames("cell_"), (std::vector<std::string>{"cell_1", "cell_10", "cell_2", "cell_3@4x"}));
    EXPECT_EQ(assets.getTextureNames("other/"), (std::vector<std::string>{"other/a b", "other/b"}));
    // A prefix lookup has no notion of a whole name: "cell_1" also matches "cell_10", which gives
    // two.
    EXPECT_EQ(assets.getTextures("cell_1").size(), 2u);
    EXPECT_TRUE(assets.getTextures("zzz").empty());

    auto kept = assets.getTexture("cell_2");  // held elsewhere, as a game field would
    auto img = make<Image>(kept);
    assets.removeTextureAtlas("fixture");
    EXPECT_EQ(assets.getTexture("cell_2"), nullptr);
    // Removing the atlas disposes its textures even when others still hold them. A holder keeps a
    // valid object, but one that is disposed.
    EXPECT_TRUE(kept->isDisposed());
    EXPECT_DOUBLE_EQ(img->width(), 16);  // keeps its size, draws nothing
}

TEST(Assets, QueueReportsProgressBetweenFramesAndSurvivesBadFiles) {
    auto dir = std::filesystem::temp_directory_path() / ("nbx-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "atlas");
    fixturePage().savePng((dir / "atlas/fixture.png").string());
    std::ofstream(dir / "atlas/fixture.xml") << fixtureAtlasXml();
    std::ofstream(dir / "atlas/broken.xml") << "<TextureAtlas><SubTexture";
    std::ofstream(dir / "level.xml") << "<level><row/></level>";
    std::ofstream(dir / "font.ttf") << "not a font";

    Options o;
    o.headless = true;
    o.assetsDir = dir.string();
    App app(AppConfig{808, 1152}, o);
    ASSERT_TRUE(app.init());
    support::LogCapture log;
    AssetManager assets;
    assets.enqueueAtlas("fixture", "atlas/fixture.png?version=1", "atlas/fixture.xml?version=1");
    // Each bad request fails for its own reason: a truncated description, a missing picture, a
    // font file that is no font, and a path that leaves the assets folder.
    assets.enqueueAtlas("broken", "atlas/fixture.png", "atlas/broken.xml");
    assets.enqueueAtlas("missing", "atlas/missing.png", "atlas/fixture.xml");
    assets.enqueueXml("level", "level.xml");
    assets.enqueueTrueTypeFont("bad", "font.ttf");
    assets.enqueueXml("escape", "../secret.xml");
    std::vector<double> reports;
    assets.load([&](double r) { reports.push_back(r); });
    EXPECT_TRUE(reports.empty());  // never inside load
    // Ten frames leave room for the six queued items, since progress is reported from the frames
    // and not from load itself.
    for (int i = 0; i < 10; ++i) app.runFrame();
    // Failed items count as done too. Four of the six fail here, and progress still has to reach
    // 1.0, or a loading screen waiting for it would never end.
    EXPECT_EQ(reports, (std::vector<double>{1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6, 1.0}));
    EXPECT_NE(assets.getTexture("cell_1"), nullptr);
    EXPECT_EQ(assets.getTextureAtlas("broken"), nullptr);
    EXPECT_EQ(assets.getTextureAtlas("missing"), nullptr);
    ASSERT_NE(assets.getXml("level"), nullptr);
    // What is stored is the document, so the root element is reached as its child.
    EXPECT_TRUE(assets.getXml("level")->child("level"));
    EXPECT_EQ(assets.getXml("escape"), nullptr);
    EXPECT_TRUE(log.contains("asset failed: broken"));
    EXPECT_TRUE(log.contains("asset failed: missing"));
    EXPECT_TRUE(log.contains("asset failed: bad"));
    EXPECT_TRUE(log.contains("asset failed: escape"));
    EXPECT_EQ(assets.requests().front(), "atlas/fixture.png?version=1");  // the query is kept in the record
    std::filesystem::remove_all(dir);
}

TEST(Assets, AppFileResolutionRefusesEscapes) {
    AssetSource::setRoot("/data/app");
    struct Case {
        const char* url;
        const char* expected;  // nullptr = refused
    };
    // Only a whole ".." segment is an escape, so "..foo" is an ordinary name, while "xml/../../x"
    // is refused although it starts inside the root. Absolute paths, anything with a scheme and
    // backslashes are refused as well, and a query is cut off before the root is put in front.
    const Case cases[] = {
        {"xml/map.xml?alea=5", "/data/app/xml/map.xml"},
        {"atlas/a b/4/x.png", "/data/app/atlas/a b/4/x.png"},
        {"../etc/passwd", nullptr},
        {"xml/../../x", nullptr},
        {"/etc/passwd", nullptr},
        {"http://example.com/x.png", nullptr},
        {"file:x.png", nullptr},
        {"a\\b.png", nullptr},
        {"", nullptr},
        {"..foo/bar", "/data/app/..foo/bar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = AssetSource::resolve(c.url);
        if (c.expected) EXPECT_EQ(r, std::optional<std::string>(c.expected));
        else EXPECT_FALSE(r.has_value());
    }
    AssetSource::setRoot("");
}
