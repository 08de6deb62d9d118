// nimbrax-portal-load: how many getdata/savedata requests the local portal
// answers per second, and how long the slowest take, with many keep-alive
// clients at once; optionally while idle half-sent connections sit on it.
// It starts its own portal in-process on 127.0.0.1 and talks to nothing else.
//
//   nimbrax-portal-load [--clients 50] [--seconds 5] [--idle 0]
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "portal/Log.h"
#include "portal/Server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kGameId = "6e1b7a3c9d2f4e8a0b5c7d9e1f3a5b7c";

struct Settings {
    int clients = 50;
    double seconds = 5;
    int idle = 0;
};

Settings parse(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const double value = std::atof(argv[i + 1]);
        if (key == "--clients") s.clients = std::max(1, int(value));
        if (key == "--seconds") s.seconds = std::max(0.5, value);
        if (key == "--idle") s.idle = std::max(0, int(value));
    }
    return s;
}

// A connection that sent half a request line and then nothing.
int halfSent(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        const char part[] = "GET /?fginit2=getversion HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        ::send(fd, part, sizeof part - 1, MSG_NOSIGNAL);
    }
    return fd;
}

std::string login(httplib::Client& client) {
    auto res = client.Get(std::string("/?fginit2=login&GameID=") + kGameId + "&Username=load&Password=load-pass");
    if (!res) return "";
    auto reply = nlohmann::json::parse(res->body, nullptr, false);
    if (!reply.is_object() || !reply.contains("sid") || !reply["sid"].is_string()) {
        std::fprintf(stderr, "nimbrax-portal-load: log-in answered %s\n", res->body.substr(0, 200).c_str());
        return "";
    }
    return reply["sid"].get<std::string>();
}

struct Totals {
    std::mutex mutex;
    std::vector<double> latenciesMs;
    std::atomic<long> failures{0};
};

void runClient(int port, const std::string& sid, Clock::time_point end, Totals& totals) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string getdata = "/?sid=" + sid + "&fginit2=getdata&GameID=" + kGameId;
    const std::string savedata = "/?fginit2=savedata&sid=" + sid + "&GameID=" + kGameId;
    const std::string form = "ChargeForGame=0&MembersProfile=%7B%22gems%22%3A7%7D";
    std::vector<double> mine;
    for (int n = 0; Clock::now() < end; ++n) {
        const auto start = Clock::now();
        auto res = n % 2 ? client.Post(savedata, form, "application/x-www-form-urlencoded") : client.Get(getdata);
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!res || res->status != 200 || res->body.find("\"error\"") != std::string::npos) ++totals.failures;
    }
    std::lock_guard lock(totals.mutex);
    totals.latenciesMs.insert(totals.latenciesMs.end(), mine.begin(), mine.end());
}

double percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    const Settings settings = parse(argc, argv);
    const auto dir = std::filesystem::temp_directory_path() / ("nimbrax-portal-load-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "seed.json") << R"({"members": [{"username": "load", "email": "load@example.com",
      "password": "load-pass", "firstname": "Load", "points": 40}], "prizes": []})";
    portal::setLogSink([](std::string_view) {});  // one line per request would measure stderr
    int code = 0;
    {
        portal::PortalConfig config;
        config.database = (dir / "portal.sqlite").string();
        config.seedFile = (dir / "seed.json").string();
        config.protocol.gameId = kGameId;
        portal::PortalServer server(config);
        const int port = server.start(0);

        std::vector<int> idle;
        for (int i = 0; i < settings.idle; ++i) idle.push_back(halfSent(port));

        httplib::Client first("127.0.0.1", port);
        const std::string sid = login(first);
        if (sid.empty()) {
            std::fprintf(stderr, "nimbrax-portal-load: the portal refused the log-in\n");
            code = 1;
        } else {
            Totals totals;
            const auto start = Clock::now();
            const auto end =
                start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
            std::vector<std::thread> threads;
            for (int i = 0; i < settings.clients; ++i)
                threads.emplace_back(runClient, port, sid, end, std::ref(totals));
            for (auto& t : threads) t.join();
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            auto& l = totals.latenciesMs;
            std::sort(l.begin(), l.end());
            std::printf("clients %d, idle half-sent connections %d, %.1f s\n", settings.clients, settings.idle,
                        elapsed);
            std::printf("requests %zu (%ld failed), %.0f requests/s\n", l.size(), totals.failures.load(),
                        double(l.size()) / elapsed);
            std::printf("latency ms: p50 %.2f, p99 %.2f, max %.2f\n", percentile(l, 0.5), percentile(l, 0.99),
                        l.empty() ? 0.0 : l.back());
            code = totals.failures.load() > 0 ? 1 : 0;
        }
        for (int fd : idle) ::close(fd);
        server.stop();
    }
    std::filesystem::remove_all(dir);
    return code;
}
