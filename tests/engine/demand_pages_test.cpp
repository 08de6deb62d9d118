// Atlas pages that load on demand: their textures exist from the atlas's
// load, at their sizes, and draw nothing until a page is kept; keeping some
// pages loads them and lets the others go; a missing, bad or mis-sized page
// fails with a log line naming it and leaves its textures empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "support/LogCapture.h"
#include "tests/engine/Fixtures.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// Lays the textures out as 16-pixel cells side by side from the left edge: {"red", "red2"} gives x
// = 0 and x = 16, which fills a page 32 wide. The width and height go into the description as
// given and are not compared with the picture, so a page can claim a size its file does not have.
std::string page(const std::string& image, int w, int h, const std::vector<std::string>& names) {
    std::string xml = "  <Page imagePath=\"" + image + "\" width=\"" + std::to_string(w) + "\" height=\"" +
        std::to_string(h) + "\">\n";
    for (std::size_t i = 0; i < names.size(); ++i)
        xml += "    <SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(16 * i) +
            "\" y=\"0\" width=\"16\" height=\"16\" opaque=\"true\"/>\n";
    return xml + "  </Page>\n";
}

class DemandPages : public ::testing::Test {
protected:
    // The pictures and the description must be on disk before the atlas is queued at the end.
    // base_5.png is described but never written, which makes it the missing page.
    void SetUp() override {
        fs::create_directories(dir / "atlas");
        fixturePage().savePng((dir / "atlas/base.png").string());
        Bitmap(32, 16, kRed).savePng((dir / "atlas/base_1.png").string());
        Bitmap(32, 16, kBlue).savePng((dir / "atlas/base_2.png").string());
        // Starts with a PNG signature and then breaks off, so the file is found and fails only
        // when it is decoded.
        std::ofstream(dir / "atlas/base_3.png") << "\x89PNG\r\n\x1a\n cut short";
        Bitmap(32, 16, kRed).savePng((dir / "atlas/base_4.png").string());  // the description says 64 wide
        std::ofstream(dir / "atlas/base.xml")
            << "<TextureAtlas imagePath=\"base.png\" scale=\"1\">\n"
               "  <SubTexture name=\"cell_1\" x=\"16\" y=\"0\" width=\"16\" height=\"16\"/>\n"
            << page("base_1.png", 32, 16, {"red", "red2"}) << page("base_2.png", 32, 16, {"blue"})
            << page("base_3.png", 32, 16, {"cut"}) << page("base_4.png", 64, 16, {"wide"})
            << page("base_5.png", 32, 16, {"missing"}) << "</TextureAtlas>\n";
        Options o;
        o.headless = true;
        o.assetsDir = dir.string();
        app = std::make_unique<App>(AppConfig{808, 1152}, o);
        ASSERT_TRUE(app->init());
        assets.enqueueAtlas("themes", "atlas/base.png?version=1", "atlas/base.xml?version=1");
        assets.load(nullptr);
        // Loading advances with the app's frames. The limit of 20 turns a load that never finishes
        // into a failed assertion below instead of a hang.
        for (int i = 0; assets.isLoading() && i < 20; ++i) app->runFrame();
        ASSERT_NE(assets.getTextureAtlas("themes"), nullptr);
    }
    void TearDown() override {
        // The app is reset here, before the fixture's members are destroyed, so without this purge
        // the assets would outlive it.
        assets.purge();
        app.reset();
        fs::remove_all(dir);
    }
    // Asks the page, not the texture, so two textures of one page give the same answer. The name
    // must be known to the atlas, as the result of getTexture is used without a null check.
    bool holds(const std::string& name) { return assets.getTexture(name)->page()->holdsPixels(); }
    // Quads drawn for an image of the texture alone on the stage.
    int quadsOf(const std::string& name) {
        auto image = make<Image>(assets.getTexture(name));
        app->stage().addChild(image);
        // Counts the quads of the whole stage, so nothing else that draws may be on it. Taking the
        // image off again keeps the next count clean.
        const int quads = app->renderNow().quads;
        image->removeFromParent(true);
        return quads;
    }

    // The process id keeps test processes running at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("nbx-demand-" + std::to_string(::getpid()));
    std::unique_ptr<App> app;
    AssetManager assets;
};

}  // namespace

TEST_F(DemandPages, TexturesWaitAtTheirSizesAndOnlyTheKeptPagesHoldPixels) {
    // The cut and wide pages are here too: sizes come from the description, so a bad picture goes
    // unnoticed until its page is asked for.
    for (const char* name : {"red", "blue", "cut", "wide"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(assets.getTexture(name), nullptr);
        EXPECT_DOUBLE_EQ(assets.getTexture(name)->width(), 16);
        EXPECT_FALSE(holds(name));
        EXPECT_FALSE(assets.getTexture(name)->isDisposed());
        EXPECT_EQ(quadsOf(name), 0);
    }
    EXPECT_TRUE(assets.getTexture("cell_1")->page()->holdsPixels());  // the atlas's own page loads with it
    struct Step {
        std::vector<std::string> keep;
        bool red, blue;
    };
    // The steps share one asset manager and each starts from the state the last one left. Going
    // from red to blue shows red let go, an unknown name such as "nope" is no failure, an empty
    // list lets both pages go, and the last step loads red a second time.
    const Step steps[] = {
        {{"red"}, true, false},          {{"blue"}, false, true}, {{"red2", "blue"}, true, true},
        {{"blue", "nope"}, false, true}, {{}, false, false},      {{"red"}, true, false},
    };
    // Taken after the atlas has loaded, so its own page is already counted and the differences
    // below show only red's and blue's pages.
    const int pagesBefore = TexturePage::liveCount();
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::PrintToString(s.keep));
        EXPECT_TRUE(assets.keepPagesFor(s.keep));
        EXPECT_EQ(holds("red"), s.red);
        EXPECT_EQ(holds("red2"), s.red);  // one page, both its textures
        EXPECT_EQ(holds("blue"), s.blue);
        EXPECT_EQ(quadsOf("red"), s.red ? 1 : 0);
        EXPECT_EQ(quadsOf("blue"), s.blue ? 1 : 0);
        EXPECT_EQ(TexturePage::liveCount() - pagesBefore, int(s.red) + int(s.blue));
    }
    // The page's own pixels, beside the atlas's image with its query.
    auto image = make<Image>(assets.getTexture("red"));
    // The last step kept red, so this image has pixels. It covers 100 to 116 both ways, and the
    // pixel read at (108, 108) is its middle.
    image->setPosition(100, 100);
    app->stage().addChild(image);
    const fs::path file = dir / "shot.png";
    ASSERT_TRUE(app->screenshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    auto shot = Bitmap::decode(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->pixel(108, 108), kRed);
    const auto& requested = assets.requests();
    EXPECT_NE(std::find(requested.begin(), requested.end(), "atlas/base_1.png?version=1"), requested.end());
}

TEST_F(DemandPages, ABadPageFailsWithALineNamingItAndDrawsNothing) {
    struct Case {
        const char* texture;
        const char* line;
    };
    const Case cases[] = {
        {"cut", "asset failed: atlas/base_3.png?version=1: image does not decode"},
        {"wide", "asset failed: atlas/base_4.png?version=1: picture of another size than its atlas says"},
        {"missing", "asset failed: atlas/base_5.png?version=1: missing file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture);
        // A new capture for each case, so the line found must come from this case's call.
        support::LogCapture log;
        EXPECT_FALSE(assets.keepPagesFor({c.texture, "blue"}));
        EXPECT_TRUE(log.contains(c.line)) << ::testing::PrintToString(log.lines);
        EXPECT_FALSE(holds(c.texture));
        EXPECT_EQ(quadsOf(c.texture), 0);
        EXPECT_TRUE(holds("blue"));  // the good page of the same call loads
    }
    EXPECT_TRUE(assets.keepPagesFor({"red"}));  // and later calls still work
    EXPECT_TRUE(holds("red"));
}

TEST_F(DemandPages, ReleasingTheAtlasLetsItsLoadedPagesGo) {
    const int pagesBefore = TexturePage::liveCount();
    ASSERT_TRUE(assets.keepPagesFor({"red", "blue"}));
    EXPECT_EQ(TexturePage::liveCount(), pagesBefore + 2);
    // This reference keeps the texture object alive after the atlas is gone, so its disposed state
    // can still be read.
    auto red = assets.getTexture("red");
    assets.removeTextureAtlas("themes");
    EXPECT_TRUE(red->isDisposed());
    // With N pages before, keeping red and blue makes N + 2, and removing the atlas takes away
    // three, which leaves N - 1.
    EXPECT_EQ(TexturePage::liveCount(), pagesBefore - 1);  // the two and the atlas's own page
    EXPECT_EQ(assets.getTexture("red"), nullptr);
    EXPECT_TRUE(assets.keepPagesFor({"red"}));  // nothing left to load: not a failure
}
