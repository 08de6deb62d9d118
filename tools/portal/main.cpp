// nimbrax-portal: the local stand-in for the game maker's portal.
#include <csignal>
#include <fstream>
#include <iostream>

#include "Log.h"
#include "Options.h"

namespace {

bool writePortFile(const std::string& path, int port) {
    // Written whole under another name first, so a reader never sees half.
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!(out << port << '\n')) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = portal::parseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        if (error == "help") {
            std::cout << portal::usage();
            return 0;
        }
        std::cerr << "nimbrax-portal: " << error << " (see --help)\n";
        return 2;
    }

    // Signals are taken by sigwait below, not by whichever thread they hit.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        portal::PortalServer server(options->config);
        int port = server.start(options->port);
        std::cout << port << std::endl;
        if (!options->portFile.empty() && !writePortFile(options->portFile, port)) {
            std::cerr << "nimbrax-portal: cannot write " << options->portFile << '\n';
            return 1;
        }
        portal::log("listening on " + server.baseUrl());
        int sig = 0;
        sigwait(&signals, &sig);
        portal::log("stopping");
        server.stop();
    } catch (const std::exception& e) {
        std::cerr << "nimbrax-portal: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
