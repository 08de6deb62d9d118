/*
 * Exercises calls between programs over Unix sockets that live as files in one folder: holding and
 * taking over names, delivery reports, malformed input and the permissions of the folder itself.
 * Each fixture test works in a fresh temporary folder and moves data by calling frames(), which
 * polls the connections and then pumps the notices. Received calls and log lines are gathered as
 * text in the fixture. Raw sockets play programs outside the engine, and frame() builds what they
 * send: four length bytes, highest first, then the JSON text.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ServiceRecorder.h"
#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"
#include "engine/services/LocalMessage.h"
#include "engine/services/Services.h"
#include "engine/services/UnixLocalConnection.h"

namespace fs = std::filesystem;
using eng::UnixLocalConnection;

namespace {

// A socket of our own, outside the engine: a foreign program or a hostile peer.
eng::FileHandle rawSocket(const fs::path& path, bool listening) {
    eng::FileHandle fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; the structure was zeroed, so the path
    // stays terminated.
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    auto* a = reinterpret_cast<const sockaddr*>(&addr);
    // Binding creates the socket file. Closing the descriptor later does not delete it, which the
    // takeover test uses to leave a stale file behind.
    bool ok = listening ? ::bind(fd.get(), a, sizeof addr) == 0 && ::listen(fd.get(), 4) == 0
                        : ::connect(fd.get(), a, sizeof addr) == 0;
    EXPECT_TRUE(ok) << path << ": " << std::strerror(errno);
    return fd;
}

// Takes the length apart from the body so that a test can announce a false one. A length of 258
// gives the bytes 0, 0, 1, 2.
std::string frame(std::uint32_t length, const std::string& body) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) out += char(length >> shift & 0xFF);
    return out + body;
}
std::string frame(const std::string& body) { return frame(std::uint32_t(body.size()), body); }

class LocalConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Notices::clear();
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/nlc-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        eng::setLogSink([this](eng::LogLevel, std::string_view text) { logs.emplace_back(text); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        eng::setLogSink(nullptr);
        eng::Notices::clear();
        fs::remove_all(folder);
    }
    eng::Ref<UnixLocalConnection> open() { return eng::make<UnixLocalConnection>(folder); }
    // Returns a connection that holds the name and records each call as method, colon, JSON, for
    // example log:["hello",2]. It uses EXPECT because a fatal ASSERT is not allowed in a function
    // that returns a value.
    eng::Ref<UnixLocalConnection> listening(const std::string& name) {
        auto c = open();
        EXPECT_TRUE(c->listen(name));
        c->setHandler([this](const std::string& m, const eng::Value& a) { calls.push_back(m + ":" + a.dump()); });
        return c;
    }
    // What the main loop does each frame.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Sockets are polled before notices are pumped, so a status posted during the poll can
            // go out in the same frame.
            UnixLocalConnection::pollAll();
            eng::Notices::pump();
        }
    }
    bool logged(const std::string& part) const {
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    fs::path socketFile(const std::string& name) const { return eng::localSocketPath(folder, name); }

    fs::path folder;
    std::vector<std::string> logs, calls;
};

}  // namespace

TEST_F(LocalConnectionTest, CallsTravelBetweenTwoConnectionsAndReportDelivery) {
    auto console = listening("_console");
    auto game = open();
    NoticeRecorder rec(*game, "status");
    game->send("_console", "log", eng::Value::array({"hello", 2}));
    game->send("_console", "trace", {{"id", 7}, {"name", "ball"}});
    // Sending only queues: neither the handler nor the status recorder may run before a frame
    // does.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(rec.got.empty());
    frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"log:[\"hello\",2]", "trace:{\"id\":7,\"name\":\"ball\"}"}));
    ASSERT_EQ(rec.got.size(), 2u);
    EXPECT_EQ(rec.got[0].second, (eng::Value{{"level", "status"}}));
    EXPECT_EQ(rec.got[1].second, (eng::Value{{"level", "status"}}));

    EXPECT_TRUE(fs::exists(socketFile("_console")));
    console->close();
    EXPECT_FALSE(fs::exists(socketFile("_console")));
    EXPECT_FALSE(fs::exists(eng::localLockPath(folder, "_console")));
    // With the holder closed and its files gone, the same send now has to report an error.
    game->send("_console", "log", eng::Value::array());
    frames(2);
    ASSERT_EQ(rec.got.size(), 3u);
    EXPECT_EQ(rec.got[2].second["level"], "error");
}

TEST_F(LocalConnectionTest, AHeldNameIsRefusedUntilItsHolderLetsGo) {
    auto holder = listening("_log");
    auto other = open();
    EXPECT_FALSE(other->listen("_log"));
    EXPECT_FALSE(holder->listen("_log"));  // already its own
    EXPECT_TRUE(holder->isListening());

    // A live program that never takes the lock still holds its name.
    auto foreign = rawSocket(socketFile("_foreign"), true);
    // The foreign socket has no lock file, so the lock alone cannot decide; the name is refused
    // and the live program's file is left in place.
    EXPECT_FALSE(other->listen("_foreign"));
    EXPECT_TRUE(fs::exists(socketFile("_foreign")));

    // Moving to another name frees the first one.
    EXPECT_TRUE(holder->listen("_log2"));
    // Listening on a second name gives up the first one, so a connection holds one name at a time
    // and the other connection can now take it.
    EXPECT_FALSE(fs::exists(socketFile("_log")));
    EXPECT_TRUE(other->listen("_log"));
}

TEST_F(LocalConnectionTest, TakesOverTheFilesOfAProgramThatEnded) {
    { auto dead = rawSocket(socketFile("_log"), true); }      // closed, file left behind
    std::ofstream(eng::localLockPath(folder, "_log")) << "";  // and an unheld lock file
    ASSERT_TRUE(fs::exists(socketFile("_log")));
    // Binding to a path whose file exists fails, so the stale socket file has to be removed first.
    // The lock file's mere presence must not block this, since nobody holds it.
    auto log = listening("_log");
    EXPECT_TRUE(logged("took over"));
    auto game = open();
    game->send("_log", "log", eng::Value::array({"after restart"}));
    frames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"log:[\"after restart\"]"});
}

TEST_F(LocalConnectionTest, BadBytesFromAPeerAreLoggedAndDropped) {
    // Appended after bad input to show whether the stream can still be read from there.
    const std::string valid = frame(R"({"method":"log","args":["ok"]})");
    // With an oversized length the start of the next frame is unknown, so the valid call behind it
    // is not delivered. Bad JSON with a correct length costs only itself, and the next call
    // arrives. A call without args is accepted and reaches the handler as null.
    struct Case {
        const char* what;
        std::string bytes;
        const char* log;
        std::vector<std::string> calls;
    } cases[] = {
        {"oversized length", frame(0x7FFFFFFF, "x") + valid, "announced", {}},
        {"garbage JSON, framing kept", frame("{not json") + valid, "not {method, args}", {"log:[\"ok\"]"}},
        {"not an object", frame("[1,2]"), "not {method, args}", {}},
        {"method not text", frame(R"({"method":5,"args":[]})"), "not {method, args}", {}},
        {"closed mid-call", frame(100, "{\"method\":"), "middle of a call", {}},
        {"args absent", frame(R"({"method":"ping"})"), "", {"ping:null"}},
    };
    auto log = listening("_log");
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        logs.clear();
        calls.clear();
        {
            // The peer closes at the end of this block, before any frame, so what it wrote has to
            // be read after it hung up. The mid-call case depends on that close.
            auto peer = rawSocket(socketFile("_log"), false);
            ASSERT_EQ(::write(peer.get(), c.bytes.data(), c.bytes.size()), ssize_t(c.bytes.size()));
        }
        frames(2);
        EXPECT_EQ(calls, c.calls);
        if (*c.log) {
            EXPECT_TRUE(logged(c.log));
        }
    }
    // The listener lives on.
    calls.clear();
    auto game = open();
    game->send("_log", "log", eng::Value::array({"still here"}));
    frames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"log:[\"still here\"]"});
}

TEST_F(LocalConnectionTest, EveryFailedSendGivesExactlyOneErrorStatus) {
    auto game = open();
    NoticeRecorder rec(*game, "status");
    game->send("_nobody", "log", eng::Value::array());
    game->send("../escape", "log", eng::Value::array());
    // The text alone is as long as the limit; the JSON around it takes the message over.
    game->send("_log", "log", eng::Value::array({std::string(eng::kMaxLocalMessage, 'x')}));
    EXPECT_TRUE(rec.got.empty());  // never inside the call
    // More frames than an answer needs, so that a second error for the same send would show up in
    // the count.
    frames(5);
    ASSERT_EQ(rec.got.size(), 3u);
    for (auto& [type, data] : rec.got) EXPECT_EQ(data, (eng::Value{{"level", "error"}}));
    EXPECT_TRUE(logged("\"../escape\""));
    EXPECT_TRUE(logged("over 1048576 bytes"));
}

TEST_F(LocalConnectionTest, NamesThatCouldLeaveTheFolderAreRefused) {
    auto c = open();
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "../up", "a/b", "sp ace", "nul\x01", std::string(65, 'a')}) {
        SCOPED_TRACE(name);
        logs.clear();
        EXPECT_FALSE(c->listen(name));
        EXPECT_TRUE(logged("refused the name"));
    }
    // A refused name must leave nothing behind, neither a socket nor a lock file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 0);
    EXPECT_FALSE(fs::exists(folder.parent_path() / "up.sock"));
    // Letters, digits, underscore, dash and dot are accepted, so a dot is refused only in names
    // such as the two made of dots alone.
    EXPECT_TRUE(c->listen("Ok_name-1.2"));
}

TEST_F(LocalConnectionTest, AHandlerMayCloseOrDropItsConnection) {
    auto log = listening("_log");
    int seen = 0;
    log->setHandler([&](const std::string&, const eng::Value&) {
        ++seen;
        log->close();
        log.reset();  // the last Ref goes while its handler runs
    });
    auto game = open();
    // Both calls are sent before any frame, so the second one is already on its way when the first
    // closes the connection.
    game->send("_log", "a", {});
    game->send("_log", "b", {});
    frames(3);
    EXPECT_EQ(seen, 1);  // closed by the first call: the second is not delivered
    EXPECT_FALSE(fs::exists(socketFile("_log")));
}

TEST(LocalSocketFolder, IsAPrivateFolderOfThisUser) {
    char pattern[] = "/tmp/nlcf-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    fs::path root = pattern;
    eng::setLogSink([](eng::LogLevel, std::string_view) {});

    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string savedValue = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    const eng::AppIdentity game = eng::AppIdentity::current();
    eng::AppIdentity::set({"nbx-socket-test", "", "1"});
    auto folder = eng::localSocketFolder();
    // The identity is put back before the first ASSERT, which could leave the test early.
    eng::AppIdentity::set(game);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, root / "nbx-socket-test-local");
    struct stat st{};
    ASSERT_EQ(::stat(folder->c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    if (saved) ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");

    fs::create_directory(root / "open");
    // Set explicitly, since the mode of a newly created folder depends on the umask.
    fs::permissions(root / "open", fs::perms(0755));
    EXPECT_FALSE(eng::ensurePrivateFolder(root / "open"));
    // The link points to the private folder made above, so it is refused for being a link and not
    // for its target's mode.
    fs::create_directory_symlink(root / "nbx-socket-test-local", root / "link");
    EXPECT_FALSE(eng::ensurePrivateFolder(root / "link"));
    // A folder that does not exist yet is created and accepted.
    EXPECT_TRUE(eng::ensurePrivateFolder(root / "fresh"));

    eng::setLogSink(nullptr);
    fs::remove_all(root);
}

TEST(LocalConnectionServices, TheDesktopSetUsesUnixSocketsAndTheDoublesTheBus) {
    eng::Services::configure({});
    EXPECT_NE(std::dynamic_pointer_cast<UnixLocalConnection>(eng::Services::newLocalConnection()), nullptr);
    eng::ServiceOptions fakes;
    fakes.fake = true;
    eng::Services::configure(fakes);
    EXPECT_NE(std::dynamic_pointer_cast<eng::FakeLocalConnection>(eng::Services::newLocalConnection()), nullptr);
    // Services are configured for the whole process, so the default set is restored for later
    // tests.
    eng::Services::configure({});
}
