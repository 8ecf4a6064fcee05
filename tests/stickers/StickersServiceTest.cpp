// SPDX-License-Identifier: MIT
// The sticker service between a host and its clients over the in-memory
// network, and the client's request routines on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/net/InMemoryNetwork.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/stickers/ServerLocalStickersData.h"
#include "src/stickers/StickerLimits.h"
#include "src/stickers/StickersManager.h"

namespace Velmara3D::Multiplayer::Stickers {
namespace {

namespace fs = std::filesystem;
using AccountManagement::UserAccount;
using Type = BlogUpdateInfo::BlogUpdateType;
// Each peer builds its StickersManager object in a runtime of its own, and AddPeer gives them all
// this one scene id, so that they count as the same networked object.
constexpr uint64_t kSceneId = 0x5354;
constexpr float kTimeout = kStickerRequestTimeoutSeconds;

// The service with a way to send any command, missing records included.
class ProbeStickersManager : public StickersManager {
  public:
    using engine::net::NetworkBehaviour::SendCommand;
};

// A store whose disk writes can be made to fail.
class FlakyStore : public ServerLocalStickersData {
  public:
    // While set, Commit() returns false without reaching the real store, so changes stay in memory
    // and uncommitted() keeps counting them.
    bool failWrites = false;
    bool Commit() override { return !failWrites && ServerLocalStickersData::Commit(); }
};

// One simulated program, host or client. The runtime owns the objects behind the raw pointers, and
// `store` stays null on a client. Members are destroyed in reverse order, so `subs` lets go of its
// events while the runtime that holds them still exists.
struct Peer {
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    VelmaraNetworkManager* net = nullptr;
    VelmaraNetworkAuthenticator* auth = nullptr;
    ProbeStickersManager* stickers = nullptr;
    FlakyStore* store = nullptr;
    std::optional<UserAccount> account;
    std::vector<std::string> events;  // notices and replies, in arrival order
    engine::SubscriptionBag subs;
};

class ServiceFixture : public ::testing::Test {
  protected:
    // The process id and the test name keep test programs that run side by side out of each
    // other's folder. Emptying it first removes what an interrupted run with the same name left
    // behind.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("velmara-stickers-svc-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override {
        // The runtimes go first, so no store is still using the folder when it is removed.
        // UserAccounts is static and would otherwise carry this test's accounts into the next one.
        peers_.clear();
        VelmaraNetworkAuthenticator::UserAccounts.clear();
        fs::remove_all(dir_);
    }

    // Builds a peer without starting its network, so a test can still subscribe to events before
    // connecting. An empty account makes a visitor. The returned reference stays valid as more
    // peers are added, because the vector holds pointers and the Peer itself never moves.
    Peer& AddPeer(std::optional<UserAccount> account, bool host = false) {
        auto p = std::make_unique<Peer>();
        p->account = std::move(account);
        engine::Runtime& rt = *p->rt;
        rt.RegisterTemplate("player", [](engine::Object& o) { o.AddComponent<engine::net::NetworkIdentity>(); });
        engine::Object* n = rt.CreateObject("Network");
        p->auth = n->AddComponent<VelmaraNetworkAuthenticator>();
        p->net = n->AddComponent<VelmaraNetworkManager>();
        p->net->transportFactory = [net = network_] { return std::make_unique<engine::net::InMemoryTransport>(net); };
        p->net->networkAddress = "host";
        p->net->playerTemplate = "player";
        p->net->RegisterSpawnable("player");
        Peer* raw = p.get();
        // Reads the account when asked, not now. `raw` outlives the move into peers_ below, which
        // hands over ownership but leaves the Peer where it is.
        p->auth->localAccount = [raw] { return raw->account; };
        engine::Object* s = rt.CreateObject("StickersManager");
        s->AddComponent<engine::net::NetworkIdentity>()->sceneId = kSceneId;
        // Only the host gets a store. On a client the manager's serverLocalStickersData is
        // therefore set to null further down.
        if (host) {
            p->store = s->AddComponent<FlakyStore>();
            p->store->folder = dir_;
        }
        p->stickers = s->AddComponent<ProbeStickersManager>();
        p->stickers->networkManager = p->net;
        p->stickers->serverLocalStickersData = p->store;
        p->subs += p->stickers->ClientOnUpdateSticker.Subscribe([raw](const BlogUpdateInfo& i) {
            // Notices are logged by the number of their update type. In the tests below a post
            // gives "notice 0", a delete "notice 1", and a like two of them, "notice 2" and
            // "notice 5".
            raw->events.push_back("notice " + std::to_string(static_cast<int>(i.updateType)));
        });
        peers_.push_back(std::move(p));
        return *peers_.back();
    }

    // Advances every peer by one step of 1/60 s per round, in the order they were added, so all
    // clocks stay level and a message has several rounds to travel there and back.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            for (auto& p : peers_) p->rt->Step(1.0 / 60);
    }
    // Simulated time, not real waiting: Seconds(6) runs 360 rounds at once.
    void Seconds(double s) { Frames(static_cast<int>(s * 60)); }

    // A host (signed in as "host") and clients, all connected.
    Peer& StartRoom() {
        // The host must be up before any Join, since clients connect to the address "host".
        Peer& host = AddPeer(UserAccount{"Host", "host", ""}, true);
        EXPECT_TRUE(host.net->StartHost().ok());
        Frames(5);
        return host;
    }
    // Returns only after 20 rounds, enough for the client to connect, so that callers can send
    // commands straight away.
    Peer& Join(std::optional<UserAccount> account) {
        Peer& p = AddPeer(std::move(account));
        EXPECT_TRUE(p.net->StartClient().ok());
        Frames(20);
        EXPECT_TRUE(p.net->isClientConnected());
        return p;
    }

    // Runs a code request on `p` and records its result in p.events.
    void Code(Peer& p, engine::Routine r) { p.stickers->StartRoutine(std::move(r)); }
    // Keeps a reference to `p`, which is good for as long as peers_ holds the peer, that is until
    // TearDown.
    StickersManager::CodeResult Into(Peer& p, const std::string& what) {
        return [&p, what](int code) { p.events.push_back(what + " " + std::to_string(code)); };
    }

    fs::path dir_;
    // One network per test. Each peer's transport factory holds a share of it, and peers on it can
    // reach only each other.
    std::shared_ptr<engine::net::InMemoryNetwork> network_ = engine::net::InMemoryNetwork::Create();
    std::vector<std::unique_ptr<Peer>> peers_;
};

// Alice's request names "mallory" as uploader, yet the stored record carries "1001", the id she
// signed in with: the server goes by the connection and not by the argument. Bob asked for
// nothing, so he gets the notice without a reply.
TEST_F(ServiceFixture, APostTakesTheConnectionsAccountAndItsNoticeComesBeforeItsReply) {
    Peer& host = StartRoom();
    Peer& alice = Join(UserAccount{"Alice", "1001", ""});
    Peer& bob = Join(UserAccount{"Bob", "1002", ""});
    Code(alice, alice.stickers->Client_PostSticker_Coroutine("title", "text", {1, 2, 3}, {0, 0, 0},
                                                             "mallory", 4, Into(alice, "post"), kTimeout));
    Frames(10);
    EXPECT_EQ(alice.events, (std::vector<std::string>{"notice 0", "post 0"}));
    EXPECT_EQ(bob.events, (std::vector<std::string>{"notice 0"}));
    ASSERT_EQ(host.store->blogData().blogs.size(), 1u);
    EXPECT_EQ(host.store->blogData().blogs[0].uploaderId, "1001");
    EXPECT_EQ(host.store->uncommitted(), 0u) << "the reply left after the write";
}

TEST_F(ServiceFixture, AVisitorReadsButCannotPostLikeOrComment) {
    Peer& host = StartRoom();
    // Put straight into the store, where the first record gets id 1. The like and the comment
    // below thus name a record that exists, and their code 1 comes from the missing account.
    ASSERT_TRUE(host.store->PostSticker("t", "c", {}, {}, 0, "host"));
    Peer& visitor = Join(std::nullopt);
    Code(visitor, visitor.stickers->Client_PostSticker_Coroutine("t", "c", {}, {}, "someone", 0,
                                                                 Into(visitor, "post"), kTimeout));
    Code(visitor, visitor.stickers->Client_Like_Coroutine(1, "someone", Into(visitor, "like"), kTimeout));
    Code(visitor, visitor.stickers->Client_PostComment_Coroutine("hi", "someone", 1,
                                                                 Into(visitor, "comment"), kTimeout));
    visitor.stickers->StartRoutine(visitor.stickers->Client_GetAllStickers_Coroutine(
        [&](const StickersManager::Summaries& all, int code) {
            // Logs the code and the number of stickers, with 99 standing for no list at all. "list
            // 0 1" is therefore a success with one sticker.
            visitor.events.push_back("list " + std::to_string(code) + " " +
                                     std::to_string(all ? all->size() : 99));
        },
        kTimeout));
    Frames(10);
    EXPECT_EQ(visitor.events,
              (std::vector<std::string>{"post 1", "like 1", "comment 1", "list 0 1"}));
    // The codes alone would not show that the refused requests left the data untouched.
    EXPECT_EQ(host.store->blogData().blogs.size(), 1u);
    EXPECT_TRUE(host.store->blogData().blogs[0].likesId.empty());
}

TEST_F(ServiceFixture, OnlyTheAuthorDeletesAndEveryClientHearsOfIt) {
    Peer& host = StartRoom();
    Peer& alice = Join(UserAccount{"Alice", "1001", ""});
    Peer& bob = Join(UserAccount{"Bob", "1002", ""});
    ASSERT_TRUE(host.store->PostSticker("t", "c", {}, {}, 0, "1001"));
    // Lets any notice about the directly stored sticker arrive before the logs are cleared, so
    // that what follows stems from the two deletes alone.
    Frames(3);
    alice.events.clear();
    bob.events.clear();
    Code(bob, bob.stickers->Client_DeleteSticker_Coroutine(1, Into(bob, "delete"), kTimeout));
    Frames(10);
    // The refusal reaches Bob as code 1 and changes nothing. Alice's log is not cleared again, so
    // her later "notice 1" being the only one also shows that the refused delete sent no notice.
    EXPECT_EQ(bob.events, (std::vector<std::string>{"delete 1"}));
    ASSERT_EQ(host.store->blogData().blogs.size(), 1u);
    Code(alice, alice.stickers->Client_DeleteSticker_Coroutine(1, Into(alice, "delete"), kTimeout));
    Frames(10);
    EXPECT_EQ(alice.events, (std::vector<std::string>{"notice 1", "delete 0"}));
    EXPECT_EQ(bob.events, (std::vector<std::string>{"delete 1", "notice 1"}));
    EXPECT_TRUE(host.store->blogData().blogs.empty());
}

TEST_F(ServiceFixture, TwoClientsWithTheSameRequestNumberEachGetOnlyTheirOwnReply) {
    Peer& host = StartRoom();
    ASSERT_TRUE(host.store->PostSticker("t", "c", {}, {}, 0, "host"));
    // These two likes happen before either client joins, so their notices are in neither log, but
    // they do count towards the total read at the end.
    ASSERT_TRUE(host.store->Like(1, "x"));
    ASSERT_TRUE(host.store->Like(1, "y"));
    Peer& alice = Join(UserAccount{"Alice", "1001", ""});
    Peer& bob = Join(UserAccount{"Bob", "1002", ""});
    int aliceReplies = 0, bobReplies = 0;
    // Counts replies as they arrive, before a routine compares request numbers. Were replies sent
    // to every client, each count would be 2 even though the routines might still pick the right
    // one.
    alice.subs += alice.stickers->_clientCallBackActionLike.Subscribe([&](int, int) { ++aliceReplies; });
    bob.subs += bob.stickers->_clientCallBackActionLike.Subscribe([&](int, int) { ++bobReplies; });
    // Both first requests carry the number 0; one likes a record, the other none.
    Code(alice, alice.stickers->Client_Like_Coroutine(1, "1001", Into(alice, "like"), kTimeout));
    Code(bob, bob.stickers->Client_Like_Coroutine(42, "1002", Into(bob, "like"), kTimeout));
    Frames(10);
    EXPECT_EQ(aliceReplies, 1);
    EXPECT_EQ(bobReplies, 1);
    // Alice's like of record 1 succeeds and both clients hear of it. Bob's like of record 42,
    // which does not exist, gives him code 1 and sends no notice.
    EXPECT_EQ(alice.events, (std::vector<std::string>{"notice 2", "notice 5", "like 0"}));
    EXPECT_EQ(bob.events, (std::vector<std::string>{"notice 2", "notice 5", "like 1"}));
    int count = -1, code = -1;
    alice.stickers->StartRoutine(alice.stickers->Client_GetLikeCountById_Coroutine(
        1, [&](int n, int c) { count = n, code = c; }, kTimeout));
    Frames(10);
    // "x", "y" and Alice's "1001" make three.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(code, 0);
}

TEST_F(ServiceFixture, AMissingRequestRecordIsAnsweredWithCodeOneAndTheEchoedId) {
    StartRoom();
    Peer& alice = Join(UserAccount{"Alice", "1001", ""});
    // Each entry holds whether data came, the code, and the id.
    std::vector<std::tuple<bool, int, int>> got;
    alice.subs += alice.stickers->_clientCallBackActionGetAllCommentsByBlogId.Subscribe(
        [&](const StickersManager::Blogs& d, int c, int id) { got.emplace_back(d.has_value(), c, id); });
    // Sent directly and not through a request routine, so the reply is read from the raw event.
    // The id 77 has to come back even though there is no record to take it from.
    alice.stickers->SendCommand(StickersManager::kServerGetAllCommentsByBlogId, std::nullopt, 77);
    Frames(10);
    EXPECT_EQ(got, (std::vector<std::tuple<bool, int, int>>{{false, 1, 77}}));
}

TEST_F(ServiceFixture, AReplyHeldPastTheTimeOutGives300AndIsDroppedWhenItComes) {
    Peer& host = StartRoom();
    Peer& alice = Join(UserAccount{"Alice", "1001", ""});
    ASSERT_TRUE(host.store->PostSticker("t", "c", {}, {}, 0, "host"));
    // With the sticker written out now, the uncommitted() check below counts the like alone.
    ASSERT_TRUE(host.store->Commit());
    Frames(3);
    alice.events.clear();
    host.store->failWrites = true;  // the like's reply waits for its write
    Code(alice, alice.stickers->Client_Like_Coroutine(1, "1001", Into(alice, "like"), kTimeout));
    // Must be longer than kTimeout. The routine gives up with 300, while the server still holds
    // the like in memory and has sent neither its notices nor its reply.
    Seconds(6);
    EXPECT_EQ(alice.events, (std::vector<std::string>{"like 300"}));
    EXPECT_EQ(host.store->uncommitted(), 1u);
    // The next successful write releases what was held back. The notices are logged, but the
    // routine has already unhooked its handler, so "like 300" remains the only result.
    host.store->failWrites = false;
    Frames(10);
    EXPECT_EQ(alice.events, (std::vector<std::string>{"like 300", "notice 2", "notice 5"}))
        << "the late reply finds no handler";
    EXPECT_EQ(alice.stickers->_clientCallBackActionLike.ListenerCount(), 0u);
}

TEST_F(ServiceFixture, PostsBeyondTheBurstAreRefusedPerConnection) {
    Peer& host = StartRoom();
    Peer& alice = Join(UserAccount{"Alice", "1001", ""});
    Peer& bob = Join(UserAccount{"Bob", "1002", ""});
    // Starts one post more than the burst allows before any frame runs, so they reach the server
    // close together.
    for (int i = 0; i < static_cast<int>(kPostBurst) + 1; ++i)
        Code(alice, alice.stickers->Client_PostSticker_Coroutine("t", "c", {}, {}, "", 0,
                                                                 Into(alice, "post"), kTimeout));
    Code(bob, bob.stickers->Client_PostSticker_Coroutine("t", "c", {}, {}, "", 0, Into(bob, "post"), kTimeout));
    Frames(10);
    int refused = 0;
    // Adds 1 for each entry that equals "post 1", since true counts as 1.
    for (const auto& e : alice.events) refused += e == "post 1";
    EXPECT_EQ(refused, 1);
    // Alice's kPostBurst accepted posts and Bob's one. A limit shared by all connections would
    // have refused Bob's as well.
    EXPECT_EQ(host.store->blogData().blogs.size(), static_cast<size_t>(kPostBurst) + 1);
    // Searched for and not compared as a whole, because Bob's log also holds the notices of
    // Alice's posts.
    EXPECT_NE(std::find(bob.events.begin(), bob.events.end(), "post 0"), bob.events.end());
}

TEST_F(ServiceFixture, AClientIsToldToLoadItsStickersOnceAuthenticated) {
    StartRoom();
    // AddPeer and not Join: the subscription has to be in place before the client connects, or the
    // event could fire unheard.
    Peer& alice = AddPeer(UserAccount{"Alice", "1001", ""});
    int initialized = 0;
    alice.subs += alice.stickers->OnInitializeStickers.Subscribe([&] { ++initialized; });
    ASSERT_TRUE(alice.net->StartClient().ok());
    Frames(20);
    EXPECT_EQ(initialized, 1);
}

// ---- the client's routines on their own (no network: commands go nowhere)

class ClientRoutineTest : public ::testing::Test {
  protected:
    // The runtime owns the manager. Members are constructed before this body runs, so `rt` is
    // usable here although it is declared below.
    ClientRoutineTest() { manager = rt.CreateObject("s")->AddComponent<StickersManager>(); }
    engine::Runtime rt;
    StickersManager* manager;
};

// Likes and dislikes draw on one counter: the first like takes 0, the dislike 1 and the second
// like 2. The events are raised by hand as (code, number), so (1, 2) answers the second like with
// code 1 and (0, 0) the first with code 0.
TEST_F(ClientRoutineTest, NumbersNAndNPlusOneAnsweredInReverseEachMatchTheirOwn) {
    rt.Step(1.0 / 60);
    std::vector<std::string> got;
    manager->StartRoutine(manager->Client_Like_Coroutine(1, "u", [&](int c) { got.push_back("first " + std::to_string(c)); }, kTimeout));
    manager->StartRoutine(manager->Client_Dislike_Coroutine(1, "u", [&](int c) { got.push_back("dislike " + std::to_string(c)); }, kTimeout));
    manager->StartRoutine(manager->Client_Like_Coroutine(2, "u", [&](int c) { got.push_back("second " + std::to_string(c)); }, kTimeout));
    EXPECT_EQ(manager->_identifier, 3) << "numbers 0, 1 and 2 were taken";
    manager->_clientCallBackActionLike(1, 2);
    manager->_clientCallBackActionLike(0, 0);
    EXPECT_TRUE(got.empty()) << "never called back in the step that started it";
    rt.Step(1.0 / 60);
    // The results come in the order the routines were started, not in the order the replies
    // arrived.
    EXPECT_EQ(got, (std::vector<std::string>{"first 0", "second 1"}));
    // Nothing ever answers number 1, so the dislike ends with the time-out code.
    rt.StepSeconds(6);
    EXPECT_EQ(got, (std::vector<std::string>{"first 0", "second 1", "dislike 300"}));
}

TEST_F(ClientRoutineTest, ACommentListingIsCompletedOnlyByItsOwnRecordAndAReadOnlyByItsRecord) {
    rt.Step(1.0 / 60);
    int listed = -1;
    // Packs the code and list size into one number: code 0 with an empty list gives 0, and a
    // missing list adds 99.
    manager->StartRoutine(manager->Client_GetAllCommentsByBlogId_Coroutine(
        7, true, [&](const StickersManager::Blogs& d, int c) { listed = c * 100 + (d ? int(d->size()) : 99); }, kTimeout));
    int read = -1;
    manager->StartRoutine(manager->Client_GetStickerDataById_Coroutine(
        7, [&](const std::optional<Blog>& b, int c) { read = b ? b->id : -c; }, kTimeout));
    // Both routines wait for record 7. Answers about record 9 are successful ones, yet must
    // complete neither.
    manager->_clientCallBackActionGetAllCommentsByBlogId(std::vector<Blog>{Blog{}}, 0, 9);
    Blog nine;
    nine.id = 9;
    manager->_clientCallBackActionGetStickersById(nine, 0);
    rt.Step(1.0 / 60);
    EXPECT_EQ(listed, -1);
    EXPECT_EQ(read, -1);
    // An empty list is a full answer, so the listing ends with 0 * 100 + 0 = 0.
    manager->_clientCallBackActionGetAllCommentsByBlogId(std::vector<Blog>{}, 0, 7);
    nine.id = 7;
    manager->_clientCallBackActionGetStickersById(nine, 0);
    rt.Step(1.0 / 60);
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(read, 7);
}

TEST_F(ClientRoutineTest, AStoppedRoutineUnhooksAndNeverCallsBack) {
    rt.Step(1.0 / 60);
    bool called = false;
    engine::RoutineHandle h = manager->StartRoutine(
        manager->Client_PostSticker_Coroutine("t", "c", {}, {}, "u", 0, [&](int) { called = true; }, kTimeout));
    // The handler is hooked up as soon as the routine starts, before any step has run.
    EXPECT_EQ(manager->_clientCallBackActionPostSticker.ListenerCount(), 1u);
    h.Stop();
    rt.Step(1.0 / 60);
    EXPECT_EQ(manager->_clientCallBackActionPostSticker.ListenerCount(), 0u);
    // Neither a reply to number 0 nor the passing of the time limit may reach the callback once
    // the routine is stopped.
    manager->_clientCallBackActionPostSticker(0, 0);
    rt.StepSeconds(6);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace Velmara3D::Multiplayer::Stickers

namespace Velmara3D::Multiplayer::Stickers {
namespace {

// The connect handler is called directly, once for each mode. The manager is never handed `road`
// and has to find the mode by itself. Of the four calls, only the one in MultiplayerServer mode
// stays silent, which leaves three.
TEST(StickersInitializeTest, ADedicatedServerIsNotToldToLoadStickersAndEveryOtherModeIs) {
    engine::Runtime rt;
    auto* manager = rt.CreateObject("s")->AddComponent<StickersManager>();
    auto* road = rt.CreateObject("road")->AddComponent<MultiplayerManager>();
    int initialized = 0;
    auto sub = manager->OnInitializeStickers.Subscribe([&] { ++initialized; });
    for (NetworkMode mode : {NetworkMode::MultiplayerServer, NetworkMode::MultiplayerClient,
                             NetworkMode::SinglePlayerHost, NetworkMode::MultiplayerHost}) {
        road->currentNetworkMode = mode;
        manager->ClientConnectedToServer(100);
    }
    EXPECT_EQ(initialized, 3);
}

}  // namespace
}  // namespace Velmara3D::Multiplayer::Stickers
