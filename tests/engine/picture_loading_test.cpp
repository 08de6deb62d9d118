// Pictures from file to texture through the asset queue: what the page holds
// matches the file (channel order, rows, transparency, the lower depth of
// opaque pictures), items complete in queue order with several a frame and
// the same frames every run, bad or cut-short files fail with a reason while
// the queue goes on, and a released atlas draws nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/RenderDevice.h"
#include "engine/display/TextureUpload.h"
#include "support/LogCapture.h"
#include "tests/engine/Fixtures.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Channels that differ from each other everywhere, so a swap or a shifted row shows.
std::uint32_t patternArgb(int x, int y) {
    // At (10, 4) red is 40, green 20 and blue 255 - 28 = 227, giving 0xFF2814E3. In a 64 x 48
    // picture no channel wraps: red ends at 252, green at 235, and blue stays at 35 or more.
    return 0xFF000000u | std::uint32_t((x * 4) & 0xFF) << 16 | std::uint32_t((y * 5) & 0xFF) << 8 |
        std::uint32_t(255 - ((x + y) * 2 & 0xFF));
}

// With clearStripe the last four rows are white with zero alpha. If transparency got lost on the
// way, they would show up as white instead of the stage.
Bitmap pattern(int w, int h, bool clearStripe) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, clearStripe && y >= h - 4 ? 0x00FFFFFFu : patternArgb(x, y));
    return b;
}

void writeJpeg(const Bitmap& b, const fs::path& file) {
    // The writer takes four channels as R, G, B, A and drops the alpha, as JPEG has none, so only
    // opaque patterns keep their look here.
    stbi_write_jpg(file.string().c_str(), b.width(), b.height(), 4, b.pixels(), 95);
}

std::vector<unsigned char> bytesOf(const fs::path& file) {
    // The stream-buffer iterator takes raw bytes and skips no whitespace. A file that cannot be
    // opened gives an empty vector, not an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& file, const std::vector<unsigned char>& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before anything queues it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The largest difference among blue, green and red; alpha is not looked at. 0x102030 against
// 0x102838 differs by 0, 8 and 8, so the result is 8.
int channelError(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return worst;
}

// Against the pattern at (x, y) or a neighbour: the renderer's nearest
// sampling may land a pixel off, a swapped channel or a skewed row never.
int patternError(std::uint32_t drawn, int x, int y) {
    // Starts at the largest error a channel can have and keeps the best of nine positions. A
    // neighbour in x differs by 4 in red, so an exact copy landing one pixel off still scores 0.
    int best = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) best = std::min(best, channelError(drawn, patternArgb(x + dx, y + dy)));
    return best;
}

class PictureLoading : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir);
        // The PNG gets the clear rows and the JPEG does not, so there is one picture with
        // transparency and one without. All files are written before the app starts on this
        // folder.
        pattern(64, 48, true).savePng((dir / "pattern.png").string());
        writeJpeg(pattern(64, 48, false), dir / "photo.jpg");
        fixturePage().savePng((dir / "fixture.png").string());
        std::ofstream(dir / "fixture.xml") << fixtureAtlasXml();
        std::ofstream(dir / "doc.xml") << "<doc/>";
        Options o;
        o.headless = true;
        o.assetsDir = dir.string();
        app = std::make_unique<App>(AppConfig{808, 1152}, o);
        ASSERT_TRUE(app->init());
    }
    void TearDown() override {
        // The setting is static and outlives the fixture, so a test that turned it on would
        // otherwise change the ones run after it.
        TextureUpload::setLowDepth(false);  // the default
        app.reset();
        fs::remove_all(dir);
    }
    // Runs frames until the manager's load is over (at most n); `frame`
    // counts them from 1.
    int loadAll(AssetManager& assets, std::function<void(double)> onProgress = nullptr, int n = 20) {
        assets.load(std::move(onProgress));
        // `frame` is set before runFrame, so a progress callback during the first frame reads 1.
        // The loop leaves it one too high, hence the minus 1 below. The cap makes a load that
        // never ends show up as missing assets instead of hanging the run.
        for (frame = 1; assets.isLoading() && frame <= n; ++frame) app->runFrame();
        return frame - 1;
    }
    // The stage as drawn now.
    Bitmap shot() {
        // Goes by way of a PNG file and back. If the screenshot or the decoding fails, the result
        // is an empty bitmap.
        const fs::path file = dir / "shot.png";
        EXPECT_TRUE(app->screenshot(file.string()));
        auto bmp = Bitmap::decode(bytesOf(file));
        return bmp ? *bmp : Bitmap();
    }
    // ... with `texture` at the top-left corner, at `scale`.
    Bitmap drawn(const Ref<Texture>& texture, double scale = 1) {
        auto image = make<Image>(texture);
        image->setScale(scale);
        app->stage().addChild(image);
        Bitmap b = shot();
        // The image leaves the stage again, so later shots in the same test show nothing of it.
        image->removeFromParent(true);
        return b;
    }

    // The process id keeps test runs going on at the same time out of each other's folder, which
    // TearDown deletes whole.
    fs::path dir = fs::temp_directory_path() / ("nbx-pictures-" + std::to_string(::getpid()));
    std::unique_ptr<App> app;
    int frame = 0;
};

}  // namespace

TEST_F(PictureLoading, PagesHoldTheFilesPixels) {
    struct Case {
        const char* file;
        bool lowDepth;
        // Low depth is a wish that only an opaque picture follows: the PNG has clear rows and
        // stays at 32 bits although its case asks for less.
        Uint32 format;  // what the page keeps
        int worst;      // channel error (JPEG is lossy; 565 drops bits and dithers)
        double mean;    // of the pixels' worst channel
    };
    const Case cases[] = {
        {"pattern.png", true, SDL_PIXELFORMAT_RGBA32, 0, 0.01},
        {"photo.jpg", true, SDL_PIXELFORMAT_RGB565, 28, 10},
        {"photo.jpg", false, SDL_PIXELFORMAT_RGBA32, 20, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.lowDepth ? " low depth" : ""));
        // Set before the load, as the page's format is settled there. The manager is new for each
        // case, so photo.jpg is loaded again at the other depth.
        TextureUpload::setLowDepth(c.lowDepth);
        AssetManager assets;
        assets.enqueueTexture("picture", c.file);
        loadAll(assets);
        auto tex = assets.getTexture("picture");
        ASSERT_NE(tex, nullptr);
        EXPECT_EQ(tex->width(), 64);
        EXPECT_EQ(tex->height(), 48);
        Uint32 format = 0;
        ASSERT_EQ(SDL_QueryTexture(tex->page()->sdl(), &format, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(format, c.format);
        // Being opaque does not depend on the depth: the photo is opaque in both of its cases, and
        // the PNG with its clear rows is not.
        EXPECT_EQ(tex->page()->isOpaque(), c.format != SDL_PIXELFORMAT_RGBA32 || std::string(c.file) == "photo.jpg");

        // Whole at 1:1, and a part of it stretched: the renderer may stretch
        // 16-bit pixels its own way.
        struct View {
            int scale, x0, y0, w, h;
        };
        // The first view stops at row 44, where the clear rows begin. The second takes a 40 x 32
        // part from (16, 8) and draws it as 80 x 64, well clear of them too.
        for (const View& v : {View{1, 0, 0, 64, 44}, View{2, 16, 8, 40, 32}}) {
            SCOPED_TRACE(v.scale);
            const Ref<Texture> part =
                v.scale == 1 ? tex : tex->sub(Rect{double(v.x0), double(v.y0), double(v.w), double(v.h)});
            const Bitmap shot = drawn(part, v.scale);
            int worst = 0;
            double total = 0;
            for (int y = 0; y < v.h * v.scale; ++y)
                for (int x = 0; x < v.w * v.scale; ++x) {
                    // Maps the drawn pixel back to its source by whole division: in the doubled
                    // view x = 5 comes from column 16 + 5 / 2 = 18.
                    const int e = patternError(shot.pixel(x, y), v.x0 + x / v.scale, v.y0 + y / v.scale);
                    worst = std::max(worst, e);
                    total += e;
                }
            EXPECT_LE(worst, c.worst);
            EXPECT_LE(total / (v.w * v.h * v.scale * v.scale), c.mean);
        }
        if (std::string(c.file) == "pattern.png") {  // the clear rows show the stage
            // Row 46 is one of the clear rows 44 to 47, and (700, 1000) is a spot where nothing is
            // drawn, so equal colours mean the stage shows through.
            const Bitmap shot = drawn(tex);
            for (int x = 0; x < 64; ++x) EXPECT_EQ(shot.pixel(x, 46), shot.pixel(700, 1000)) << x;
        }
    }
}

TEST_F(PictureLoading, ItemsCompleteInQueueOrderSeveralAFrameAndTheSameFramesEveryRun) {
    struct Queued {
        const char* name;
        std::function<bool(const AssetManager&)> present;
    };
    auto texture = [](const char* n) { return [n](const AssetManager& a) { return a.getTexture(n) != nullptr; }; };
    auto doc = [](const char* n) { return [n](const AssetManager& a) { return a.getXml(n) != nullptr; }; };
    const std::vector<Queued> queue = {
        {"pattern", texture("pattern")}, {"doc", doc("doc")},   {"photo", texture("photo")},
        {"atlas", texture("cell_1")},    {"doc2", doc("doc2")}, {"pattern2", texture("pattern2")},
    };
    // One list per run of (frame number, progress ratio), so comparing the two lists compares both
    // the order and the timing of completion.
    std::vector<std::pair<int, double>> runs[2];
    for (auto& run : runs) {
        AssetManager assets;
        assets.enqueueTexture("pattern", "pattern.png");
        assets.enqueueXml("doc", "doc.xml");
        // The part from the question mark on is not in the file's name on disk, so the load has to
        // look past it to find photo.jpg.
        assets.enqueueTexture("photo", "photo.jpg?version=1");
        // Picture and description together count as one item of the queue; its cell_1 texture
        // serves as the sign that it is complete.
        assets.enqueueAtlas("atlas", "fixture.png", "fixture.xml");
        assets.enqueueXml("doc2", "doc.xml");
        assets.enqueueTexture("pattern2", "pattern.png");
        loadAll(assets, [&](double ratio) {
            run.emplace_back(frame, ratio);
            // Turns the ratio back into a count, rounding because sixths are not exact: 0.5 * 6
            // gives 3, so the first three items must be there and the last three not yet.
            const std::size_t done = std::size_t(std::lround(ratio * double(queue.size())));
            for (std::size_t i = 0; i < queue.size(); ++i)
                EXPECT_EQ(queue[i].present(assets), i < done) << queue[i].name << " after " << done << " items";
        });
        // One progress call per item, no more and no fewer. Otherwise the first and last entries
        // read below would not stand for the first and last items.
        ASSERT_EQ(run.size(), queue.size());
        EXPECT_EQ(run.back().second, 1.0);
        EXPECT_EQ(run.front().first, run.back().first) << "a queue of small items takes one frame";
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(PictureLoading, BadOrCutShortPicturesFailWithAReasonAndTheQueueGoesOn) {
    const auto png = bytesOf(dir / "pattern.png"), jpeg = bytesOf(dir / "photo.jpg");
    // Takes its bytes by value, so the originals stay whole for the other cases. The minimum keeps
    // resize from growing a short file with zeros.
    auto cut = [](std::vector<unsigned char> b, std::size_t n) { return b.resize(std::min(n, b.size())), b; };
    auto spoiled = [](std::vector<unsigned char> b) {
        // Changes up to 64 bytes from a third of the way in and keeps the length, so the file is
        // damaged but not short. XOR with a nonzero value is sure to alter each byte.
        for (std::size_t i = b.size() / 3; i < b.size() / 3 + 64 && i < b.size(); ++i) b[i] ^= 0x5A;
        return b;
    };
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"png-half", cut(png, png.size() / 2), "image does not decode"},
        {"png-header-only", cut(png, 40), "image does not decode"},
        {"png-spoiled", spoiled(png), "image does not decode"},
        {"jpeg-half", cut(jpeg, jpeg.size() / 2), "image does not decode"},
        {"jpeg-header-only", cut(jpeg, 200), "image does not decode"},
        {"not-a-picture", std::vector<unsigned char>{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, "neither PNG nor JPEG"},
        {"empty", {}, "empty file"},
    };
    // Has to exist before the load starts, since the reasons for the failures are read from the
    // log.
    support::LogCapture log;
    AssetManager assets;
    for (const Case& c : cases) {
        // JPEG data also goes into files named .png, yet its expected reason is a failed decode
        // and not an unknown kind: the kind must come from the bytes, not the name.
        writeBytes(dir / (std::string(c.name) + ".png"), c.bytes);
        assets.enqueueTexture(c.name, std::string(c.name) + ".png");
    }
    // Its description is fine and only the picture is cut, so the whole atlas must fail, leaving
    // neither the atlas nor its cell_1 behind.
    assets.enqueueAtlas("cut-atlas", "png-half.png", "fixture.xml");
    assets.enqueueTexture("missing", "nowhere.png");
    // Queued last, behind nine failing items, so its arrival shows that none of them stopped the
    // queue. The final ratio of 1.0 shows that failures count as progress.
    assets.enqueueTexture("good", "pattern.png");
    double last = 0;
    loadAll(assets, [&](double r) { last = r; });
    EXPECT_EQ(last, 1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(assets.getTexture(c.name), nullptr);
        // The reason is looked for in the line found for this very name, so another item's message
        // cannot satisfy the check.
        const std::string line = log.find(std::string("asset failed: ") + c.name + ":");
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
    EXPECT_EQ(assets.getTextureAtlas("cut-atlas"), nullptr);
    EXPECT_EQ(assets.getTexture("cell_1"), nullptr);
    EXPECT_NE(log.find("asset failed: cut-atlas: image does not decode"), "");
    EXPECT_NE(log.find("asset failed: missing: missing file"), "");
    EXPECT_NE(assets.getTexture("good"), nullptr);
}

TEST_F(PictureLoading, AReleasedAtlasDrawsNothingWhereItsImagesStay) {
    AssetManager assets;
    assets.enqueueAtlas("atlas", "fixture.png", "fixture.xml");
    loadAll(assets);
    auto cell = assets.getTexture("cell_1");
    ASSERT_NE(cell, nullptr);
    auto image = make<Image>(cell);
    image->setX(100);
    app->stage().addChild(image);
    // The cell is 16 wide and sits at x = 100, so (108, 8) falls inside it. The colour is kept to
    // show later that it is gone.
    const std::uint32_t before = shot().pixel(108, 8);
    EXPECT_EQ(app->renderNow().quads, 1);
    assets.removeTextureAtlas("atlas");
    // The test and the image still hold the cell, so the object lives on, but removing the atlas
    // has disposed of it. The image stays on the stage and keeps its width of 16, though it adds
    // no quad.
    EXPECT_TRUE(cell->isDisposed());
    EXPECT_EQ(app->renderNow().quads, 0);
    const Bitmap after = shot();
    EXPECT_NE(after.pixel(108, 8), before);
    EXPECT_EQ(after.pixel(108, 8), after.pixel(700, 1000));  // the stage shows through
    EXPECT_DOUBLE_EQ(image->width(), 16);
}

namespace {

// A picture decoding ahead of its load is the one the load takes (its file
// is gone by then), also when the renderer it goes to came after it.
TEST_F(PictureLoading, APrefetchedPictureIsTheOneItsLoadTakes) {
    SDL_Renderer* renderer = RenderDevice::renderer();
    for (const bool rendererLater : {false, true}) {
        SCOPED_TRACE(rendererLater ? "renderer made after the prefetch" : "renderer there");
        // Copied anew on each pass, because the pass deletes the file again further down.
        fs::copy_file(dir / "pattern.png", dir / "early.png", fs::copy_options::overwrite_existing);
        // The app's renderer is only taken out of RenderDevice for the length of the prefetch and
        // put back before the load, which needs it to make the texture.
        if (rendererLater) RenderDevice::set(nullptr);
        AssetManager assets;
        // The second name has no file and is never queued, so a prefetch that comes to nothing
        // must not disturb the load or show up among the requests.
        assets.prefetch({"early.png?version=3", "never-queued.png"});
        if (rendererLater) RenderDevice::set(renderer);
        // From here on, a load that went back to the disk would fail, so a texture can only come
        // from what the prefetch took in.
        fs::remove(dir / "early.png");
        assets.enqueueTexture("early", "early.png?version=3");
        loadAll(assets);
        const Ref<Texture> tex = assets.getTexture("early");
        ASSERT_TRUE(tex);
        const Bitmap shot = drawn(tex);
        int worst = 0;
        // Stops at row 40, short of the clear rows, which would not match the pattern.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 64; ++x) worst = std::max(worst, patternError(shot.pixel(x, y), x, y));
        EXPECT_LE(worst, 2);
        EXPECT_EQ(assets.requests(), std::vector<std::string>{"early.png?version=3"});  // prefetches are no requests
    }
}

}  // namespace
