// SPDX-License-Identifier: MIT
// Load tool: N clients connected to one dedicated server on loopback. For
// each N the server runs the main scene in its server role (the code path of
// `velmara3d --server`) in a child process of its own, and the clients run in
// further processes, kClientsPerProcess each (one process cannot drive enough
// clients to load a server), each process on a loopback address of its own
// (127.0.0.10, .11, ...), as clients of different hosts would. The figures
// are the server's own:
//
//   joining  seconds until every client is in the room, and the peak of the
//            server's CPU time per second of wall time over quarter-second
//            windows while they join
//   held     CPU time per second, resident memory and the work time of its
//            frames (median and 99th percentile; the loop sleeps the rest of
//            each 1/60 s) while the clients stay in the room, and the 99th
//            percentile of a frame's CPU time (the work time less the waits
//            for a core on a busy machine)
//   --walk   every client walks a circle, so its body goes out at 20 Hz; the
//            held figures then include relaying them, and "bytes/s each" is
//            what the server sent (ENet's UDP payload) per client per second
//
//   bench_server_load [--seconds S] [--clients 10,100,500] [--walk]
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
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/net/EnetTransport.h"
#include "engine/replication/BodySync.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Velmara3D::Multiplayer::VelmaraNetworkAuthenticator;
using Velmara3D::Multiplayer::VelmaraNetworkManager;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kJoinsPerFrame = 10;  // per client process
constexpr int kClientsPerProcess = 10;
constexpr double kJoinWindowSeconds = 0.25;
constexpr float kWalkSpeed = 1.4f;   // metres per second
constexpr float kWalkRadius = 8.0f;  // metres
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

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// One frame on the real clock at 60 per second; returns the frame's work time
// in seconds, and its CPU time in `cpu` when given (on a busy machine the
// work time also holds the time the thread waited for a core).
double Frame(engine::Runtime& rt, Clock::time_point& last, double* cpu = nullptr) {
    auto start = Clock::now();
    const double cpu0 = cpu ? ThreadCpuSeconds() : 0;
    rt.Step(std::chrono::duration<double>(start - last).count());
    if (cpu) *cpu = ThreadCpuSeconds() - cpu0;
    last = start;
    auto end = Clock::now();
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(kFrameSeconds)));
    return std::chrono::duration<double>(end - start).count();
}

// ---- a client swarm (its own process)

// Moves every player this process owns along a circle of its own.
void Walk(engine::Runtime& rt, double t) {
    int i = 0;
    for (auto* body : rt.FindObjectsOfType<engine::net::BodySync>()) {
        if (!body->isOwned()) continue;
        const float phase = static_cast<float>(i++) * 0.7f;
        const float a = static_cast<float>(t) * kWalkSpeed / kWalkRadius + phase;
        const engine::Vector3 centre{std::fmod(phase * 13.0f, 100.0f) - 50, 0, std::fmod(phase * 7.0f, 100.0f) - 50};
        body->transform().SetLocalPosition(
            {centre.x + kWalkRadius * std::cos(a), 0, centre.z + kWalkRadius * std::sin(a)});
        body->transform().SetLocalEulerAngles({0, -a * 57.29578f, 0});
    }
}

int RunClients(int first, int n, uint16_t port, const std::string& localAddress, bool walk) {
    engine::Runtime rt;
    Velmara3D::Scenes::RegisterPlayerTemplate(rt);
    std::vector<VelmaraNetworkManager*> clients;
    auto last = Clock::now();
    const auto start = last;
    while (getppid() != 1) {
        for (int k = 0; k < kJoinsPerFrame && static_cast<int>(clients.size()) < n; ++k) {
            const int i = first + static_cast<int>(clients.size());
            engine::Object* obj = rt.CreateObject("client " + std::to_string(i));
            auto* net = obj->AddComponent<VelmaraNetworkManager>();
            net->playerTemplate = Velmara3D::Scenes::kPlayerTemplate;
            net->RegisterSpawnable(Velmara3D::Scenes::kPlayerTemplate);
            net->transportFactory = [localAddress] {
                auto t = std::make_unique<engine::net::EnetTransport>();
                t->SetLocalAddress(localAddress);
                return t;
            };
            auto* auth = obj->AddComponent<VelmaraNetworkAuthenticator>();
            Velmara3D::AccountManagement::UserAccount account{"bench " + std::to_string(i),
                                                              "bench-" + std::to_string(i), ""};
            auth->localAccount = [account] { return std::optional(account); };
            net->networkAddress = "127.0.0.1";
            net->networkPort = port;
            net->StartClient();
            clients.push_back(net);
        }
        if (walk) Walk(rt, std::chrono::duration<double>(Clock::now() - start).count());
        Frame(rt, last);
    }
    return 0;
}

// ---- the server (its own process)

struct Figures {
    size_t connected = 0;
    double joinSeconds = 0;
    double joinPeakCpuMsPerSecond = 0;
    double cpuMsPerSecond = 0;
    double residentMiB = 0;
    double medianMs = 0, p99Ms = 0;
    double p99CpuMs = 0;
    double bytesPerClientPerSecond = 0;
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

// One process per kClientsPerProcess clients, each on its own loopback address.
std::vector<pid_t> SpawnClients(const std::string& self, int n, uint16_t port, bool walk) {
    std::vector<pid_t> pids;
    for (int first = 0, k = 0; first < n; first += kClientsPerProcess, ++k) {
        const int count = std::min(kClientsPerProcess, n - first);
        pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            std::string fs = std::to_string(first), ns = std::to_string(count), ps = std::to_string(port);
            std::string address = "127.0.0." + std::to_string(10 + k % 240);
            execl(self.c_str(), self.c_str(), "--client-swarm", fs.c_str(), ns.c_str(), ps.c_str(), address.c_str(),
                  walk ? "walk" : "idle", static_cast<char*>(nullptr));
            _exit(127);
        }
        pids.push_back(pid);
    }
    return pids;
}

Figures RunServer(const std::string& self, int n, double seconds, bool walk) {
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
        // The server's transport, for the bytes it sends.
        engine::net::EnetTransport* transport = nullptr;
        VelmaraNetworkManager::singleton->transportFactory = [&transport] {
            auto t = std::make_unique<engine::net::EnetTransport>();
            transport = t.get();
            return t;
        };
        auto last = Clock::now();
        for (int i = 0; i < 120; ++i) Frame(rt, last);  // the road starts the server
        std::vector<pid_t> swarm = SpawnClients(self, n, port, walk);
        const size_t cap = std::min<size_t>(n, VelmaraNetworkManager::singleton->maxConnections);
        auto joined = [&] { return VelmaraNetworkManager::singleton->playerAccounts.size() >= cap; };

        // Joining: quarter-second windows of CPU time until everyone is in.
        const auto joinStart = Clock::now();
        const auto joinEnd = joinStart + std::chrono::duration<double>(kConnectPhaseSeconds);
        while (Clock::now() < joinEnd && !joined()) {
            const double cpu0 = CpuSeconds();
            const auto w0 = Clock::now();
            while (!joined() && std::chrono::duration<double>(Clock::now() - w0).count() < kJoinWindowSeconds)
                Frame(rt, last);
            const double wall = std::chrono::duration<double>(Clock::now() - w0).count();
            f.joinPeakCpuMsPerSecond = std::max(f.joinPeakCpuMsPerSecond, (CpuSeconds() - cpu0) / wall * 1000);
        }
        f.joinSeconds = std::chrono::duration<double>(Clock::now() - joinStart).count();
        for (int i = 0; i < 60; ++i) Frame(rt, last);  // let refusals and joins settle

        std::vector<double> frames, frameCpu;
        const double cpu0 = CpuSeconds();
        const uint64_t sent0 = transport ? transport->TotalSentBytes() : 0;
        const auto t0 = Clock::now();
        while (std::chrono::duration<double>(Clock::now() - t0).count() < seconds) {
            double cpu = 0;
            frames.push_back(Frame(rt, last, &cpu));
            frameCpu.push_back(cpu);
        }
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        f.cpuMsPerSecond = (CpuSeconds() - cpu0) / wall * 1000;
        f.residentMiB = ResidentKiB() / 1024.0;
        f.connected = VelmaraNetworkManager::singleton->serverConnections().size();
        if (transport && f.connected > 0)
            f.bytesPerClientPerSecond = (transport->TotalSentBytes() - sent0) / wall / f.connected;
        std::sort(frames.begin(), frames.end());
        std::sort(frameCpu.begin(), frameCpu.end());
        if (!frameCpu.empty())
            f.p99CpuMs = frameCpu[std::min(frameCpu.size() - 1, frameCpu.size() * 99 / 100)] * 1000;
        if (!frames.empty()) {
            f.medianMs = frames[frames.size() / 2] * 1000;
            f.p99Ms = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)] * 1000;
        }
        for (pid_t pid : swarm) kill(pid, SIGKILL);
        for (pid_t pid : swarm) waitpid(pid, nullptr, 0);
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
    if (args.size() == 6 && args[0] == "--client-swarm")
        return RunClients(std::stoi(args[1]), std::stoi(args[2]), std::stoi(args[3]), args[4], args[5] == "walk");

    double seconds = 60;
    bool walk = false;
    std::vector<int> counts = {10, 100, 500};
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--walk")
            walk = true;
        else if (args[i] == "--seconds" && i + 1 < args.size())
            seconds = std::stod(args[++i]);
        else if (args[i] == "--clients" && i + 1 < args.size())
            counts = ParseCounts(args[++i]);
    }
    std::printf("%8s %10s %8s %14s %14s %9s %14s %11s %13s %14s\n", "clients", "connected", "join s",
                "join peak cpu", "held cpu", "rss MiB", "frame median", "frame p99", "p99 cpu", "bytes/s each");
    for (int n : counts) {
        int pipefd[2];
        if (pipe(pipefd) != 0) return 1;
        pid_t pid = fork();
        if (pid == 0) {
            close(pipefd[0]);
            Figures f = RunServer(selfPath, n, seconds, walk);
            char line[256];
            int len = std::snprintf(line, sizeof line,
                                    "%8d %10zu %8.2f %9.1f ms/s %9.1f ms/s %9.1f %11.3f ms %8.3f ms %10.3f ms %14.0f\n",
                                    n, f.connected, f.joinSeconds, f.joinPeakCpuMsPerSecond, f.cpuMsPerSecond,
                                    f.residentMiB, f.medianMs, f.p99Ms, f.p99CpuMs, f.bytesPerClientPerSecond);
            if (write(pipefd[1], line, len) != len) _exit(1);
            _exit(0);
        }
        close(pipefd[1]);
        char buf[512];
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
