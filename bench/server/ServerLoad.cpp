// SPDX-License-Identifier: MIT
// Load tool: N clients connected to one dedicated server on loopback. For
// each N the server runs the main scene in its server role (the code path of
// `velmara3d --server`) in a child process of its own, with the clients in a
// second process, so that the server's figures are its own: CPU time per
// second of wall time, resident memory, and the work time of its frames
// (median and 99th percentile; the frame loop sleeps the rest of each 1/60 s).
// Clients join a few per frame and then stay idle in the room.
//
//   bench_server_load [--seconds S] [--clients 10,100,500]
//
// Output: one line per N; the web API address points at a closed port, so
// every status report fails fast and is counted, as a server without its
// web API would.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Velmara3D::Multiplayer::VelmaraNetworkAuthenticator;
using Velmara3D::Multiplayer::VelmaraNetworkManager;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kJoinsPerFrame = 10;
constexpr double kConnectPhaseSeconds = 20;  // longest wait for the clients to join
constexpr const char* kClosedWebApi = "http://127.0.0.1:9/";

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long ResidentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// One frame on the real clock at 60 per second; returns the frame's work time in seconds.
double Frame(engine::Runtime& rt, Clock::time_point& last) {
    auto start = Clock::now();
    rt.Step(std::chrono::duration<double>(start - last).count());
    last = start;
    auto end = Clock::now();
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(kFrameSeconds)));
    return std::chrono::duration<double>(end - start).count();
}

// ---- the client swarm (its own process)

int RunClients(int n, uint16_t port) {
    engine::Runtime rt;
    Velmara3D::Scenes::RegisterPlayerTemplate(rt);
    std::vector<VelmaraNetworkManager*> clients;
    auto last = Clock::now();
    while (getppid() != 1) {
        for (int k = 0; k < kJoinsPerFrame && static_cast<int>(clients.size()) < n; ++k) {
            const int i = static_cast<int>(clients.size());
            engine::Object* obj = rt.CreateObject("client " + std::to_string(i));
            auto* net = obj->AddComponent<VelmaraNetworkManager>();
            net->playerTemplate = Velmara3D::Scenes::kPlayerTemplate;
            net->RegisterSpawnable(Velmara3D::Scenes::kPlayerTemplate);
            auto* auth = obj->AddComponent<VelmaraNetworkAuthenticator>();
            Velmara3D::AccountManagement::UserAccount account{"bench " + std::to_string(i),
                                                              "bench-" + std::to_string(i), ""};
            auth->localAccount = [account] { return std::optional(account); };
            net->networkAddress = "127.0.0.1";
            net->networkPort = port;
            net->StartClient();
            clients.push_back(net);
        }
        Frame(rt, last);
    }
    return 0;
}

// ---- the server (its own process)

struct Figures {
    size_t connected = 0;
    double cpuMsPerSecond = 0;
    double residentMiB = 0;
    double medianMs = 0, p99Ms = 0;
};

// A UDP port of 127.0.0.1 that the system reports free.
uint16_t PickPort() {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

pid_t SpawnClients(const std::string& self, int n, uint16_t port) {
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::string ns = std::to_string(n), ps = std::to_string(port);
        execl(self.c_str(), self.c_str(), "--client-swarm", ns.c_str(), ps.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

Figures RunServer(const std::string& self, int n, double seconds) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("velmara-load-" + std::to_string(getpid()));
    fs::create_directories(dir / "Server");
    const uint16_t port = PickPort();
    std::ofstream(dir / "Server" / "GameServerSettings.json")
        << R"({"gameServerId":1,"enableGameServerTimeSimulation":true,"dayTimeLength":30,)"
        << R"("nightTimeLength":10,"gameServerPort":)" << port
        << R"(,"adminPassword":"","clientVersionRequirement":[]})";
    fs::current_path(dir);

    Figures f;
    {
        engine::Runtime rt;
        Velmara3D::Scenes::StartOptions options;
        options.server = true;
        options.webApi = kClosedWebApi;
        if (!Velmara3D::Scenes::Start(rt, options)) return f;
        auto last = Clock::now();
        for (int i = 0; i < 120; ++i) Frame(rt, last);  // the road starts the server
        pid_t swarm = SpawnClients(self, n, port);
        const size_t cap = std::min<size_t>(n, VelmaraNetworkManager::singleton->maxConnections);
        auto phaseEnd = Clock::now() + std::chrono::duration<double>(kConnectPhaseSeconds);
        while (Clock::now() < phaseEnd &&
               VelmaraNetworkManager::singleton->serverConnections().size() < cap)
            Frame(rt, last);
        for (int i = 0; i < 60; ++i) Frame(rt, last);  // let refusals and joins settle

        std::vector<double> frames;
        const double cpu0 = CpuSeconds();
        const auto t0 = Clock::now();
        while (std::chrono::duration<double>(Clock::now() - t0).count() < seconds)
            frames.push_back(Frame(rt, last));
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        f.cpuMsPerSecond = (CpuSeconds() - cpu0) / wall * 1000;
        f.residentMiB = ResidentKiB() / 1024.0;
        f.connected = VelmaraNetworkManager::singleton->serverConnections().size();
        std::sort(frames.begin(), frames.end());
        if (!frames.empty()) {
            f.medianMs = frames[frames.size() / 2] * 1000;
            f.p99Ms = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)] * 1000;
        }
        kill(swarm, SIGKILL);
        waitpid(swarm, nullptr, 0);
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
    return f;
}

std::vector<int> ParseCounts(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) out.push_back(std::stoi(part));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string self = "/proc/self/exe";
    std::string selfPath = std::filesystem::read_symlink(self).string();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--client-swarm")
        return RunClients(std::stoi(args[1]), std::stoi(args[2]));

    double seconds = 60;
    std::vector<int> counts = {10, 100, 500};
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--seconds")
            seconds = std::stod(args[i + 1]);
        else if (args[i] == "--clients")
            counts = ParseCounts(args[i + 1]);
    }
    std::printf("%8s %10s %14s %12s %14s %11s\n", "clients", "connected", "cpu ms per s", "rss MiB",
                "frame median", "frame p99");
    for (int n : counts) {
        int pipefd[2];
        if (pipe(pipefd) != 0) return 1;
        pid_t pid = fork();
        if (pid == 0) {
            close(pipefd[0]);
            Figures f = RunServer(selfPath, n, seconds);
            char line[160];
            int len =
                std::snprintf(line, sizeof line, "%8d %10zu %14.1f %12.1f %11.3f ms %8.3f ms\n", n,
                              f.connected, f.cpuMsPerSecond, f.residentMiB, f.medianMs, f.p99Ms);
            if (write(pipefd[1], line, len) != len) _exit(1);
            _exit(0);
        }
        close(pipefd[1]);
        char buf[256];
        ssize_t got = read(pipefd[0], buf, sizeof buf - 1);
        close(pipefd[0]);
        waitpid(pid, nullptr, 0);
        if (got > 0) {
            buf[got] = 0;
            std::fputs(buf, stdout);
            std::fflush(stdout);
        } else {
            std::printf("%8d    (the server run failed)\n", n);
        }
    }
    return 0;
}
