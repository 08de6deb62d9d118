// Where OpenGL would be drawn by the CPU the window takes SDL's own software
// renderer: decided from Mesa's switch and the machine's graphics devices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/WindowRenderer.h"

namespace {

namespace fs = std::filesystem;

// A stand-in for /dev holding the named device files.
class Devices {
public:
    explicit Devices(std::initializer_list<const char*> files) {
        root_ = fs::temp_directory_path() /
            ("nimbrax-dev-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(root_);
        for (const char* f : files) {
            fs::create_directories((root_ / f).parent_path());
            std::ofstream(root_ / f).put('\0');
        }
    }
    ~Devices() { fs::remove_all(root_); }
    std::string path() const { return root_.string(); }

private:
    fs::path root_;
};

TEST(WindowRenderer, OpenGlCountsAsSoftwareWithoutAGraphicsDeviceOrWhenMesaIsToldSo) {
    struct Case {
        const char* what;
        const char* alwaysSoftware;  // LIBGL_ALWAYS_SOFTWARE, null when unset
        std::initializer_list<const char*> devices;
        bool software;
    };
    const Case cases[] = {
        {"no devices at all", nullptr, {}, true},
        {"a DRM render node", nullptr, {"dri/renderD128"}, false},
        {"a DRM card only", nullptr, {"dri/card0"}, false},
        {"an empty dri folder", nullptr, {"dri/by-path/none"}, true},
        {"NVIDIA's own driver", nullptr, {"nvidiactl"}, false},
        {"Mesa told to, with a GPU", "1", {"dri/renderD128"}, true},
        {"Mesa told to in words", "TRUE", {"dri/renderD128"}, true},
        {"Mesa's switch off, with a GPU", "0", {"dri/renderD128"}, false},
        {"Mesa's switch off, without a GPU", "0", {}, true},
    };
    for (const Case& c : cases) {
        const Devices dev(c.devices);
        EXPECT_EQ(eng::openGlIsSoftware(c.alwaysSoftware, dev.path()), c.software) << c.what;
    }
}

}  // namespace
