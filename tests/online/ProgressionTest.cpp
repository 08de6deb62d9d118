// The progression object: its text, its read-back, the local round trip
// and damaged stores.
#include <fstream>

#include "ProfileSupport.h"
#include "engine/store/StoreBackend.h"
#include "game/LevelFixtures.h"

using namespace online_test;

namespace {

// A -1 in unlocked is how dense() shows a level with no entry, as distinct from a stored 0.
struct ReadBack {
    const char* text;
    std::vector<double> unlocked;
    double lives;
    std::uint32_t gems;
    std::int32_t single, guided;
    bool fireball;
};

}  // namespace

TEST_F(ProfileTest, ProgressionReadBackOfAbsentAndDamagedMembers) {
    const std::vector<double> fresh{1, 1, 1};
    // Gems are cut, not rounded: 12.9 gives 12. In [0,0,0,0,1] the first three levels are opened,
    // but the fourth keeps its 0. An object that merely lacks a member resets it, so "{}" expects
    // gems 0, whereas "[1,2,3]" is no object and leaves the 7 set before the read.
    const ReadBack cases[] = {
        {R"({"lvlUnlocked":[1,1,1,1],"lives":0,"gems":12.9,"shotSingle":5,"fireball":true})",
         {1, 1, 1, 1},
         0,
         12,
         5,
         0,
         true},
        {R"({"lvlUnlocked":[1,null,1,null,1]})", {1, 1, 1, -1, 1}, 3, 0, 0, 0, false},
        {R"({"lives":null,"shotMisGuided":10})", fresh, 3, 0, 0, 10, false},
        {R"({"currentLevel":9,"fireball":0})", fresh, 3, 0, 0, 0, false},
        {"{}", fresh, 3, 0, 0, 0, false},
        // A damaged member takes its default; the others stand.
        {R"({"lives":"three","lvlUnlocked":[1,1,1,1,1]})", {1, 1, 1, 1, 1}, 3, 0, 0, 0, false},
        {R"({"lvlStars":"abc","gems":9})", fresh, 3, 9, 0, 0, false},
        {R"({"lvlUnlocked":[1,"1"]})", fresh, 3, 0, 0, 0, false},
        {R"({"gems":-5,"shotSingle":4})", fresh, 3, 0, 4, 0, false},
        // The first levels are always open.
        {R"({"lvlUnlocked":[]})", fresh, 3, 0, 0, 0, false},
        {R"({"lvlUnlocked":[0,0,0,0,1]})", {1, 1, 1, 0, 1}, 3, 0, 0, 0, false},
        // Nothing readable, or a new player: stocks and gems as they were.
        {"{not json", fresh, 3, 7, 2, 0, false},
        {"[1,2,3]", fresh, 3, 7, 2, 0, false},
        {"", fresh, 3, 7, 2, 0, false},
    };
    start();
    for (const auto& c : cases) {
        // None of these is a default, so a member that was reset can be told from one that was
        // left alone.
        User::gems = 7;
        User::shotSingle = 2;
        User::currentLevel = 4;
        Cookie::write("progression", c.text);
        User::applyLocalProgression();
        EXPECT_EQ(dense(Config::lvlUnlocked), c.unlocked) << c.text;
        EXPECT_EQ(Config::lives, c.lives) << c.text;
        EXPECT_EQ(User::gems, c.gems) << c.text;
        EXPECT_EQ(User::shotSingle, c.single) << c.text;
        EXPECT_EQ(User::shotMisGuided, c.guided) << c.text;
        EXPECT_EQ(User::fireball, c.fireball) << c.text;
        EXPECT_EQ(User::currentLevel, 4u) << c.text;  // never read back
    }
    // The stored value need not be a string: false counts as no progression and gives the first
    // levels.
    Cookie::write("progression", false);
    User::applyLocalProgression();
    EXPECT_EQ(dense(Config::lvlUnlocked), fresh);
}

TEST_F(ProfileTest, ProgressionObjectCountsUnlockedLevelsAndWritesHolesAsNull) {
    start();
    Config::lvlUnlocked.clear();
    // Index 3 is left out, so the list has five places but four unlocked levels. nbUnlockLevel has
    // to be the count, 4, and not the length.
    for (int i : {0, 1, 2, 4}) Config::lvlUnlocked.set(i, 1);
    Config::lvlStars.set(1, 3);
    Config::lives = 2;
    User::gems = 40;
    eng::Value p = User::progressionObject();
    EXPECT_EQ(p["nbUnlockLevel"], 4);
    // The dumped text is compared because it shows the hole as null, where a 0 would mean a level
    // that is stored as locked.
    EXPECT_EQ(p["lvlUnlocked"].dump(), "[1,1,1,null,1]");
    EXPECT_EQ(p["lvlStars"].dump(), "[null,3]");
    EXPECT_EQ(p["lives"].dump(), "2");
    // Every key is written even when nothing was set for it, as with lvlScores here.
    for (const char* k : {"lvlStars", "lvlScores", "lvlUnlocked", "lives", "gems", "shotSingle", "shotDouble",
                          "shotMissile", "shotMisGuided", "fireball", "currentLevel", "nbUnlockLevel"})
        EXPECT_TRUE(p.contains(k)) << k;
}

TEST_F(ProfileTest, UnlockNextLevelOpensTheFollowingOneAndLeavesGapsUnset) {
    start();
    // The argument is the zero-based index of the level to open: with 0 to 2 open, 3 adds the
    // fourth entry. Index 6 then stretches the list to seven, and 4 and 5 stay without a value
    // instead of being opened on the way.
    User::unlockNextLevel(3);
    EXPECT_EQ(dense(Config::lvlUnlocked), (std::vector<double>{1, 1, 1, 1}));
    User::unlockNextLevel(6);
    EXPECT_EQ(dense(Config::lvlUnlocked), (std::vector<double>{1, 1, 1, 1, -1, -1, 1}));
}

TEST_F(ProfileTest, CurrentLevelIsClampedOnlyOnceLevelsAreLoaded) {
    // The loaded levels are shared by the whole process. They are cleared first so that there is
    // no total, and again at the end so that the five levels don't reach other tests.
    LevelsHolder::clear();
    start();
    User::currentLevel = 99;
    Cookie::write("progression", "{}");
    User::applyLocalProgression();
    EXPECT_EQ(User::currentLevel, 99u);  // no total to clamp to yet
    ASSERT_TRUE(LevelsHolder::setLevels(fixtures::Files(5).source(), 5));
    // The text has no currentLevel, so the change from 99 to 5 comes from the clamp that the read
    // runs by itself.
    User::applyLocalProgression();
    EXPECT_EQ(User::currentLevel, 5u);
    // The lower bound is 1, since currentLevel counts from one while the level lists count from
    // zero.
    User::currentLevel = 0;
    User::clampCurrentLevel();
    EXPECT_EQ(User::currentLevel, 1u);
    LevelsHolder::clear();
}

TEST_F(ProfileTest, GuestSaveSurvivesARestartThroughARealStoreDirectory) {
    TempDir dir;
    auto folder = eng::make<eng::FileStoreBackend>(dir.path());
    User::init(folder);
    // Taken before the restart: the id must come back from the store, not be made anew.
    const std::string device = User::deviceID();
    User::unlockNextLevel(3);
    Config::lvlStars.set(0, 3);
    Config::lvlScores.set(0, 2500);
    Config::lives = 1;
    User::gems = 130;
    User::shotSingle = 12;
    User::shotMisGuided = 4;
    User::fireball = true;
    User::currentLevel = 3;
    int calls = 0;
    // The callback runs inside save(), so it may capture the local counter by reference.
    User::save([&](const SaveResult& r) {
        EXPECT_TRUE(r.ok());
        ++calls;
    });
    EXPECT_EQ(calls, 1);  // a guest's save completes before returning
    // A guest's save stays on the device and sends nothing to the portal.
    EXPECT_TRUE(fake->requests().empty());
    EXPECT_EQ(messages, (std::vector<std::string>{"locked: Saving..."}));
    // The one message that was shown is also taken down again.
    EXPECT_EQ(hidden, (std::vector<std::uint64_t>{1}));

    forgetProfile();
    // A second backend on the same directory, so what is checked below has to come from the disk.
    User::init(eng::make<eng::FileStoreBackend>(dir.path()));
    EXPECT_EQ(dense(Config::lvlUnlocked), (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(Config::lvlStars.get(0), 3);
    EXPECT_EQ(Config::lvlScores.get(0), 2500);
    EXPECT_EQ(Config::lives, 1);
    EXPECT_EQ(User::gems, 130u);
    EXPECT_EQ(User::shotSingle, 12);
    EXPECT_EQ(User::shotMisGuided, 4);
    EXPECT_TRUE(User::fireball);
    // Saved as 3, yet back at 1: the member is written but not read back.
    EXPECT_EQ(User::currentLevel, 1u);
    EXPECT_EQ(User::deviceID(), device);
    EXPECT_FALSE(User::sessionID());
}

TEST_F(ProfileTest, ACorruptStoreFileIsSetAsideAndTheGameStartsAsANewGuest) {
    TempDir dir;
    // Valid up to the point where it breaks off, before the value of progression.
    std::ofstream(dir.path() / "nimbrax.json") << "{\"format\":1,\"entries\":{\"progression\":";
    User::init(eng::make<eng::FileStoreBackend>(dir.path()));
    EXPECT_EQ(dense(Config::lvlUnlocked), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(Config::lives, 3);
    EXPECT_FALSE(User::sessionID());
    // The end of the new name is not fixed, so the directory is searched by prefix.
    bool setAside = false;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        setAside |= f.path().filename().string().starts_with("nimbrax.json.corrupt-");
    EXPECT_TRUE(setAside);
    EXPECT_EQ(stored("version"), "1.0");
}

TEST_F(ProfileTest, AnotherStoreVersionClearsEverything) {
    // Put in place before start(), which reads it. The version stands on the file and again among
    // its entries, and both are old here; the session and the 5 gems must go together.
    backend->files()["nimbrax.json"] =
        R"({"format":1,"version":"0.9","entries":{"version":"0.9","localDatas":{"sessionID":"OLD"},"progression":"{\"gems\":5}"}})";
    start();
    EXPECT_FALSE(User::sessionID());
    EXPECT_EQ(User::gems, 0u);
    EXPECT_EQ(stored("version"), "1.0");
    // stored() gives this mark for a key without an entry, so the progression was removed and not
    // replaced by an empty one.
    EXPECT_EQ(stored("progression"), "<absent>");
}

TEST_F(ProfileTest, DamagedLocalDataStartsEmpty) {
    // The version is current, so the store is not cleared and the read really meets an array where
    // named values belong.
    backend->files()["nimbrax.json"] = R"({"format":1,"version":"1.0","entries":{"version":"1.0","localDatas":[1,2]}})";
    start();
    EXPECT_FALSE(User::sessionID());
    EXPECT_FALSE(User::referralEmail());
}

TEST_F(ProfileTest, AFailedFlushIsLoggedAndTheValueStaysReadable) {
    start();
    std::vector<std::string> lines;
    eng::setLogSink([&](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
    // Just the next write fails. The value is still held in memory, so stored() finds it although
    // the flush did not reach the backend.
    backend->failNextWrites(1);
    Cookie::write("progression", "{\"gems\":1}");
    // The sink refers to the local lines, so it has to be removed before they go out of scope.
    eng::setLogSink(nullptr);
    EXPECT_EQ(stored("progression"), "{\"gems\":1}");
    bool logged = false;
    for (const auto& l : lines) logged |= l.find("Cookie flush error : disk full") != std::string::npos;
    EXPECT_TRUE(logged);
}
