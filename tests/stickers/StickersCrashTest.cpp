// SPDX-License-Identifier: MIT
// `velmara3d --server` killed with SIGKILL in the middle of a burst of posts
// from several clients: after a restart its store holds every post that was
// answered 0, and the file loads. Deadlines only keep a broken test from
// hanging.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/net/EnetTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "scenes/MainScene.h"
#include "scenes/Stickers.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/stickers/StickersManager.h"
#include "tests/support/SpawnLogged.h"

namespace Velmara3D::Multiplayer::Stickers {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The sign that a server is ready. It is compared with the log as plain text, so it must match the
// program's message to the letter.
constexpr const char* kServerStarted = "[MultiplayerManager.ConnectCoroutine] Server started.";

uint16_t FreePort() {
    // ENet binds UDP; ask the system for a free UDP port.
    int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Zeroed, so the port is 0, which asks the system to choose a free one. getsockname then tells
    // which it was.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    // The port comes back in network byte order. The socket is closed by now, so that the server
    // can bind the same port.
    return ntohs(a.sin_port);
}

// Runs the real program as a child process, one at a time per object. pid_ is -1 whenever there is
// no child left to signal or wait for.
class Server {
  public:
    explicit Server(fs::path dir) : dir_(std::move(dir)) {}
    // A failed ASSERT leaves the test early, and the destructor then makes sure that no server
    // keeps running.
    ~Server() { Kill(); }
    bool Start() {
        // A restart gets a log of its own. Otherwise waiting for the start message would find the
        // one from the first run and return at once.
        log_ = dir_ / ("server-" + std::to_string(++runs_) + ".log");
        pid_ = velmara_test::SpawnLogged({VELMARA3D_PATH, "--server", "--web-api", "http://127.0.0.1:1/",
                                          "--data-dir", (dir_ / "data").string()},
                                         {}, dir_, log_);
        return pid_ > 0;
    }
    // Reads the whole file again on each call, since the server keeps writing to it.
    std::string Log() const {
        std::ifstream in(log_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool WaitForLog(const std::string& text) const {
        for (auto end = Clock::now() + 60s; Clock::now() < end; std::this_thread::sleep_for(20ms))
            if (Log().find(text) != std::string::npos) return true;
        return false;
    }
    // The exit code once the program ended by itself; -1 while it runs.
    int ExitCode() {
        int status = 0;
        // With WNOHANG waitpid returns 0 while the child runs, which is not its pid, so the answer
        // is -1. The call that does return the pid also reaps the child, so the code is given out
        // only once.
        if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) != pid_) return -1;
        // The system may give a reaped pid to another process, so it is forgotten here and Kill()
        // then does nothing.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    // SIGKILL cannot be caught, so the server gets no chance to save or close anything. Waiting
    // for it afterwards means the process is gone, and with it what it held, before a restart.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Asks for an orderly end and returns the exit code. A server that is still there after 20
    // seconds is killed and gives -1, as does one that died by a signal, so a test that expects 0
    // fails in both cases.
    int Stop() {
        if (pid_ <= 0) return -1;
        ::kill(pid_, SIGTERM);
        int status = 0;
        for (auto end = Clock::now() + 20s; Clock::now() < end; std::this_thread::sleep_for(20ms))
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        Kill();
        return -1;
    }

  private:
    fs::path dir_, log_;
    pid_t pid_ = -1;
    int runs_ = 0;
};

// One player with a runtime of its own, so several fit in one process without sharing objects. The
// two pointers lead into that runtime and are valid only as long as it lives.
struct Client {
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    VelmaraNetworkManager* net = nullptr;
    StickersManager* stickers = nullptr;
    // Counts upwards only and is part of each text, so no two posts of a client look alike and a
    // lost one can be named.
    int sent = 0;
    int inFlight = 0;
};

std::unique_ptr<Client> Connect(uint16_t port, const std::string& userId) {
    auto c = std::make_unique<Client>();
    engine::Object* obj = c->rt->CreateObject("client");
    c->net = obj->AddComponent<VelmaraNetworkManager>();
    // Everything from here to the port is set before StartClient(), which uses it to connect.
    c->net->transportFactory = [] { return std::make_unique<engine::net::EnetTransport>(); };
    c->net->playerTemplate = Scenes::kPlayerTemplate;
    c->net->RegisterSpawnable(Scenes::kPlayerTemplate);
    auto* auth = obj->AddComponent<VelmaraNetworkAuthenticator>();
    const AccountManagement::UserAccount account{"user " + userId, userId, ""};
    // The account is captured by copy, because the callback outlives this function.
    auth->localAccount = [account] { return std::optional(account); };
    engine::Object* s = c->rt->CreateObject("StickersManager");
    // The id must be the one of the server's own stickers object. It is how the two ends are
    // matched, after which this one gets its network id.
    s->AddComponent<engine::net::NetworkIdentity>()->sceneId = Scenes::kStickersSceneId;
    c->stickers = s->AddComponent<StickersManager>();
    c->stickers->networkManager = c->net;
    c->net->networkAddress = "127.0.0.1";
    c->net->networkPort = port;
    // Success only means that the attempt has begun. The connection is made while the runtime is
    // stepped, so callers go on with Pump().
    EXPECT_TRUE(c->net->StartClient().ok());
    return c;
}

// Steps all clients in turn until done() holds or the deadline passes. Each step gets the real
// time since the last one, so timeouts inside the clients run at true speed. done() is asked after
// the step and thus sees the replies that have just come in.
template <class Pred>
bool Pump(std::vector<std::unique_ptr<Client>>& clients, Pred done, std::chrono::seconds deadline) {
    auto last = Clock::now();
    for (auto end = Clock::now() + deadline; Clock::now() < end;) {
        auto now = Clock::now();
        for (auto& c : clients) c->rt->Step(std::chrono::duration<double>(now - last).count());
        last = now;
        if (done()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

TEST(StickersCrashTest, AKilledServerKeepsEveryPostItAnsweredAndItsFileLoads) {
    const fs::path dir = fs::temp_directory_path() / ("velmara-stickers-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Server");
    const uint16_t port = FreePort();
    std::ofstream(dir / "Server" / "GameServerSettings.json")
        << R"({"gameServerId":1,"dayTimeLength":30,"nightTimeLength":10,"gameServerPort":)" << port << "}";
    Server server(dir);
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(server.WaitForLog(kServerStarted)) << server.Log();

    std::vector<std::unique_ptr<Client>> clients;
    // All ids start with 200, which the check of the stored uploaders relies on.
    for (const char* id : {"2001", "2002", "2003"}) clients.push_back(Connect(port, id));
    ASSERT_TRUE(Pump(clients, [&] {
        // A network id of 0 means that the stickers object has not been spawned on this client
        // yet, so it cannot post.
        for (auto& c : clients)
            if (!c->net->isClientConnected() || c->stickers->netId() == 0) return false;
        return true;
    }, 30s)) << server.Log();

    // Each client keeps four posts in flight; the kill comes while they are.
    std::set<std::string> answered;
    int refused = 0;
    // Fills each client up to four open requests, 12 in all. It runs again on each pass of the
    // pump, so an answered post is replaced at once and the server stays busy until the kill.
    auto topUp = [&] {
        for (size_t i = 0; i < clients.size(); ++i) {
            Client& c = *clients[i];
            while (c.inFlight < 4) {
                const std::string text = "post " + std::to_string(i) + "-" + std::to_string(c.sent++);
                // Counted before the request starts, as its callback counts down again, and the
                // loop would not end without it.
                ++c.inFlight;
                // The callback holds the text by copy, since the loop's string is gone when the
                // reply comes. The client is held by pointer, which stays good because each one
                // lives on the heap. The set of answers is held by reference and must outlive the
                // clients.
                c.stickers->StartRoutine(c.stickers->Client_PostSticker_Coroutine(
                    "burst", text, {1, 0, 1}, {0, 0, 0}, "", 1,
                    [&, text, cp = &c](int code) {
                        --cp->inFlight;
                        if (code == kStickerOk) answered.insert(text);
                        else if (code == kStickerFailed) ++refused;
                    },
                    kStickerRequestTimeoutSeconds));
            }
        }
    };
    ASSERT_TRUE(Pump(clients, [&] {
        topUp();
        // Twenty answers are more than the 12 first requests, so the server has taken later posts
        // while earlier ones were being answered.
        return answered.size() >= 20;
    }, 30s)) << server.Log();
    server.Kill();
    const std::set<std::string> held = answered;  // replies that may still come are not counted
    // The clients are dropped while the answers their callbacks refer to still exist.
    clients.clear();

    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(server.WaitForLog(kServerStarted)) << server.Log();
    const std::string log = server.Log();
    // The first run wrote an empty file and kept its posts in the journal.
    EXPECT_EQ(log.find("unreadable"), std::string::npos) << log;
    EXPECT_EQ(log.find("Skipped line"), std::string::npos) << log;
    EXPECT_EQ(log.find("Failed to save"), std::string::npos) << log;
    // An orderly stop is needed before the file is read: until then the recovered posts may still
    // be in a journal.
    EXPECT_EQ(server.Stop(), 0);
    // The stop folded every journal into the file.
    std::ifstream in(dir / "Server" / "Stickers" / "blogData.json");
    // With exceptions off a broken file gives a discarded value, which the next line turns into a
    // plain failure.
    auto store = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(store.is_discarded());
    std::set<std::string> stored;
    std::set<int> ids;
    for (const auto& b : store["blogs"]) {
        stored.insert(b["content"].get<std::string>());
        EXPECT_TRUE(ids.insert(b["id"].get<int>()).second) << "ids stay unique";
        EXPECT_EQ(b["uploaderId"].get<std::string>().rfind("200", 0), 0u);
    }
    for (const auto& text : held) EXPECT_TRUE(stored.count(text)) << text << " was answered 0 but lost";
    // More may be stored than was answered: a post can be saved and the server killed before its
    // reply goes out. The reverse, answered but not stored, is the loss this test looks for.
    EXPECT_GE(stored.size(), held.size());
    // The set is sorted, so its last element is the highest id. The counter must be above it, or
    // the next post would repeat an id.
    EXPECT_GT(store["currentUniqueId"].get<int>(), *ids.rbegin());
    fs::remove_all(dir);
}

TEST(StickersLockTest, ASecondDedicatedServerOnTheSameFolderRefusesToStart) {
    const fs::path dir = fs::temp_directory_path() / ("velmara-stickers-lock-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Server");
    // Both servers read the same settings file, so it is rewritten between their starts. That
    // works because the first has already reported its start by then.
    auto settings = [&](uint16_t port) {
        std::ofstream(dir / "Server" / "GameServerSettings.json")
            << R"({"gameServerId":1,"dayTimeLength":30,"nightTimeLength":10,"gameServerPort":)" << port << "}";
    };
    settings(FreePort());
    Server first(dir), second(dir);
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(first.WaitForLog(kServerStarted)) << first.Log();
    // With a port of its own the second server cannot fail over the port, so the folder is the one
    // thing the two contend for.
    settings(FreePort());  // the second would take a port of its own
    ASSERT_TRUE(second.Start());
    int status = -1;
    // ExitCode() gives -1 while the program runs, so the loop ends with the real code or, after 30
    // seconds, with -1, which fails the next check.
    for (auto end = Clock::now() + 30s; Clock::now() < end && status < 0; std::this_thread::sleep_for(20ms))
        status = second.ExitCode();
    EXPECT_EQ(status, Scenes::kExitStickersUnavailable) << second.Log();
    EXPECT_NE(second.Log().find("is in use by another program"), std::string::npos) << second.Log();
    EXPECT_EQ(second.Log().find(kServerStarted), std::string::npos) << second.Log();
    // The first server must come through the other's attempt unharmed and still end in good order.
    EXPECT_EQ(first.Stop(), 0);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Velmara3D::Multiplayer::Stickers
