// Two runs of the art tool write the same files, byte for byte.
#include "ArtFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// Keys are paths relative to root, so runs "a" and "b" give the same keys for the same files.
// Directories are not recorded, so an empty one goes unnoticed.
std::map<std::string, std::vector<unsigned char>> snapshot(const fs::path& root) {
    std::map<std::string, std::vector<unsigned char>> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = artfiles::readFile(e.path().string());
    return out;
}

TEST(ArtTool, TwoRunsWriteIdenticalFiles) {
    const fs::path tmp = fs::temp_directory_path() /
        ("nimbrax-art-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // An ASSERT that fails in the loop returns before the cleanup below, so leftovers under this
    // name are cleared first.
    fs::remove_all(tmp);
    std::vector<std::map<std::string, std::vector<unsigned char>>> runs;
    for (const char* run : {"a", "b"}) {
        const fs::path dir = tmp / run;
        const std::string cmd = std::string("\"") + NIMBRAX_ART_TOOL + "\" --app-dir \"" + (dir / "app").string() +
            "\" --gen-dir \"" + (dir / "gen").string() + "\"";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        runs.push_back(snapshot(dir));
    }
    fs::remove_all(tmp);
    // Two runs that wrote nothing would also be equal, hence the floor on the file count.
    ASSERT_GT(runs[0].size(), 30u);
    // Equal counts, with each name of the first run found in the second, make the name sets equal,
    // so no reverse pass is needed.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (const auto& [name, bytes] : runs[0]) {
        auto it = runs[1].find(name);
        ASSERT_NE(it, runs[1].end()) << name;
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }
}

TEST(ArtTool, RejectsBadArguments) {
    const std::string cmd = std::string("\"") + NIMBRAX_ART_TOOL + "\" --app-dir 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    ASSERT_NE(rc, -1);
    // system() returns a wait status, not the exit code, and WEXITSTATUS takes the code out of it.
    EXPECT_EQ(WEXITSTATUS(rc), 2);
}

}  // namespace
