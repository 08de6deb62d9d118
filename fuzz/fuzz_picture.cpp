// A picture's bytes (PNG or JPEG, as its first bytes say), decoded whole and
// row by row into the shrinker, as a window smaller than the art loads it.
#include <vector>

#include "FuzzSupport.h"
#include "engine/assets/PictureReader.h"
#include "engine/assets/PictureShrink.h"
#include "engine/assets/Resources.h"

namespace {
// The decoded size a run may take: the fuzzer's memory limit, not the game's.
constexpr long kMostPixels = 1L << 22;

std::unique_ptr<eng::PictureReader> open() {
    std::string error;
    auto reader = eng::PictureReader::open("fuzz_picture", &error);
    if (!reader || reader->width() <= 0 || reader->height() <= 0 ||
        long(reader->width()) * reader->height() > kMostPixels)
        return nullptr;
    return reader;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    static std::vector<std::uint8_t> bytes;
    bytes.assign(data, data + size);
    const eng::Resources::Entry entry{"fuzz_picture", bytes.data(), bytes.data() + bytes.size()};
    eng::Resources::addTable(&entry, 1);
    std::string error;
    if (auto reader = open()) {
        const int w = reader->width(), h = reader->height();
        std::vector<std::uint8_t> whole(std::size_t(w) * h * 4);
        (void)reader->decode({whole.data(), w * 4, eng::PixelFormat::Rgba32}, &error);
    }
    if (auto reader = open()) {
        const double factor = 0.625;
        const int w = eng::shrunkSize(reader->width(), factor), h = eng::shrunkSize(reader->height(), factor);
        std::vector<std::uint8_t> shrunk(std::size_t(w) * h * 4);
        eng::PictureShrinker shrinker(reader->width(), reader->height(), factor, shrunk.data(), w * 4);
        if (reader->decodeRows([&](const std::uint8_t* row) { shrinker.addRow(row); }, &error)) shrinker.finish();
    }
    return 0;
}
