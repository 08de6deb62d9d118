// The sound tool gives the same bytes on every run, and the build embeds what
// it writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/Resources.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector rather than an error, so callers must check
// for empty before comparing.
std::vector<unsigned char> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SoundTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's
        // directories; anything left under the same name is deleted first.
        root_ = fs::temp_directory_path() / ("nimbrax-sound-test-" + std::to_string(getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    // Runs the tool into its own subdirectory of root_ and returns that path. The exit code is
    // checked with EXPECT because the ASSERT macros cannot be used in a function that returns a
    // value.
    fs::path run(const std::string& name) {
        fs::path out = root_ / name;
        std::string cmd = std::string("\"") + NIMBRAX_SOUND_TOOL + "\" \"" + out.string() + "\" --stamp \"" +
            (out / "sound.stamp").string() + "\"";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return out;
    }
    fs::path root_;
};

// Ties a resource name to the path, relative to the output directory, of the file it is embedded
// from.
struct Produced {
    const char* resource;
    const char* file;
};

const Produced kFiles[] = {
    {"Snd_wallHit", "embed/sounds/Snd_wallHit.ogg"},
    {"Snd_plHit", "embed/sounds/Snd_plHit.ogg"},
    {"Snd_blckE", "embed/sounds/Snd_blckE.ogg"},
    {"Snd_ballFall", "embed/sounds/Snd_ballFall.ogg"},
    {"Snd_laserShot", "embed/sounds/Snd_laserShot.ogg"},
    {"Snd_bonus", "embed/sounds/Snd_bonus.ogg"},
    {"Snd_LifeBonus", "embed/sounds/Snd_LifeBonus.ogg"},
    {"Snd_enCrash", "embed/sounds/Snd_enCrash.ogg"},
    {"Snd_PlrCrash", "embed/sounds/Snd_PlrCrash.ogg"},
    {"Snd_levelComplete", "embed/sounds/Snd_levelComplete.ogg"},
    {"Snd_gameOver", "embed/sounds/Snd_gameOver.ogg"},
    {"Snd_buttonConfirm", "embed/sounds/Snd_buttonConfirm.ogg"},
    {"SND_LOOP", "embed/music/SND_LOOP.ogg"},
    {"FIREBALL_TEX", "embed/particles/fireball.png"},
    {"PADDLE_TEX", "embed/particles/paddle.png"},
    {"SPAWN_TEX", "embed/particles/spawn.png"},
    {"LASER_PARTICLE_IMG", "embed/particles/laser.png"},
};

}  // namespace

TEST_F(SoundTool, TwoRunsGiveIdenticalFilesAndMatchTheEmbeddedOnes) {
    // Separate directories, so the second run can neither reuse nor overwrite what the first one
    // wrote.
    fs::path a = run("a"), b = run("b");
    EXPECT_TRUE(fs::exists(a / "sound.stamp"));
    for (const Produced& f : kFiles) {
        SCOPED_TRACE(f.file);
        auto first = readAll(a / f.file);
        // Without this, a file missing from both runs would compare as equal.
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == readAll(b / f.file)) << "differs between runs";
        auto embedded = eng::Resources::get(f.resource);
        // The form with four iterators also compares lengths, so a file that is merely a prefix of
        // the other does not match.
        EXPECT_TRUE(std::equal(first.begin(), first.end(), embedded.begin(), embedded.end()))
            << "the build embeds an older output";
    }
}

TEST_F(SoundTool, RefusesMissingArguments) {
    std::string cmd = std::string("\"") + NIMBRAX_SOUND_TOOL + "\" 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
}
