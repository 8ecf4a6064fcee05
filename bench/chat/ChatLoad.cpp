// SPDX-License-Identifier: MIT
// Load tool: a full room (100 clients) where every client sends one chat line
// a second. The server runs the main scene in its server role (the code path
// of `velmara3d --server`, chat and all) in a child process; the clients run
// in further processes, kClientsPerProcess each, every client with a runtime
// of its own (its own copy of the room's networked objects), each process on
// a loopback address of its own. Figures:
//
//   lost     lines a client should have received from the others and did not
//            (every line of every other client, sent while both were in)
//   dropped  clients that are no longer connected at the end
//   cpu      the server's CPU time per second of wall time while the chat runs
//   p99      99th percentile of the time from a send to its arrival at each
//            other client (the send time travels in the line)
//
//   bench_chat_load [--seconds S] [--clients N] [--length L]
//
// Defaults: 600 s, 100 clients, lines of 64 characters.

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
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/net/EnetTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "src/multiplayer/ChatManager.h"
#include "src/multiplayer/ServerCommandManager.h"
#include "src/multiplayer/GameServerManager.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Velmara3D::Multiplayer;

// Forks one server process and a group of client processes, then gathers their figures and prints
// a table. Each child writes its results as text to a pipe of its own and exits; the parent reads
// each pipe to its end. The processes do not signal each other: they keep in step only because
// they use the same durations for joining, chatting and settling. A change to one side's timing
// therefore needs a matching change on the other.
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kClientsPerProcess = 10;
constexpr double kJoinSeconds = 20;     // the clients join before the chat starts
constexpr double kSettleSeconds = 3;    // lines still on their way at the end
constexpr const char* kClosedWebApi = "http://127.0.0.1:9/";

// User plus system time this process has used since it started, over all its threads. Only the
// difference between two readings is of use.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The steady clock has no fixed calendar origin, so a value means something only when subtracted
// from another. Sender and receiver may be different processes; this works because they share one
// machine, where Linux keeps this clock common to all processes.
int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// Sleeps until one frame after `start`. If the frame already took longer, it returns at once, and
// the lost time is not made up because callers pass a fresh start each time.
void Pace(Clock::time_point start) {
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(kFrameSeconds)));
}

// ---- clients (a process of several)

struct Client {
    // Declared first so that it is destroyed last: members go in reverse order, so the
    // subscription below is gone before the runtime.
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    VelmaraNetworkManager* net = nullptr;
    TextChat::ChatManager* chat = nullptr;
    int id = 0;
    // Serves as the next line's sequence number and as the schedule: line k is due k seconds into
    // the chat, plus the client's offset.
    int sent = 0;
    std::vector<int64_t> latencies;  // microseconds
    engine::Subscription received;
};

// "<sender> <seq> <send micros> <padding>"
std::string Line(int sender, int seq, size_t length) {
    // The receive handler in BuildClient reads these fields in this order. The space after the
    // time keeps the padding from running into the number. With length 64, a head of 13 characters
    // gets 51 of padding; a head longer than `length` is sent uncut.
    std::string line = std::to_string(sender) + " " + std::to_string(seq) + " " + std::to_string(NowMicros()) + " ";
    if (line.size() < length) line.append(length - line.size(), 'x');
    return line;
}

void BuildClient(Client& c, int id, uint16_t port, const std::string& localAddress) {
    c.id = id;
    Velmara3D::Scenes::RegisterPlayerTemplate(*c.rt);
    engine::Object* obj = c.rt->CreateObject("NetworkManager");
    c.net = obj->AddComponent<VelmaraNetworkManager>();
    c.net->playerTemplate = Velmara3D::Scenes::kPlayerTemplate;
    c.net->RegisterSpawnable(Velmara3D::Scenes::kPlayerTemplate);
    // Captures the address by value, so the factory does not depend on BuildClient's parameter
    // still existing when it is called.
    c.net->transportFactory = [localAddress] {
        auto t = std::make_unique<engine::net::EnetTransport>();
        t->SetLocalAddress(localAddress);
        return t;
    };
    auto* auth = obj->AddComponent<VelmaraNetworkAuthenticator>();
    // The id goes into both strings, so no two clients of a run present the same account.
    Velmara3D::AccountManagement::UserAccount account{"chat " + std::to_string(id), "chat-" + std::to_string(id), ""};
    auth->localAccount = [account] { return std::optional(account); };
    // The room's game server object with the same networked components as the scene's.
    engine::Object* g = c.rt->CreateObject("GameServerManager");
    g->AddComponent<engine::net::NetworkIdentity>()->sceneId = Velmara3D::Scenes::kGameServerSceneId;
    auto* server = g->AddComponent<GameServerManagement::GameServerManager>();
    server->networkManager = c.net;
    auto* commands = g->AddComponent<GameServerManagement::ServerCommandManager>();
    c.chat = g->AddComponent<TextChat::ChatManager>();
    c.chat->networkManager = c.net;
    c.chat->serverCommandManager = commands;
    // The handler keeps this raw pointer, so a Client must not move. RunClients holds each one
    // through a unique_ptr, which keeps its address fixed while the vector grows.
    Client* self = &c;
    c.received = c.chat->OnReceiveMessage.Subscribe([self](const TextChat::ChatMessage& m) {
        std::istringstream in(m.message);
        int sender = -1, seq = -1;
        int64_t sentAt = 0;
        in >> sender >> seq >> sentAt;
        // A client's own line is not counted, to match main, which expects each line to arrive at
        // clients - 1 receivers.
        if (sender == self->id || sender < 0) return;
        self->latencies.push_back(NowMicros() - sentAt);
    });
    c.net->networkAddress = "127.0.0.1";
    c.net->networkPort = port;
    // Comes last, after the components, account, address and subscription are in place.
    c.net->StartClient();
}

// Writes "<id> <sent> <received> <connected> <latency>..." per client to `out`.
int RunClients(int first, int n, uint16_t port, const std::string& localAddress, double seconds, size_t length,
               int outFd) {
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < n; ++i) {
        clients.push_back(std::make_unique<Client>());
        BuildClient(*clients.back(), first + i, port, localAddress);
    }
    auto last = Clock::now();
    const auto start = last;
    // One frame for every client of this process, in turn on one thread. Each runtime gets the
    // measured time since the last step, not a fixed 1/60, so its clock follows real time even
    // when frames run long.
    auto step = [&] {
        auto now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        for (auto& c : clients) c->rt->Step(dt);
        Pace(now);
    };
    while (std::chrono::duration<double>(Clock::now() - start).count() < kJoinSeconds) step();
    const auto chatStart = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - chatStart).count() < seconds) {
        const double t = std::chrono::duration<double>(Clock::now() - chatStart).count();
        for (auto& c : clients) {
            // Spread the clients over the second so the room is not in lockstep.
            const double due = c->sent + (c->id % 100) / 100.0;
            if (t >= due && c->net->isClientConnected()) {
                c->chat->SendAMessage(Line(c->id, c->sent, length));
                ++c->sent;
            }
        }
        step();
    }
    const auto settle = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - settle).count() < kSettleSeconds) step();
    // Results are written only after the last step, so a full pipe cannot hold up a frame that is
    // being measured.
    std::ostringstream out;
    for (auto& c : clients) {
        out << c->id << ' ' << c->sent << ' ' << c->latencies.size() << ' ' << (c->net->isClientConnected() ? 1 : 0);
        for (int64_t l : c->latencies) out << ' ' << l;
        out << '\n';
    }
    const std::string text = out.str();
    size_t done = 0;
    // write may take only part of the text when the pipe is full, so the loop goes on from where
    // it stopped.
    while (done < text.size()) {
        ssize_t w = write(outFd, text.data() + done, text.size() - done);
        if (w <= 0) return 1;
        done += static_cast<size_t>(w);
    }
    return 0;
}

// ---- the server (its own process)

uint16_t PickPort() {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port field is still zero here, which asks the system for a free UDP port; getsockname
    // then tells which one it gave. Closing the socket frees the port for the server.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

int RunServer(uint16_t port, double seconds, int cpuFd) {
    namespace fs = std::filesystem;
    // The process id in the name keeps runs at the same time apart.
    fs::path dir = fs::temp_directory_path() / ("velmara-chat-load-" + std::to_string(getpid()));
    fs::create_directories(dir / "Server");
    // The stream is a temporary that closes at the end of this statement, so the settings are
    // fully on disk before the scene starts.
    std::ofstream(dir / "Server" / "GameServerSettings.json")
        << R"({"gameServerId":1,"enableGameServerTimeSimulation":true,"dayTimeLength":30,)"
        << R"("nightTimeLength":10,"gameServerPort":)" << port
        << R"(,"adminPassword":"","clientVersionRequirement":[]})";
    fs::current_path(dir);
    double cpuPerSecond = 0;
    size_t connected = 0;
    {
        // The inner scope destroys the runtime before the result is written and its working folder
        // is removed.
        engine::Runtime rt;
        Velmara3D::Scenes::StartOptions options;
        options.server = true;
        options.webApi = kClosedWebApi;
        if (!Velmara3D::Scenes::Start(rt, options)) return 1;
        auto last = Clock::now();
        auto step = [&] {
            auto now = Clock::now();
            rt.Step(std::chrono::duration<double>(now - last).count());
            last = now;
            Pace(now);
        };
        const auto start = Clock::now();
        while (std::chrono::duration<double>(Clock::now() - start).count() < kJoinSeconds) step();
        // Readings start after the join period and end before settling, so neither counts as chat
        // cost. For example, 30 s of CPU over 600 s of chat gives 0.05, printed as 50 ms per
        // second.
        const double cpu0 = CpuSeconds();
        const auto t0 = Clock::now();
        while (std::chrono::duration<double>(Clock::now() - t0).count() < seconds) step();
        cpuPerSecond = (CpuSeconds() - cpu0) / std::chrono::duration<double>(Clock::now() - t0).count();
        // Read before settling, while the clients are still due to be running. A missing manager
        // counts as zero connections.
        connected = VelmaraNetworkManager::singleton ? VelmaraNetworkManager::singleton->serverConnections().size() : 0;
        // The clients start about 2 s after the server. By the constants the server stops at 20 +
        // S + 5 and the clients at 2 + 20 + S + 3, both S + 25, so the extra 2 s keep it up while
        // their last lines arrive.
        const auto settle = Clock::now();
        while (std::chrono::duration<double>(Clock::now() - settle).count() < kSettleSeconds + 2) step();
    }
    char line[128];
    const int len = std::snprintf(line, sizeof line, "%.3f %zu\n", cpuPerSecond * 1000, connected);
    if (write(cpuFd, line, static_cast<size_t>(len)) != len) return 1;
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
    return 0;
}

// Returns only at end of file, which comes once every copy of the write end is closed. That is why
// main closes its own copy after each fork.
std::string ReadAll(int fd) {
    std::string text;
    char buf[65536];
    ssize_t got;
    while ((got = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(got));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    double seconds = 600;
    int clients = 100;
    size_t length = 64;
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--seconds") seconds = std::stod(args[++i]);
        else if (args[i] == "--clients") clients = std::stoi(args[++i]);
        else if (args[i] == "--length") length = std::stoul(args[++i]);
    }
    engine::Log::SetEchoToStderr(false);
    // Chosen before any fork, so the server and all clients inherit the same number.
    const uint16_t port = PickPort();

    int serverPipe[2];
    if (pipe(serverPipe) != 0) return 1;
    pid_t server = fork();
    if (server == 0) {
        // Has the kernel kill this child if the parent dies, so an interrupted run leaves no
        // server behind. The client processes do the same.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(serverPipe[0]);
        // _exit skips the exit handlers and buffered output copied from the parent by fork.
        _exit(RunServer(port, seconds, serverPipe[1]));
    }
    // Must come before the client forks too: a client that inherited this end would keep the
    // server's pipe open.
    close(serverPipe[1]);
    std::this_thread::sleep_for(std::chrono::seconds(2));  // the server binds its port

    std::vector<std::pair<pid_t, int>> swarms;
    for (int first = 0, k = 0; first < clients; first += kClientsPerProcess, ++k) {
        // The last process takes what is left: 95 clients give nine processes of 10 and one of 5.
        const int count = std::min(kClientsPerProcess, clients - first);
        int p[2];
        if (pipe(p) != 0) return 1;
        pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(p[0]);
            // Gives each process a last address byte from 10 to 249; process 240 would start again
            // at 10.
            const std::string address = "127.0.0." + std::to_string(10 + k % 240);
            _exit(RunClients(first, count, port, address, seconds, length, p[1]));
        }
        close(p[1]);
        swarms.emplace_back(pid, p[0]);
    }

    long long sentTotal = 0, receivedTotal = 0;
    int stillConnected = 0;
    std::vector<int64_t> latencies;
    // Reads before waiting. A child with more output than the pipe holds blocks in write until
    // someone reads, so waiting first could hang both. Later groups may block until their turn,
    // but their measuring is done by then.
    for (auto& [pid, fd] : swarms) {
        std::istringstream in(ReadAll(fd));
        close(fd);
        waitpid(pid, nullptr, 0);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            int id, sent, connected;
            long long received;
            // Must match the order RunClients writes. The values left on the line are its
            // latencies.
            fields >> id >> sent >> received >> connected;
            sentTotal += sent;
            receivedTotal += received;
            stillConnected += connected;
            int64_t l;
            while (fields >> l) latencies.push_back(l);
        }
    }
    const std::string serverLine = ReadAll(serverPipe[0]);
    close(serverPipe[0]);
    waitpid(server, nullptr, 0);
    double cpuMs = 0;
    size_t serverConnected = 0;
    // If the server wrote nothing, both values stay zero.
    std::istringstream(serverLine) >> cpuMs >> serverConnected;

    // Each line should reach everyone but its sender: 100 clients sending 600 lines each make
    // 60,000 lines and 5,940,000 arrivals.
    const long long expected = sentTotal * (clients - 1);
    std::sort(latencies.begin(), latencies.end());
    const double p50 = latencies.empty() ? 0 : latencies[latencies.size() / 2] / 1000.0;
    // Picks a sample by its place in the sorted list: with 200 samples, index 198. Dividing by
    // 1000 turns microseconds into milliseconds; no samples gives 0.
    const double p99 = latencies.empty() ? 0 : latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)] / 1000.0;
    std::printf("%8s %8s %10s %12s %8s %14s %12s %12s\n", "clients", "seconds", "lines sent", "lines lost",
                "dropped", "server cpu", "p50 arrival", "p99 arrival");
    // A client process that reported nothing adds nothing to stillConnected, so all its clients
    // show as dropped.
    std::printf("%8d %8.0f %10lld %12lld %8d %9.1f ms/s %9.1f ms %9.1f ms\n", clients, seconds, sentTotal,
                expected - receivedTotal, clients - stillConnected, cpuMs, p50, p99);
    std::printf("(server saw %zu connections at the end; %d-character lines)\n", serverConnected,
                static_cast<int>(length));
    return 0;
}
