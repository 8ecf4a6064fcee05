// SPDX-License-Identifier: MIT
// Load tool for the sticker service.
//
// 1. Post and like latency on the server's main thread with 1k, 10k and 100k
//    stickers in the store: each sample is one store change plus its commit
//    (the journal line written and flushed to disk), as a command costs
//    before its reply may leave. Median and 99th percentile.
// 2. A client joining a room of 100k stickers over ENet on loopback: the
//    bytes of the reply with every summary, the time from the request to
//    the reply's callback, the server's longest frame meanwhile, and the
//    longest gap between the frames in which a second, idle client hears
//    the server's notices (a like every frame), which shows whether the big
//    reply stalls the others.
//
//   bench_stickers [--samples N] [--sizes 1000,10000,100000]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/net/EnetTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/stickers/BlogJson.h"
#include "src/stickers/ServerLocalStickersData.h"
#include "src/stickers/StickersManager.h"

namespace {

namespace fs = std::filesystem;
using namespace Velmara3D::Multiplayer;
using namespace Velmara3D::Multiplayer::Stickers;
using Clock = std::chrono::steady_clock;

// Times the sticker store by itself and then over the network. The main function runs Latency once
// per size and Join once at the end; both have WriteStore fill a temporary folder named after the
// process id, and delete it when they finish. Latency calls the store directly, without any peer.
// Join builds a host and two clients with MakePeer and steps their runtimes in turn on one thread,
// so work done by one peer delays the others and shows up in the measured gaps.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Stats {
    double median = 0, p99 = 0;
};
// Takes its own copy to sort, so the caller's samples keep their order. Picks by index without
// interpolation: 1000 samples give v[500] and v[990], a single sample gives v[0] for both, and no
// samples give zeros.
Stats Summarize(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return {};
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)]};
}

// A store file with `n` stickers, each with a few likes and a text.
void WriteStore(const fs::path& dir, int n) {
    BlogData data;
    data.blogs.reserve(n);
    // Ids run from 1 to n without holes. Latency relies on this to pick stickers to like, and Join
    // to like sticker 1.
    for (int i = 1; i <= n; ++i) {
        Blog b;
        b.id = i;
        b.colorId = i % 8;
        b.uploaderId = "user-" + std::to_string(i % 500);
        b.uploadTimeStamp = 1700000000 + i;
        b.title = "Sticker " + std::to_string(i);
        b.content = "A note left on the site, number " + std::to_string(i) + ".";
        b.likesId = {"user-1", "user-2"};
        // Lays the stickers out in rows of 300 by integer division: sticker 301 lands at x = 1, z
        // = 1.
        b.positionInWorld = {float(i % 300), 1.5f, float(i / 300)};
        b.rotationInWorld = {0, float(i % 360), 0};
        data.blogs.push_back(std::move(b));
    }
    // One past the highest id written above, so the counter does not name a sticker already in the
    // file.
    data.currentUniqueId = n + 1;
    fs::create_directories(dir);
    engine::WriteFileAtomic(dir / kStickersFileName, BlogDataToJson(data, false));
}

void Latency(int n, int samples) {
    const fs::path dir = fs::temp_directory_path() / ("velmara-bench-stickers-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so the store starts with just
    // the n stickers written next.
    fs::remove_all(dir);
    WriteStore(dir, n);
    engine::Runtime rt;
    auto* store = rt.CreateObject("store")->AddComponent<ServerLocalStickersData>();
    store->folder = dir;
    const auto loadStart = Clock::now();
    store->Load();
    const double loadMs = Ms(Clock::now() - loadStart);
    std::vector<double> posts, likes;
    for (int i = 0; i < samples; ++i) {
        // The clock covers the change and its Commit together; the two kinds of change are timed
        // apart, in alternation, so both see the store grow at the same pace.
        auto t = Clock::now();
        store->PostSticker("Bench", "A sticker posted by the benchmark.", {1, 2, 3}, {0, 45, 0}, 3, "bench");
        store->Commit();
        posts.push_back(Ms(Clock::now() - t));
        t = Clock::now();
        // Spreads the likes over the ids 1 to n of the written file: with n = 1000, i = 1 gives 1
        // + 919 = 920. As 7919 shares no factor with the default sizes, the first n likes hit
        // different stickers. The liker's name is new in each sample.
        store->Like(1 + (i * 7919) % n, "liker-" + std::to_string(i));
        store->Commit();
        likes.push_back(Ms(Clock::now() - t));
    }
    // Closing is timed apart from the samples, and comes before the folder is deleted.
    const auto closeStart = Clock::now();
    store->Close();
    const double closeMs = Ms(Clock::now() - closeStart);
    const auto p = Summarize(posts), l = Summarize(likes);
    std::printf("stickers %7d: post median %.3f ms p99 %.3f ms; like median %.3f ms p99 %.3f ms "
                "(load %.0f ms, final fold %.0f ms, %d samples)\n",
                n, p.median, p.p99, l.median, l.p99, loadMs, closeMs, samples);
    fs::remove_all(dir);
}

// One participant with a runtime of its own. The plain pointers refer to components of objects
// inside rt and are valid only while it lives; store stays null for a client.
struct Peer {
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    VelmaraNetworkManager* net = nullptr;
    StickersManager* stickers = nullptr;
    ServerLocalStickersData* store = nullptr;
};

// Builds a peer but starts nothing; the caller chooses StartServer or StartClient. A non-null
// storeDir adds the store and so makes the host.
std::unique_ptr<Peer> MakePeer(const std::string& userId, const fs::path* storeDir, uint16_t port) {
    auto p = std::make_unique<Peer>();
    engine::Object* n = p->rt->CreateObject("Network");
    auto* auth = n->AddComponent<VelmaraNetworkAuthenticator>();
    p->net = n->AddComponent<VelmaraNetworkManager>();
    p->net->transportFactory = [] { return std::make_unique<engine::net::EnetTransport>(); };
    p->net->networkAddress = "127.0.0.1";
    p->net->networkPort = port;
    Velmara3D::AccountManagement::UserAccount account{userId, userId, ""};
    auth->localAccount = [account] { return std::optional(account); };
    engine::Object* s = p->rt->CreateObject("StickersManager");
    // The same number in every peer, since the host and the clients each build this object on
    // their own.
    s->AddComponent<engine::net::NetworkIdentity>()->sceneId = 0x537469636B657273;
    if (storeDir) {
        p->store = s->AddComponent<ServerLocalStickersData>();
        p->store->folder = *storeDir;
    }
    p->stickers = s->AddComponent<StickersManager>();
    p->stickers->networkManager = p->net;
    p->stickers->serverLocalStickersData = p->store;
    return p;
}

void Join(int n) {
    const fs::path dir = fs::temp_directory_path() / ("velmara-bench-join-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    WriteStore(dir, n);
    auto host = MakePeer("host", &dir, 0);
    if (!host->net->StartServer().ok()) {
        std::printf("join: the server did not start\n");
        return;
    }
    // The host was made with port 0, so the port the clients need is known only once the server
    // has started.
    const uint16_t port = host->net->boundPort();
    auto joiner = MakePeer("joiner", nullptr, port);
    auto idle = MakePeer("idle", nullptr, port);
    joiner->net->StartClient();
    idle->net->StartClient();
    std::vector<Peer*> peers{host.get(), joiner.get(), idle.get()};
    auto last = Clock::now();
    double hostFrameMaxMs = 0;
    // One round: every peer advances by the same real time since the previous round began. Only
    // the host's Step is timed, and only when asked. The joiner steps before the idle client, so
    // its work on the big reply also lengthens the gap the idle one sees. The short sleep keeps
    // the loop from spinning and is outside the host's figure.
    auto step = [&](bool measure) {
        const auto now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        for (Peer* p : peers) {
            const auto t = Clock::now();
            p->rt->Step(dt);
            if (measure && p == host.get()) hostFrameMaxMs = std::max(hostFrameMaxMs, Ms(Clock::now() - t));
        }
        usleep(1000);
    };
    // Waits at most 20 seconds for both clients to be connected and their sticker objects to have
    // a network id, so the connection phase stays out of the figures.
    for (auto end = Clock::now() + std::chrono::seconds(20); Clock::now() < end;) {
        step(false);
        if (joiner->stickers->netId() && idle->stickers->netId() && joiner->net->isClientConnected() &&
            idle->net->isClientConnected())
            break;
    }
    if (!joiner->stickers->netId() || !idle->stickers->netId()) {
        std::printf("join: the clients did not connect\n");
        return;
    }
    // The idle client hears a notice every frame; the largest gap between
    // two of them is how long the room stalled.
    auto lastNotice = Clock::now();
    double noticeGapMaxMs = 0;
    bool measuring = false;
    // The callback writes to locals of this function by reference. Notices heard before measuring
    // starts only move lastNotice.
    engine::Subscription heard = idle->stickers->ClientOnUpdateSticker.Subscribe([&](const BlogUpdateInfo&) {
        const auto now = Clock::now();
        if (measuring) noticeGapMaxMs = std::max(noticeGapMaxMs, Ms(now - lastNotice));
        lastNotice = now;
    });
    bool done = false;
    size_t count = 0;
    int code = -1;
    const auto* all = host->store->GetAllStickers();
    // Encodes the summaries separately to learn their size, before the clock starts so that this
    // work is not counted. Likes added in the loop below are not in the figure.
    const size_t bytes = all ? engine::net::Encode(StickersManager::Summaries(*all))->size() : 0;
    const auto start = Clock::now();
    measuring = true;
    // Makes the first gap count from the request, not from some earlier notice.
    lastNotice = start;
    joiner->stickers->StartRoutine(joiner->stickers->Client_GetAllStickers_Coroutine(
        [&](const StickersManager::Summaries& s, int c) {
            done = true;
            code = c;
            count = s ? s->size() : 0;
        },
        30));
    int like = 0;
    // Gives up after 40 seconds; the result line is then still printed, with code -1 and no
    // summaries. Each round likes under a new name.
    while (!done && Clock::now() - start < std::chrono::seconds(40)) {
        host->store->Like(1, "ticker-" + std::to_string(like++));
        step(true);
    }
    const double ms = Ms(Clock::now() - start);
    std::printf("join at %d stickers: reply of %zu bytes (%.1f MB), %zu summaries, code %d, "
                "%.0f ms from request to callback; server's longest frame %.1f ms; "
                "longest gap between notices at an idle client %.0f ms\n",
                n, bytes, bytes / 1e6, count, code, ms, hostFrameMaxMs, noticeGapMaxMs);
    // Ends the subscription while the idle peer still exists, then drops the clients before the
    // host, and deletes the folder once the store using it is gone.
    heard.Reset();
    joiner.reset();
    idle.reset();
    host.reset();
    fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    int samples = 1000;
    std::vector<int> sizes{1000, 10000, 100000};
    // Options are read as name and value pairs: an unknown name is skipped with its value, and a
    // last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--samples") == 0) samples = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--sizes") == 0) {
            sizes.clear();
            std::stringstream in(argv[i + 1]);
            std::string part;
            while (std::getline(in, part, ',')) sizes.push_back(std::stoi(part));
        }
    }
    engine::Log::SetEchoToStderr(false);
    for (int n : sizes) Latency(n, samples);
    // Uses the last size given, not the largest: "100000,1000" joins at 1000 stickers. An empty
    // list skips the latency runs and joins at 100000.
    Join(sizes.empty() ? 100000 : sizes.back());
    return 0;
}
