/*
 * Forks and starts the game with one pipe on its standard input and another on its standard
 * output, which makes run() a blocking call: it returns once the answer's newline has arrived.
 * Commands and answers therefore stay in step. The object owns the child and both streams, and its
 * destructor ends them.
 */
#pragma once
// The game's own executable as a child process, driven line by line:
// `nimbrax --headless --drive` with a data folder, the portal and the
// challenge broker; one command out, its one JSON answer back. Its log goes
// to a file in the data folder.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace duel_test {

// Filled by position in the duel tests, so the order of the fields matters.
struct GameLaunch {
    std::string dataDir, portal;
    int brokerPort = 0;
    std::string brokerPassword;
    std::string screen = "808x1152";
};

class GameProcess {
public:
    explicit GameProcess(const GameLaunch& l) : log_(std::filesystem::path(l.dataDir) / "game.log") {
        // Named from the child's side: the game reads in[0] and writes out[1], while the test
        // keeps in[1] and out[0].
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            // Keeps log lines out of standard output, where run() expects nothing but answers.
            std::freopen(log_.c_str(), "w", stderr);
            ::close(in[1]);
            ::close(out[0]);
            ::setenv("NIMBRAX_MULTIPLAYER_PASSWORD", l.brokerPassword.c_str(), 1);
            const std::string exe = std::string(NIMBRAX_BINARY_DIR) + "/nimbrax";
            const std::string broker = "127.0.0.1:" + std::to_string(l.brokerPort);
            ::execl(exe.c_str(), exe.c_str(), "--headless", "--drive", "--seed", "7", "--data-dir", l.dataDir.c_str(),
                    "--assets", NIMBRAX_APP_DIR, "--portal", l.portal.c_str(), "--multiplayer", broker.c_str(),
                    "--screen", l.screen.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    ~GameProcess() {
        if (to_) {
            std::fputs("quit\n", to_);
            std::fclose(to_);
        }
        if (from_) std::fclose(from_);
        if (pid_ > 0) {
            // waitpid gives 0 while the game still runs, so it has 200 waits of 10 ms, about 2 s,
            // to quit by itself.
            for (int i = 0; i < 200 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i) ::usleep(10000);
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // One command and its answer (null when the game is gone).
    eng::Value run(const std::string& command) {
        if (!to_ || !from_) return {};
        std::fputs((command + "\n").c_str(), to_);
        // A stream on a pipe is buffered; without the flush the command could stay here while
        // fgets waits for its answer.
        std::fflush(to_);
        std::string line;
        char buf[1 << 16];
        while (std::fgets(buf, sizeof buf, from_)) {
            // One fgets takes at most 65535 characters, so an answer of 150000 is joined from
            // three reads; the newline marks its end.
            line += buf;
            if (!line.empty() && line.back() == '\n') break;
        }
        return eng::Value::parse(line, nullptr, false);
    }
    bool click(const std::string& name) { return run("click " + name).value("ok", false); }
    std::string log() const {
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path log_;
    pid_t pid_ = -1;
    std::FILE* to_ = nullptr;
    std::FILE* from_ = nullptr;
};

}  // namespace duel_test
