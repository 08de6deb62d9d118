// The executable's command line, its pictures and its seed file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "PortalFixture.h"
#include "portal/Crypto.h"
#include "portal/Options.h"
#include "portal/Params.h"
#include "portal/Seed.h"

namespace portal_test {
namespace {

TEST(Options, BadCommandLinesAreRefused) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> table = {
        {{}, "--port is required"},
        {{"--port", "0"}, "--db is required"},
        {{"--port", "x", "--db", "f"}, "--port needs a number from 0 to 65535"},
        {{"--port", "70000", "--db", "f"}, "--port needs a number from 0 to 65535"},
        {{"--port", "0", "--db"}, "--db needs a value"},
        {{"--port", "0", "--db", "f", "--game-id", "abc"}, "--game-id needs 32 hexadecimal digits"},
        {{"--port", "0", "--db", "f", "--colour", "red"}, "unknown option --colour"},
    };
    for (const auto& [args, message] : table) {
        std::string error;
        EXPECT_FALSE(portal::parseOptions(args, error));
        EXPECT_EQ(error, message);
    }
    std::string error;
    auto o = portal::parseOptions({"--port", "0", "--db", "p.sqlite", "--version", "1.6", "--game-id", kGameId,
                                   "--referral-by-address", "bob", "--port-file", "pf", "--seed-file", "s.json"},
                                  error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->port, 0);
    EXPECT_EQ(o->config.protocol.version, "1.6");
    EXPECT_EQ(o->config.protocol.referralByAddress, "bob");
    EXPECT_EQ(o->portFile, "pf");
}

TEST(Program, PrintsItsPortAndAnswersUntilTerminated) {
    TempDir dir;
    std::string db = dir.file("run.sqlite").string(), portFile = dir.file("port").string();
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        std::string exe = std::string(NIMBRAX_BINARY_DIR) + "/nimbrax-portal";
        execl(exe.c_str(), exe.c_str(), "--port", "0", "--db", db.c_str(), "--port-file", portFile.c_str(), "--version",
              "2.1", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    char line[32] = {};
    bool gotLine = fgets(line, sizeof line, in) != nullptr;
    fclose(in);
    int port = gotLine ? std::atoi(line) : 0;
    if (port > 0) {
        httplib::Client client("127.0.0.1", port);
        auto res = client.Get(("/?fginit2=getversion&GameID=" + std::string(kGameId)).c_str());
        ASSERT_TRUE(res);
        EXPECT_EQ(json::parse(res->body, nullptr, false), json({{"version", "2.1"}}));
        std::ifstream pf(portFile);
        int written = 0;
        pf >> written;
        EXPECT_EQ(written, port);
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_GT(port, 0) << "no port printed";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Program, BadOptionExitsWithTwo) {
    std::string exe = std::string(NIMBRAX_BINARY_DIR) + "/nimbrax-portal";
    int status = std::system((exe + " --port nine --db x 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& png) {
    auto u32 = [&](size_t at) {
        return int((unsigned char)png[at]) << 24 | int((unsigned char)png[at + 1]) << 16 |
            int((unsigned char)png[at + 2]) << 8 | int((unsigned char)png[at + 3]);
    };
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    return {u32(16), u32(20)};
}

TEST(Pictures, ServedAsPngsOfTheirSizes) {
    TempDir dir;
    Portal p(Portal::config(dir.file("pics.sqlite")));
    const std::vector<std::tuple<const char*, int, int>> table = {
        {"/pictures/portrait-338x338.png", 338, 338},
        {"/pictures/portrait-800x1200.png", 800, 1200},
        {"/pictures/prize.png", 256, 256},
        {"/pictures/default_avatar.png", 338, 338},
    };
    for (const auto& [path, w, h] : table) {
        auto res = p.fetch(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
        EXPECT_EQ(pngSize(res->body), std::make_pair(w, h)) << path;
    }
}

TEST(Seed, BadSeedsAreRefusedWithAReason) {
    TempDir dir;
    portal::Store store(dir.file("seed.sqlite").string(), [] { return kNow; }, 1000);
    const std::vector<std::pair<std::string, std::string>> table = {
        {"[1]", "seed: not a JSON object"},
        {"{oops", "seed: not a JSON object"},
        {R"({"members": {}})", "seed: \"members\" must be a list"},
        {R"({"members": [{"email": "a@b.c"}]})", "seed: a member has no \"username\""},
        {R"({"members": [{"username": "a", "points": -3}]})", "seed: \"points\" must be a whole number, 0 or more"},
        {R"({"members": [{"username": "a", "referrer": "ghost"}]})", "seed: seeded referrer is not a member"},
        {R"({"prizes": [{"member": "ghost", "type": "gems"}]})", "seed: seeded prize names no member"},
    };
    for (const auto& [text, message] : table) {
        try {
            portal::applySeedText(store, text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const portal::SeedError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(Crypto, DigestsAreSaltedAndChecked) {
    std::string a = portal::hashPassword("secret", 1000), b = portal::hashPassword("secret", 1000);
    EXPECT_NE(a, b);  // a fresh salt each time
    EXPECT_TRUE(portal::verifyPassword("secret", a));
    EXPECT_FALSE(portal::verifyPassword("Secret", a));
    for (const char* broken : {"", "secret", "pbkdf2-sha256$", "pbkdf2-sha256$0$00$00", "pbkdf2-sha256$10$zz$00"})
        EXPECT_FALSE(portal::verifyPassword("secret", broken)) << broken;
    EXPECT_EQ(portal::randomHex(32).size(), 64u);
}

TEST(Params, DecodesFormsAndRejectsBadText) {
    portal::Params p;
    EXPECT_TRUE(p.parse("a=1+2%2B3&b=%C3%A9&a=second&flag&=x"));
    EXPECT_EQ(p.get("a"), "1 2+3");
    EXPECT_EQ(p.get("b"), "\xc3\xa9");
    EXPECT_EQ(p.get("flag"), "");
    EXPECT_TRUE(p.allUtf8());
    for (const char* bad : {"\xff", "\xc0\xaf", "\xed\xa0\x80", "\xe2\x82", "\xf4\x90\x80\x80"})
        EXPECT_FALSE(portal::isValidUtf8(bad)) << bad;
    EXPECT_TRUE(portal::isValidUtf8("\xf0\x9f\x8e\xae"));
    EXPECT_FALSE(portal::urlDecode("%4"));
    EXPECT_FALSE(portal::urlDecode("%g0"));
}

}  // namespace
}  // namespace portal_test
