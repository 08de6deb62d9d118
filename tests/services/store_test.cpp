/*
 * Checks a key-value store that saves its entries as JSON, mostly against real files in a
 * temporary folder. The process keeps one open store per name, so a test has to close the stores
 * and open again to see what reached the disk; the fixture's reopen does both. The cases cover
 * values coming back unchanged, the version rule, interrupted or failed writes, damaged or
 * oversized files, file permissions and the default folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/AppIdentity.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreBackend.h"

using eng::KeyValueStore;
using eng::Value;
namespace fs = std::filesystem;

namespace {

class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart. The folder is removed first as
        // well, in case an earlier run with the same id left one behind.
        folder = fs::temp_directory_path() /
            ("nimbrax-store-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        backend = eng::make<eng::FileStoreBackend>(folder);
        KeyValueStore::closeAll();
    }
    void TearDown() override {
        KeyValueStore::closeAll();
        fs::remove_all(folder);
    }
    // Drops the in-process store so the next open reads the file again.
    eng::Ref<KeyValueStore> reopen(std::optional<std::string> version = std::nullopt) {
        KeyValueStore::closeAll();
        return KeyValueStore::open("nimbrax", version, backend);
    }
    // A file that is missing gives an empty string, just as an empty file does.
    std::string fileText(const std::string& name) {
        std::ifstream in(folder / name);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeFile(const std::string& name, const std::string& text) {
        fs::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a store opens it.
        std::ofstream(folder / name) << text;
    }
    fs::path folder;
    eng::Ref<eng::FileStoreBackend> backend;
};

}  // namespace

TEST_F(FileStoreTest, ValuesSurviveARestartExactlyAsGiven) {
    auto store = KeyValueStore::open("nimbrax", "1.0", backend);
    Value object = Value::object();
    object["zeta"] = 1;
    object["alpha"] = Value::array({1, nullptr, "x"});
    // Empty, false, zero and null are all real values, and none of them may be mistaken for a
    // missing key.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"text", "hello"}, {"empty", ""},     {"falsy", false},   {"zero", 0},
        {"half", 1.5},     {"null", nullptr}, {"object", object},
    };
    // set returns an error text, and the empty string means success.
    for (auto& [k, v] : cases) EXPECT_EQ(store->set(k, v), "");

    store = reopen("1.0");
    for (auto& [k, v] : cases) {
        auto got = store->get(k);
        ASSERT_TRUE(got.has_value()) << k;
        EXPECT_EQ(*got, v) << k;
        EXPECT_EQ(std::string(got->type_name()), std::string(v.type_name())) << k;
    }
    // Member order is kept, not sorted.
    EXPECT_EQ(store->get("object")->begin().key(), "zeta");
    EXPECT_FALSE(store->get("absent").has_value());
    // Keys come back in the order they were first set, even after a reload.
    EXPECT_EQ(store->keys().front(), "text");
}

TEST_F(FileStoreTest, OneStorePerNameAndRemoveAndClearWriteThrough) {
    auto a = KeyValueStore::open("nimbrax", std::nullopt, backend);
    auto b = KeyValueStore::open("nimbrax", std::nullopt, backend);
    EXPECT_EQ(a.get(), b.get());
    a->set("k1", 1);
    a->set("k2", 2);
    a->remove("k1");
    // The key list comes from the file, so k1 being absent shows that the removal was saved and
    // not just made in memory.
    EXPECT_EQ(reopen()->keys(), std::vector<std::string>{"k2"});
    reopen()->clear();
    EXPECT_TRUE(reopen()->keys().empty());
}

// Opening with the same version, or with none, keeps the entries; opening with a different one
// empties the store.
TEST_F(FileStoreTest, VersionRuleClearsOnlyOnAnotherVersion) {
    KeyValueStore::open("nimbrax", "1.0", backend)->set("progression", "p");
    EXPECT_TRUE(reopen("1.0")->has("progression"));
    EXPECT_TRUE(reopen()->has("progression"));  // no version asked: kept
    auto upgraded = reopen("2.0");
    EXPECT_FALSE(upgraded->has("progression"));
    // The version is a header, not an entry, and the new one is on disk.
    EXPECT_TRUE(upgraded->keys().empty());
    // Nothing was set after the upgrade, so opening the store is what wrote the new header.
    auto file = Value::parse(fileText("nimbrax.json"));
    EXPECT_EQ(file["version"], "2.0");
    EXPECT_EQ(file["format"], 1);
}

// A save writes nimbrax.json.tmp and then renames it over the real file. Stopping between the two
// steps leaves the old file whole.
TEST_F(FileStoreTest, CrashBeforeRenameLeavesTheOldContent) {
    KeyValueStore::open("nimbrax", "1.0", backend)->set("progression", "old");
    backend->stopBeforeRename(true);
    EXPECT_NE(reopen("1.0")->set("progression", "new"), "");
    backend->stopBeforeRename(false);
    EXPECT_TRUE(fs::exists(folder / "nimbrax.json.tmp"));
    // Has to reopen, since a store keeps a value in memory even when saving it failed. The
    // leftover .tmp file is not read.
    EXPECT_EQ(*reopen("1.0")->get("progression"), "old");
}

TEST_F(FileStoreTest, UnreadableFilesAreSetAsideAndTheStoreOpensEmpty) {
    // In order: cut-off JSON, a document that is not an object, entries that are not an object, a
    // format number the store does not accept, and an empty file.
    const std::vector<std::string> corrupt = {
        "{\"format\":1,\"entries\":{\"a\":", "[1,2]", "{\"format\":1,\"entries\":3}",
        "{\"format\":9,\"entries\":{}}",     "",
    };
    for (const auto& text : corrupt) {
        fs::remove_all(folder);
        writeFile("nimbrax.json", text);
        auto store = reopen("1.0");
        EXPECT_TRUE(store->keys().empty()) << text;
        EXPECT_NE(store->openWarning(), "") << text;
        int asideCount = 0;
        for (auto& e : fs::directory_iterator(folder)) {
            if (e.path().filename().string().starts_with("nimbrax.json.corrupt-")) {
                ++asideCount;
                // The file set aside must hold the original text unchanged, so nothing of the
                // player's data is lost.
                EXPECT_EQ(fileText(e.path().filename().string()), text);
            }
        }
        EXPECT_EQ(asideCount, 1) << text;
        // The store works again afterwards.
        EXPECT_EQ(store->set("k", 1), "");
        EXPECT_EQ(*reopen("1.0")->get("k"), 1);
    }
}

// Printing such a file back recursed once per level and crashed every start.
TEST_F(FileStoreTest, DeepOrHugeFilesAreSetAsideAndNeverWrittenBack) {
    // Valid JSON, but 50000 arrays deep, far beyond what the store accepts.
    const std::string deep =
        R"({"format":1,"entries":{"progression":)" + std::string(50000, '[') + std::string(50000, ']') + "}}";
    std::string inLimit = R"({"format":1,"entries":{"k":)";
    const int depthLeft = KeyValueStore::kMaxDepth - 2;  // the document and "entries" take two
    inLimit += std::string(depthLeft, '[') + std::string(depthLeft, ']') + "}}";
    // The string alone fills the size limit, so the JSON around it pushes the file over.
    const std::string huge =
        R"({"format":1,"entries":{"k":")" + std::string(eng::StoreBackend::kMaxFileBytes, 'x') + "\"}}";
    struct Case {
        const std::string* text;
        bool setAside;
    };
    for (const Case& c : {Case{&deep, true}, Case{&huge, true}, Case{&inLimit, false}}) {
        fs::remove_all(folder);
        writeFile("nimbrax.json", *c.text);
        auto store = reopen();
        EXPECT_EQ(store->openWarning().empty(), !c.setAside) << store->openWarning();
        // Setting a file aside moves it, so its old name is free until the next save.
        EXPECT_EQ(fs::exists(folder / "nimbrax.json"), !c.setAside);
        EXPECT_EQ(store->set("k2", 1), "");
        EXPECT_EQ(*reopen()->get("k2"), 1);
    }
    // The size limit holds for saving too. The loop ended with the accepted file, to which k2 was
    // added, and that is the content the next two checks find.
    EXPECT_NE(reopen()->set("big", std::string(eng::StoreBackend::kMaxFileBytes, 'x')), "");
    EXPECT_FALSE(reopen()->has("big"));  // refused, and the file before it still reads
    EXPECT_TRUE(reopen()->has("k2"));
}

TEST_F(FileStoreTest, TheFileIsTheOwnersAloneAndSoIsItsFolder) {
    fs::create_directories(folder);
    // Starts with a folder and a leftover .tmp open to everyone. Renaming keeps a file's mode, so
    // a save that reused the .tmp as it stood would pass those permissions on to the real file.
    fs::permissions(folder, fs::perms::all);
    writeFile("nimbrax.json.tmp", "left over");
    fs::permissions(folder / "nimbrax.json.tmp", fs::perms::all);
    ASSERT_EQ(KeyValueStore::open("nimbrax", "1.0", backend)->set("localDatas", "sid"), "");
    EXPECT_EQ(fs::status(folder / "nimbrax.json").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
}

TEST(MemoryStore, FailedWriteReportsAndKeepsTheValueForTheRun) {
    KeyValueStore::closeAll();
    auto memory = eng::make<eng::MemoryStoreBackend>();
    auto store = KeyValueStore::open("nimbrax", "1.0", memory);
    EXPECT_EQ(store->set("a", 1), "");
    // Fails exactly one write. The value can still be read in this run but never reaches the
    // backend, so it is gone after closeAll.
    memory->failNextWrites(1, "disk full");
    EXPECT_EQ(store->set("b", 2), "disk full");
    EXPECT_EQ(*store->get("b"), 2);
    KeyValueStore::closeAll();
    EXPECT_FALSE(KeyValueStore::open("nimbrax", "1.0", memory)->has("b"));
    KeyValueStore::closeAll();
}

TEST_F(FileStoreTest, TwoBadFilesInOneSecondAreBothKept) {
    for (const char* text : {"bad one", "bad two"}) {
        writeFile("nimbrax.json", text);
        // Opening moves the bad file away, which lets the loop write the next one under the same
        // name. The two moves can fall within one second, so a name made from the time alone would
        // clash.
        reopen();
    }
    int asideCount = 0;
    for (auto& e : fs::directory_iterator(folder))
        asideCount += e.path().filename().string().starts_with("nimbrax.json.corrupt-");
    EXPECT_EQ(asideCount, 2);
}

// Without --data-dir the store lives in the platform's per-user folder,
// which on Linux follows XDG_DATA_HOME.
TEST(DefaultFolder, IsThePlatformsPerUserFolderForTheGame) {
    // The identity and the environment variable belong to the whole process, so both are saved
    // here and put back before the checks.
    const eng::AppIdentity game = eng::AppIdentity::current();
    eng::AppIdentity::set({"nbx-store-test", "", "1"});
    const auto home = std::filesystem::temp_directory_path() / ("nimbrax-xdg-" + std::to_string(::getpid()));
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; after that, old serves only to
    // tell whether the variable was set.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    const auto folder = eng::FileStoreBackend::defaultFolder();
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    eng::AppIdentity::set(game);
    // lexically_normal keeps a trailing slash, so the expected path is written with one to match.
    EXPECT_EQ(folder.lexically_normal(), (home / "nbx-store-test/").lexically_normal());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove_all(home);
}
