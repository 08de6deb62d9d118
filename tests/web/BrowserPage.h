#pragma once
// The game's web page in a real, headless Chromium: tests/web/page.mjs runs
// under node and answers one JSON line per command line (see its head for
// the commands). Also the web page's build and the portal that serves it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Value.h"

namespace webtest {

// The page's build (scripts/build-web.sh), or "" when there is none.
inline std::string pageDir() {
    const std::filesystem::path dir = std::filesystem::path(NIMBRAX_SOURCE_DIR) / "build-web" / "page";
    return std::filesystem::exists(dir / "page.wasm") ? dir.string() : "";
}

class BrowserPage {
public:
    BrowserPage() {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            const std::string script = std::string(NIMBRAX_SOURCE_DIR) + "/tests/web/page.mjs";
            ::execlp("node", "node", script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~BrowserPage() {
        if (pid_ <= 0) return;
        if (fault_.empty()) exchange("quit", 10000);
        ::close(to_);
        ::close(from_);
        // A browser end that will not go gets SIGTERM first: on it playwright
        // still closes the browser it started, which SIGKILL would leave behind.
        for (int sig : {SIGTERM, SIGKILL}) {
            for (int i = 0; i < 100 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i) ::usleep(50000);
            if (::waitpid(pid_, nullptr, WNOHANG) != 0) return;
            ::kill(pid_, sig);
        }
        ::waitpid(pid_, nullptr, 0);
    }
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    // One command; its answer, or {"ok":false,"fault":true,"error":...}
    // when the browser end is gone, broken or silent for `timeoutMs` (the
    // browser end's own limits come first). After a fault every command
    // answers the first one at once: a stuck page stops the test, never hangs it.
    eng::Value run(const std::string& command, int timeoutMs = 120000) {
        if (!fault_.empty()) return failure("after an earlier fault: " + fault_);
        eng::Value v = exchange(command, timeoutMs);
        if (v.is_object() && v.value("fault", false)) fault_ = v.value("error", "?");
        return v;
    }
    // A command for the game's own driver, in a page opened with ?drive.
    eng::Value drive(const std::string& line) { return run("drive " + line); }
    // The first fault, "" while there is none.
    const std::string& fault() const { return fault_; }

private:
    eng::Value exchange(const std::string& command, int timeoutMs) {
        const std::string line = command + "\n";
        if (pid_ <= 0 || ::write(to_, line.data(), line.size()) != ssize_t(line.size())) return failure("no browser");
        std::string answer;
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                answer = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                break;
            }
            pollfd p{from_, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return failure("the browser did not answer " + command);
            char chunk[65536];
            const ssize_t n = ::read(from_, chunk, sizeof chunk);
            if (n <= 0) return failure("the browser ended");
            buffer_.append(chunk, std::size_t(n));
        }
        eng::Value v = eng::Value::parse(answer, nullptr, false);
        return v.is_discarded() ? failure("not JSON: " + answer) : v;
    }
    static eng::Value failure(const std::string& why) { return {{"ok", false}, {"fault", true}, {"error", why}}; }
    std::string fault_;
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buffer_;
};

}  // namespace webtest
