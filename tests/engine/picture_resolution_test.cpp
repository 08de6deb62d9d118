// Pictures kept at the screen's resolution: where the screen shows the stage
// smaller than the art, pages keep only the pixels it can show, each the
// average of the art it covers (transparent pixels never darken an edge),
// while every texture keeps its size, its trim and its place on screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/PictureReader.h"
#include "engine/assets/PictureShrink.h"
#include "engine/display/Image.h"
#include "tests/engine/Fixtures.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// RGBA8 rows from ARGB words.
std::vector<std::uint8_t> rgba(const std::vector<std::uint32_t>& argb) {
    // The bytes go out in the order red, green, blue, alpha whatever the machine's byte order:
    // 0x80FF0000 becomes FF 00 00 80.
    std::vector<std::uint8_t> out;
    for (std::uint32_t p : argb)
        out.insert(out.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(p >> 24)});
    return out;
}

// Runs the shrinker as a decoder would, one source row at a time from the top, and packs the
// result back into ARGB words so the cases can be written as colours. The target is sized by
// shrunkSize, so the length of the result is checked along with its colours: 5 x 3 at 0.5 gives 3
// x 2, six words.
std::vector<std::uint32_t> shrunk(const std::vector<std::uint32_t>& argb, int w, int h, double factor) {
    const std::vector<std::uint8_t> src = rgba(argb);
    const int dw = shrunkSize(w, factor), dh = shrunkSize(h, factor);
    // Filled with a byte that no expected colour contains, so a target pixel the shrinker leaves
    // unwritten shows up as a mismatch instead of passing for clear.
    std::vector<std::uint8_t> dst(std::size_t(dw * dh * 4), 0xAB);
    PictureShrinker shrinker(w, h, factor, dst.data(), dw * 4);
    for (int y = 0; y < h; ++y) shrinker.addRow(src.data() + std::size_t(y * w * 4));
    // Comes after the last row and before dst is read.
    shrinker.finish();
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < dst.size(); i += 4)
        out.push_back(std::uint32_t(dst[i + 3]) << 24 | std::uint32_t(dst[i]) << 16 | std::uint32_t(dst[i + 1]) << 8 |
                      dst[i + 2]);
    return out;
}

}  // namespace

TEST(PictureShrink, EachPixelIsTheAverageOfTheArtItCovers) {
    constexpr std::uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, clear = 0x00000000;
    struct Case {
        const char* what;
        std::vector<std::uint32_t> source;
        int w, h;
        double factor;
        std::vector<std::uint32_t> expected;
    };
    // Each output is weighted by the art under it. R beside B at 0.5 gives 127.5 a channel,
    // rounded to 0x80. Beside a clear pixel only the alpha halves: the colour is weighted by
    // alpha, so red stays FF. Three pixels at 0.5 make two outputs, the second covering 2 to 4
    // where the art ends at 3, and it is averaged over the part that exists. At 0.75 the first
    // output is 1.33 wide, so R counts for 0.75 (191, BF) and B for 0.25 (64, 40).
    const Case cases[] = {
        {"a plain colour stays exact, the last part-covered pixel too", std::vector<std::uint32_t>(15, G), 5, 3, 0.5,
         std::vector<std::uint32_t>(6, G)},
        {"two by two blocks", {R, R, B, B, R, R, B, B}, 4, 2, 0.5, {R, B}},
        {"halves mix", {R, B}, 2, 1, 0.5, {0xFF800080}},
        {"a transparent neighbour thins the edge and keeps its colour", {R, clear}, 2, 1, 0.5, {0x80FF0000}},
        {"the picture's last pixel alone is whole, not half clear", {R, R, B}, 3, 1, 0.5, {R, B}},
        // 0.75: the outputs cover 0..1.33, 1.33..2.67 and 2.67..3
        {"a pixel split between two", {R, B, B}, 3, 1, 0.75, {0xFFBF0040, B, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shrunk(c.source, c.w, c.h, c.factor), c.expected);
    }
    // Sizes round up, so part-covered art at the edge keeps a pixel: 1703 x 0.625 is 1064.375 and
    // gives 1065. By the same rule a picture one pixel wide never shrinks to nothing.
    EXPECT_EQ(shrunkSize(4096, 0.625), 2560);
    EXPECT_EQ(shrunkSize(1703, 0.625), 1065);
    EXPECT_EQ(shrunkSize(1, 0.01), 1);
    EXPECT_EQ(shrunkSize(300, 1), 300);
}

namespace {

// A PNG of the colour type and interlacing given, from a pattern whose
// channels differ everywhere (a palette of 16 entries, the last clear).
void writePng(const fs::path& file, int colorType, int interlace, int w, int h) {
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, colorType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Grey and palette pictures both take one byte a pixel at depth 8, a grey level in one and an
    // index in the other.
    const int channels = colorType == PNG_COLOR_TYPE_RGBA ? 4 : colorType == PNG_COLOR_TYPE_RGB ? 3 : 1;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[16];
        png_byte alpha[16];
        for (int i = 0; i < 16; ++i)
            palette[i] = {png_byte(i * 16), png_byte(255 - i * 8), png_byte(i * 5)}, alpha[i] = i == 15 ? 0 : 255;
        png_set_PLTE(png, info, palette, 16);
        png_set_tRNS(png, info, alpha, 16, nullptr);
    }
    // Writes the chunks that come before the pixels, so the palette and its alpha have to be set
    // by now.
    png_write_info(png, info);
    std::vector<png_byte> pixels(std::size_t(w * h * channels));
    // Palette indices are kept below 16, the number of entries. In the other types the alpha
    // channel takes part in the pattern too: the first RGBA pixel is 0, 37, 74, 111, so
    // translucent pixels are covered as well.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = png_byte(colorType == PNG_COLOR_TYPE_PALETTE ? (i * 7 / 3) % 16 : (i * 37 + i / 5) % 251);
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) rows[std::size_t(y)] = pixels.data() + std::size_t(y * w * channels);
    // Takes all the rows at once because libpng goes over them several times for an interlaced
    // picture.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// The reference for the row test: the picture decoded in one call into tightly packed RGBA rows.
// An empty vector means that opening or decoding failed.
std::vector<std::uint8_t> whole(const std::string& file) {
    std::string error;
    auto reader = PictureReader::open(file, &error);
    if (!reader) return {};
    std::vector<std::uint8_t> out(std::size_t(reader->width() * reader->height() * 4));
    const bool ok = reader->decode({out.data(), reader->width() * 4, PixelFormat::Rgba32}, &error);
    return ok ? out : std::vector<std::uint8_t>{};
}

}  // namespace

TEST(PictureRows, RowsComeAsTheWholeDecodeGivesThem) {
    const fs::path dir = fs::temp_directory_path() / ("nbx-rows-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The root is shared by the whole process, so it is kept here and put back at the end for the
    // tests that follow.
    const std::string root = AssetSource::root();
    AssetSource::setRoot(dir.string());  // pictures open by names under it
    struct Case {
        const char* file;
        int colorType, interlace;
    };
    const Case cases[] = {
        {"rgba.png", PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE},
        {"rgb.png", PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE},
        {"grey.png", PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE},
        {"palette.png", PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE},
        {"interlaced.png", PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7},
        {"photo.jpg", -1, 0},
    };
    // 37 x 21 is a multiple of 8 in neither direction, so the last blocks of the JPEG and of the
    // interlacing pattern are cut by the picture's edge.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = dir / c.file;
        if (c.colorType >= 0) {
            writePng(file, c.colorType, c.interlace, 37, 21);
        } else {  // a JPEG through libjpeg's own writer
            std::FILE* f = std::fopen(file.string().c_str(), "wb");
            jpeg_compress_struct cinfo{};
            jpeg_error_mgr err{};
            // libjpeg needs its error handler in place before the compressor is created, since
            // creating it can already report an error.
            cinfo.err = jpeg_std_error(&err);
            jpeg_create_compress(&cinfo);
            jpeg_stdio_dest(&cinfo, f);
            cinfo.image_width = 37, cinfo.image_height = 21, cinfo.input_components = 3, cinfo.in_color_space = JCS_RGB;
            // The defaults depend on the input colour space, so they are set after it and before
            // compression starts.
            jpeg_set_defaults(&cinfo);
            jpeg_start_compress(&cinfo, TRUE);
            std::vector<JSAMPLE> row(37 * 3);
            for (int y = 0; y < 21; ++y) {
                for (std::size_t i = 0; i < row.size(); ++i) row[i] = JSAMPLE((i * 11 + std::size_t(y) * 13) % 256);
                JSAMPROW r = row.data();
                jpeg_write_scanlines(&cinfo, &r, 1);
            }
            jpeg_finish_compress(&cinfo);
            jpeg_destroy_compress(&cinfo);
            std::fclose(f);
        }
        const std::vector<std::uint8_t> expected = whole(c.file);
        // 3108 bytes. Stops here when the whole decode failed, as an empty reference would
        // otherwise match a row decode that also gave nothing.
        ASSERT_EQ(expected.size(), 37u * 21 * 4);
        std::string error;
        // A second reader, so the rows are decoded from the start of the file and not after
        // another decode.
        auto reader = PictureReader::open(c.file, &error);
        ASSERT_NE(reader, nullptr) << error;
        std::vector<std::uint8_t> rows;
        int count = 0;
        EXPECT_TRUE(reader->decodeRows(
            [&](const std::uint8_t* row) {
                // Copies the 148 bytes of the row during the call, without relying on the pointer
                // afterwards.
                rows.insert(rows.end(), row, row + 37 * 4);
                ++count;
            },
            &error))
            << error;
        EXPECT_EQ(count, 21);
        EXPECT_EQ(rows, expected);
    }
    // Cut short: a failure with a reason, not a picture of garbage.
    writePng(dir / "cut.png", PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, 64, 64);
    // Half the file still holds the PNG header, so the reader opens and knows the size; the
    // missing pixels only come to light while decoding.
    fs::resize_file(dir / "cut.png", fs::file_size(dir / "cut.png") / 2);
    std::string error;
    auto reader = PictureReader::open("cut.png", &error);
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_FALSE(reader->decodeRows([](const std::uint8_t*) {}, &error));
    EXPECT_NE(error.find("image does not decode"), std::string::npos) << error;
    AssetSource::setRoot(root);
    fs::remove_all(dir);
}

namespace {

// Gives each test a folder of its own with an atlas of two pages: the shared fixture page and a
// small blue one. A test calls start to get an app and the loaded atlas, then compares the pixels
// a page really holds with the size and place its textures report.
class PictureResolution : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir);
        fixturePage().savePng((dir / "fixture.png").string());
        Bitmap(32, 16, 0xFF0000FF).savePng((dir / "fixture_1.png").string());
        std::string xml = fixtureAtlasXml();
        // The second page goes in just before the closing tag, after all the fixture's own
        // entries.
        xml.insert(xml.rfind("</TextureAtlas>"),
                   "  <Page imagePath=\"fixture_1.png\" width=\"32\" height=\"16\">\n"
                   "    <SubTexture name=\"blue\" x=\"16\" y=\"0\" width=\"16\" height=\"16\"/>\n  </Page>\n");
        std::ofstream(dir / "fixture.xml") << xml;
    }
    void TearDown() override {
        // The pages are SDL textures, which must not outlive their renderer, so they are released
        // while the app is still there. Both steps also work when a test has already done them.
        assets.purge();
        app.reset();
        fs::remove_all(dir);
    }
    // The 808 x 1152 design headless (which keeps whole pictures for its
    // stage-sized shots), then the atlas loaded at resolution r as a window
    // showing the stage at r would load it.
    void start(double r) {
        Options o;
        o.headless = true;
        o.assetsDir = dir.string();
        app = std::make_unique<App>(AppConfig{808, 1152}, o);
        ASSERT_TRUE(app->init());
        // Set after init, so the app's own choice does not replace it, and before the load, which
        // decodes at the resolution in force.
        AssetManager::setTextureResolution(r);
        assets.enqueueAtlas("fixture", "fixture.png", "fixture.xml");
        assets.load(nullptr);
        // Loading advances with the frames. The limit keeps a load that never ends from hanging
        // the test; the check below then reports it.
        for (int i = 0; assets.isLoading() && i < 20; ++i) app->runFrame();
        ASSERT_NE(assets.getTexture("cell_10"), nullptr);
    }
    // The real width of the page in pixels, asked of SDL, unlike Texture::width, which stays in
    // the art's units. Gives 0 if the query fails.
    int pageWidth(const std::string& texture) {
        int w = 0;
        SDL_QueryTexture(assets.getTexture(texture)->page()->sdl(), nullptr, nullptr, &w, nullptr);
        return w;
    }
    // The stage (drawn at stage size) with the texture at (100, 100).
    Bitmap shotWith(const std::string& texture) {
        auto image = make<Image>(assets.getTexture(texture));
        image->setPosition(100, 100);
        app->stage().addChild(image);
        const fs::path file = dir / "shot.png";
        EXPECT_TRUE(app->screenshot(file.string()));
        // Taken off again so the next shot, at the same place, shows only its own texture.
        image->removeFromParent(true);
        std::ifstream in(file, std::ios::binary);
        auto bmp = Bitmap::decode(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
        return bmp ? *bmp : Bitmap();
    }

    fs::path dir = fs::temp_directory_path() / ("nbx-resolution-" + std::to_string(::getpid()));
    std::unique_ptr<App> app;
    // Declared after app and therefore destroyed before it, the same order as in TearDown.
    AssetManager assets;
};

}  // namespace

TEST_F(PictureResolution, AtHalfThePagesKeepHalfThePixelsAndTheTexturesTheirSizes) {
    struct Case {
        double resolution;
        int pageWidth;
    };
    constexpr int at = 100, size = 16;  // where cell_10 is, in stage units, and its side
    for (const Case c : {Case{1, 128}, Case{0.5, 64}}) {
        SCOPED_TRACE(c.resolution);
        start(c.resolution);
        EXPECT_EQ(pageWidth("cell_10"), c.pageWidth);
        EXPECT_DOUBLE_EQ(assets.getTexture("cell_10")->width(), 16);
        // The trimmed texture's full size and the offset of its drawn part are in the art's units,
        // so neither is halved with the page.
        EXPECT_DOUBLE_EQ(assets.getTexture("trimmed")->width(), 20);
        EXPECT_DOUBLE_EQ(assets.getTexture("trimmed")->drawRect().x, 2);
        const Bitmap shot = shotWith("cell_10");
        // The bare stage beside the picture, at (120, 108). The probes at (101, 101) and (114,
        // 114) must be green and the one at (98, 108) must not. A picture drawn at its halved
        // pixel size would end at 108 and miss the second probe.
        const std::uint32_t ground = shot.pixel(at + size + 4, at + size / 2);
        EXPECT_EQ(shot.pixel(at + 1, at + 1), 0xFF00FF00u);
        EXPECT_EQ(shot.pixel(at + size - 2, at + size - 2), 0xFF00FF00u);
        EXPECT_NE(ground, 0xFF00FF00u);
        EXPECT_EQ(shot.pixel(at - 2, at + size / 2), ground);

        // A page on demand loads at the atlas's resolution: its size matches.
        ASSERT_TRUE(assets.keepPagesFor({"blue"}));
        // The second page is 32 wide against 128, so a quarter at either resolution: 32, then 16.
        EXPECT_EQ(pageWidth("blue"), c.pageWidth / 4);
        EXPECT_EQ(shotWith("blue").pixel(at + size / 2, at + size / 2), 0xFF0000FFu);
        // The next round starts a new app, so this one is taken down in TearDown's order.
        assets.purge();
        app.reset();
        EXPECT_EQ(AssetManager::textureResolution(), 1);  // no app: full pictures
    }
}

TEST_F(PictureResolution, APictureDecodedAheadForAnotherScreenOrNotOpenedThenIsLoadedAgain) {
    const std::string root = AssetSource::root();
    AssetSource::setRoot(dir.string());
    AssetManager::setTextureResolution(0.5);
    // Asked for at 0.5 and before any app exists. late.png is not in the folder yet, so this
    // covers both a picture of the wrong resolution and one that could not be opened.
    assets.prefetch({"fixture.png", "late.png"});
    Bitmap(8, 8, 0xFF00FF00).savePng((dir / "late.png").string());  // there once the load asks for it
    // Only queued here; the load inside start takes it along with the atlas.
    assets.enqueueTexture("late", "late.png");
    start(1);  // the window turned out to show the stage whole
    // Would be 64 if the picture decoded ahead at 0.5 had been used.
    EXPECT_EQ(pageWidth("cell_10"), 128);
    ASSERT_NE(assets.getTexture("late"), nullptr);  // a prefetch that did not open is tried again
    EXPECT_DOUBLE_EQ(assets.getTexture("late")->width(), 8);
    AssetSource::setRoot(root);
}
