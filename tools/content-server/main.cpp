// hueberry-content-server: serves the built content tree on two loopback ports, the primary
// and the backup content server, until it is interrupted.
//
//   hueberry-content-server [--root DIR] [--primary-port N] [--backup-port N]
//                           [--fault SERVER:PATH:KIND[:TIMES]]... [--down SERVER]
//
// SERVER is primary, backup or both; KIND is 404, 500, reset, stall, trickle or corrupt.
// Defaults: root build/content-server, ports 18080 and 18081 (the game's default prefixes).
#include "ContentServer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <vector>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {
// The handler does nothing but set this flag, since little else is allowed inside a signal
// handler; volatile makes the wait loop in main read it afresh on each pass.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}
}  // namespace

// Exit codes: 2 for a bad command line, 1 when the server cannot start, 0 after an interrupt.
// Fault and down texts are only collected while parsing, because they are applied through Control
// once the server runs.
int main(int argc, char** argv) {
    content_tools::ContentServer::Options options;
    options.root = "build/content-server";
    options.primaryPort = 18080;
    options.backupPort = 18081;
    std::vector<std::string> faults, downs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the option's value and moves i past it, so the loop does not read the value as an
        // option. A missing value ends the process here.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "content-server: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--root")
            options.root = next();
        else if (arg == "--primary-port")
            options.primaryPort = std::atoi(next().c_str());
        else if (arg == "--backup-port")
            options.backupPort = std::atoi(next().c_str());
        else if (arg == "--fault")
            faults.push_back(next());
        else if (arg == "--down")
            downs.push_back(next());
        else {
            std::fprintf(stderr, "content-server: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    content_tools::ContentServer server(options);
    if (!server.Start()) {
        std::fprintf(stderr, "content-server: cannot serve %s on 127.0.0.1:%d and :%d\n",
                     options.root.string().c_str(), options.primaryPort, options.backupPort);
        return 1;
    }
    for (const auto& faultText : faults) {
        // SERVER:PATH:KIND[:TIMES]
        const size_t a = faultText.find(':');
        // If the first colon is missing, the search starts at npos and finds nothing, so b is npos
        // too and one test covers both cases.
        const size_t b = faultText.find(':', a == std::string::npos ? a : a + 1);
        if (a == std::string::npos || b == std::string::npos) {
            std::fprintf(stderr, "content-server: bad --fault %s\n", faultText.c_str());
            return 2;
        }
        // For "primary:/a.json:404:3" the colons are at a=7, b=15 and c=19, giving "primary",
        // "/a.json", "404" and 3. The path therefore cannot contain a colon itself.
        const size_t c = faultText.find(':', b + 1);
        nlohmann::json cmd = {
            {"op", "fault"},
            {"server", faultText.substr(0, a)},
            {"path", faultText.substr(a + 1, b - a - 1)},
            {"fault", faultText.substr(b + 1, c == std::string::npos ? c : c - b - 1)}};
        // Without TIMES the key is left out, so Control applies its own default.
        if (c != std::string::npos)
            cmd["times"] = std::atoi(faultText.c_str() + c + 1);
        bool ok = false;
        const std::string answer = server.Control(cmd.dump(), ok);
        if (!ok) {
            std::fprintf(stderr, "content-server: --fault %s: %s\n", faultText.c_str(), answer.c_str());
            return 2;
        }
    }
    for (const auto& d : downs) {
        bool ok = false;
        // The server word goes through unchecked; Control refuses a bad one by clearing ok.
        server.Control(nlohmann::json{{"op", "down"}, {"server", d}, {"down", true}}.dump(), ok);
        if (!ok) {
            std::fprintf(stderr, "content-server: bad --down %s\n", d.c_str());
            return 2;
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("content-server: primary %s, backup %s, root %s\n",
                server.Origin(content_tools::ServerId::Primary).c_str(),
                server.Origin(content_tools::ServerId::Backup).c_str(),
                options.root.string().c_str());
    // Printed after the faults and down switches are in place, and flushed because stdout to a
    // pipe is buffered: a script waiting for this line would otherwise hang.
    std::fflush(stdout);
    // Polling means that shutdown begins up to about 100 ms after the signal.
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    server.Stop();
    return 0;
}
