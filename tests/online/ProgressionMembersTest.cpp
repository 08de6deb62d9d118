// A saved or received progression read member by member: one bad member
// costs only itself, and one that cannot be read at all is kept aside.
#include <fstream>

#include "ProfileSupport.h"
#include "engine/core/Log.h"
#include "engine/store/StoreBackend.h"

using namespace online_test;

namespace {

// A player well into the game: every member set and different from its default.
eng::Value goodProgression() {
    // The null in lvlScores is a level without a score, and nbUnlockLevel agrees with the six ones
    // in lvlUnlocked. Tests replace one member of this object, so the others must stay valid among
    // themselves.
    return eng::Value::parse(R"({"lvlStars":[3,2,1,3],"lvlScores":[1200,900,null,4000],
        "lvlUnlocked":[1,1,1,1,1,1],"lives":5,"gems":4321,"shotSingle":7,"shotDouble":6,"shotMissile":5,
        "shotMisGuided":4,"fireball":true,"currentLevel":5,"nbUnlockLevel":6})");
}

// What the profile holds after a read-back, as a progression object without
// the members that are never read back.
eng::Value applied() {
    // Goes through the same object that a save writes. A damaged lvlUnlocked would also change
    // nbUnlockLevel, which is counted from it; with both keys erased, a case can differ in its one
    // member alone.
    eng::Value p = User::progressionObject();
    p.erase("currentLevel");
    p.erase("nbUnlockLevel");
    return p;
}

// Both texts are parsed, so a string needs quotes of its own: "\"5\"" is a JSON string, "-1" a
// number.
struct BadMember {
    const char* key;
    const char* bad;       // JSON
    const char* expected;  // JSON of the member once applied
};

// The sink keeps this object's address, so the destructor must take it out before lines is gone.
// Keep it as a local and don't copy it: the sink would go on filling the first object.
class LogLines {
public:
    LogLines() {
        eng::setLogSink([this](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    ~LogLines() { eng::setLogSink(nullptr); }
    bool has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace

TEST_F(ProfileTest, OneBadMemberTakesItsDefaultWithALogLineAndTheRestStands) {
    // Numbers fail by range: 2147483648 is one more than a signed 32-bit integer holds, and 5e9 is
    // beyond an unsigned one. Arrays are judged entry by entry: in lvlStars 7, "x" and -1 turn
    // into null, so the 2 keeps its index, while bad entries at the end vanish and [1200,-5,1e12]
    // becomes [1200]. In [0,"1",null,1,2] the first three levels are opened anyway, the fourth
    // stands and the 2 is dropped.
    const BadMember cases[] = {
        {"shotSingle", "-1", "0"},
        {"shotDouble", "2147483648", "0"},
        {"shotMissile", "\"5\"", "0"},
        {"shotMisGuided", "1e300", "0"},
        {"lives", "\"3\"", "3"},
        {"lives", "-1", "3"},
        {"lives", "[2]", "3"},
        {"gems", "-4321", "0"},
        {"gems", "5e9", "0"},
        {"gems", "\"4321\"", "0"},
        {"fireball", "\"yes\"", "false"},
        {"fireball", "{}", "false"},
        {"lvlStars", "[3,7,\"x\",2,-1,1.5]", "[3,null,null,2,null,1.5]"},
        {"lvlStars", "{}", "[]"},
        {"lvlScores", "[1200,-5,1e12]", "[1200]"},
        {"lvlUnlocked", "[]", "[1,1,1]"},
        {"lvlUnlocked", "[0,\"1\",null,1,2]", "[1,1,1,1]"},
        {"lvlUnlocked", "\"all\"", "[1,1,1]"},
    };
    start();
    Cookie::write("progression", goodProgression().dump());
    User::applyLocalProgression();
    const eng::Value good = applied();
    // Stops here if the good text was not taken; the cases would otherwise be compared with plain
    // defaults.
    ASSERT_EQ(good["gems"], 4321);
    for (const auto& c : cases) {
        eng::Value p = goodProgression();
        p[c.key] = eng::Value::parse(c.bad);
        Cookie::write("progression", p.dump());
        // A new collector for each case, so a line logged for an earlier one cannot satisfy the
        // check.
        LogLines log;
        User::applyLocalProgression();
        eng::Value expected = good;
        expected[c.key] = eng::Value::parse(c.expected);
        EXPECT_EQ(applied(), expected) << c.key << " = " << c.bad;
        EXPECT_TRUE(log.has(std::string("member ") + c.key)) << c.key << " = " << c.bad;
        // One bad member does not make the text as a whole unreadable, so no copy may be made.
        EXPECT_FALSE(Cookie::read("unreadableProgression")) << c.key;
    }
}

TEST_F(ProfileTest, AProgressionThatCannotBeReadIsKeptAsideBeforeASaveWritesOverIt) {
    // Well-formed JSON, but a parser that recurses per bracket would need 50,000 nested calls.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    // Text broken off inside a key, valid JSON that is no object, and extreme nesting.
    for (const std::string& text : {std::string("{\"gems\":4321,\"lvlUnl"), std::string("42"), deep}) {
        start();
        // Reads as nothing kept, so a copy from the round before cannot pass for this one.
        Cookie::write("unreadableProgression", false);
        Cookie::write("progression", text);
        LogLines log;
        User::applyLocalProgression();
        EXPECT_TRUE(log.has("kept as \"unreadableProgression\"")) << text.substr(0, 20);
        EXPECT_EQ(dense(Config::lvlUnlocked), (std::vector<double>{1, 1, 1}));
        User::save({});
        // The limit is 262,144 characters and the longest text has 100,000, so each copy is
        // expected whole.
        EXPECT_EQ(stored("unreadableProgression"), text.substr(0, 256 * 1024)) << text.substr(0, 20);
        // The progression is stored as a string holding JSON, hence the second parse. The 3 shows
        // that the save did write the fresh state over the old text.
        EXPECT_EQ(eng::Value::parse(stored("progression").get<std::string>())["nbUnlockLevel"], 3);
        forgetProfile();
    }
}

TEST_F(ProfileTest, ThePortalsCopyIsReadMemberByMemberAndKeptAsideWhenUnreadable) {
    start();
    fake->on("GET", "/", {{"fginit2", "getdata"}})
        .reply(
            200,
            R"({"Username":"bob","MembersProfile":"{\"lvlUnlocked\":[1,1,1,1,1],\"gems\":55,\"lives\":\"3\",\"shotSingle\":-1,\"shotDouble\":2}"})");
    User::loadData("S1", {});
    frames();
    EXPECT_EQ(User::gems, 55u);
    EXPECT_EQ(Config::lives, 3);
    EXPECT_EQ(User::shotSingle, 0);
    EXPECT_EQ(User::shotDouble, 2);
    EXPECT_EQ(dense(Config::lvlUnlocked).size(), 5u);
    User::save({});  // backs this member's progression up
    frames();

    // The reply itself still parses and names the user; just the profile text inside it is broken.
    fake->on("GET", "/", {{"fginit2", "getdata"}}).reply(200, R"({"Username":"bob","MembersProfile":"{junk"})");
    User::loadData("S1", {});
    frames();
    EXPECT_EQ(stored("unreadableProgression"), "{junk");
    // The backup of this member, saved with the first copy, stands in.
    EXPECT_EQ(dense(Config::lvlUnlocked).size(), 5u);
}

TEST_F(ProfileTest, ASaveWithOneBadMemberKeepsGemsStarsAndLevelsAcrossARestart) {
    TempDir dir;
    eng::Value p = goodProgression();
    p["shotSingle"] = -1;
    eng::Value file = eng::Value::object();
    file["format"] = 1;
    // Has to be the current version, or the store would be cleared and the gems lost for another
    // reason.
    file["version"] = "1.0";
    file["entries"] = {{"version", "1.0"}, {"progression", p.dump()}};
    std::ofstream(dir.path() / "nimbrax.json") << file.dump();

    User::init(eng::make<eng::FileStoreBackend>(dir.path()));
    // Writes the repaired state back, so the second init shows that the default taken for
    // shotSingle did not spread to the other members on the way out.
    User::save({});
    forgetProfile();
    User::init(eng::make<eng::FileStoreBackend>(dir.path()));
    EXPECT_EQ(User::gems, 4321u);
    EXPECT_EQ(dense(Config::lvlStars), (std::vector<double>{3, 2, 1, 3}));
    EXPECT_EQ(dense(Config::lvlUnlocked), (std::vector<double>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Config::lives, 5);
    EXPECT_EQ(User::shotSingle, 0);
    EXPECT_EQ(User::shotDouble, 6);
    EXPECT_TRUE(User::fireball);
}

// The store file itself nested 50,000 deep once crashed every start.
TEST_F(ProfileTest, AStoreFileNestedFiftyThousandDeepIsSetAsideAndTheGameStarts) {
    TempDir dir;
    std::ofstream(dir.path() / "nimbrax.json")
        << R"({"format":1,"version":"1.0","entries":{"version":"1.0","localDatas":)" + std::string(50000, '[') +
            std::string(50000, ']') + "}}";
    // The first start moves the file away and the second must find a readable one, which is why
    // the count below is 1 and not 2.
    for (int start = 0; start < 2; ++start) {
        User::init(eng::make<eng::FileStoreBackend>(dir.path()));
        EXPECT_EQ(dense(Config::lvlUnlocked), (std::vector<double>{1, 1, 1}));
        EXPECT_EQ(stored("version"), "1.0");
        forgetProfile();
    }
    int setAside = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        setAside += f.path().filename().string().starts_with("nimbrax.json.corrupt-");
    EXPECT_EQ(setAside, 1);
}
