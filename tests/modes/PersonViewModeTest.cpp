// SPDX-License-Identifier: MIT
// The player's modes as the main scene builds them (the real templates of
// scenes/PlayerModes), on a host over the in-memory network with the real
// site, a physics world and a function bar: the overview as the initial
// mode, the person view entered with the overview's tool button, its state
// written and read back, the probe's interval at a checkpoint of the
// orienteering mode, and what other peers' copies of a person view leave
// alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/ui/Button.h"
#include "scenes/PlayerModes.h"
#include "src/app/CameraActivationManager.h"
#include "src/modes/OrienteeringMode/OrienteeringCheckpoint.h"
#include "src/modes/OverviewMode/OverviewModeController.h"
#include "src/modes/PersonViewMode/PersonViewModeCentralInteraction.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/widgets/StatusBar.h"
#include "src/world/minimap/MapManager.h"
#include "src/world/site/CreateSite.h"
#include "src/world/site/CreateSitePhysics.h"

namespace {

using namespace Velmara3D;
using engine::Object;
using engine::Vector3;
using Modes::ModesManager;
using Modes::PersonViewMode::PersonViewModeController;
using Json = nlohmann::json;

// Frame counts below convert to simulated time with this: 30 frames are half a second.
constexpr double kFrame = 1.0 / 60;

// One simulated machine with its own runtime and network manager. The raw pointers refer to
// components inside rt and are good only as long as it lives.
struct Peer {
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    Multiplayer::VelmaraNetworkManager* manager = nullptr;
    std::optional<AccountManagement::UserAccount> account;
    World::MapManager* map = nullptr;
};

// Runs one or more peers in a single process, joined by a shared in-memory network. AddPeer only
// builds a peer; a test starts it as host or client and then advances all of them with Frames.
class PlayerModesTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The peers go first, while the static state they may use still exists. The accounts and
        // the pending player state are static and would otherwise carry over into the next test.
        peers.clear();
        Multiplayer::VelmaraNetworkAuthenticator::UserAccounts.clear();
        ModesManager::pendingPlayerState.reset();
    }

    // Builds the world, the mode templates and the network objects in the order they depend on
    // each other, and starts nothing. With withInterface false the peer has neither hub nor
    // function bar.
    Peer& AddPeer(std::optional<AccountManagement::UserAccount> account, bool withInterface = true) {
        auto p = std::make_unique<Peer>();
        p->account = std::move(account);
        engine::Runtime& rt = *p->rt;
        Object* site = World::CreateSite(nullptr, std::string(VELMARA_SOURCE_DIR) + "/assets/site/site.json");
        World::CreateSitePhysics(rt, *rt.activeScene(), site, false);
        if (withInterface) {
            UI::UIInterfaceManager* hub = UI::CreateInterfaceHub(rt);
            UI::CreateFunctionBar(*hub->uiCanvas->gameObject());
        }
        rt.CreateObject("Cameras")->AddComponent<CameraManagements::CameraActivationManager>();
        p->map = rt.CreateObject("Map")->AddComponent<World::MapManager>();
        Scenes::RegisterPlayerModeTemplates(rt);
        // The name "player" has to agree in three places: this template, the manager's
        // playerTemplate and the spawnable registered below.
        rt.RegisterTemplate("player", [](Object& o) {
            o.AddComponent<engine::net::NetworkIdentity>();
            Scenes::AddPlayerModes(*o.AddComponent<ModesManager>());
        });
        Object* n = rt.CreateObject("Network");
        auto* auth = n->AddComponent<Multiplayer::VelmaraNetworkAuthenticator>();
        p->manager = n->AddComponent<Multiplayer::VelmaraNetworkManager>();
        // The capture copies the shared pointer, so each transport made here joins the same
        // network, also when a host is stopped and started again.
        p->manager->transportFactory = [net = net] { return std::make_unique<engine::net::InMemoryTransport>(net); };
        p->manager->networkAddress = "host";
        p->manager->playerTemplate = "player";
        p->manager->RegisterSpawnable("player");
        Scenes::RegisterPlayerModeSpawnables(*p->manager);
        p->manager->assignPlayerAccount = [](Object& player, const auto& a) {
            player.GetComponent<ModesManager>()->SetNetworkuserAccount(a);
        };
        // Taken before p is moved from. The Peer itself stays where it is on the heap when the
        // vector grows, so this pointer and the references handed to tests remain valid. The
        // account is read at the time of the call, not copied now.
        Peer* raw = p.get();
        auth->localAccount = [raw] { return raw->account; };
        peers.push_back(std::move(p));
        return *peers.back();
    }

    // Steps the peers in turn within each frame, in the order they were added, so a host added
    // first runs ahead of its client and neither gets more than one frame ahead.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            for (auto& p : peers) p->rt->Step(kFrame);
    }
    // Null while this peer has no player of its own; copies of other peers' players are passed
    // over.
    static ModesManager* Local(Peer& p) {
        for (auto* m : p.rt->FindObjectsOfType<ModesManager>(true))
            if (m->isLocalPlayer()) return m;
        return nullptr;
    }
    // Gives an empty string both without a local player and without a current mode, so a
    // comparison with a mode id fails instead of crashing.
    static std::string CurrentId(Peer& p) {
        ModesManager* m = Local(p);
        Modes::Mode* mode = m ? m->CurrentMode() : nullptr;
        return mode ? mode->modeId : "";
    }
    // The host with its player in the overview.
    Peer& Host() {
        Peer& host = AddPeer(AccountManagement::UserAccount{"alice", "1001", ""});
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(host.manager->StartHost().ok());
        Frames(10);
        return host;
    }
    // Needs a local player already. The cast yields null if the person view is not current after
    // ten frames, so tests assert on the result before using it.
    PersonViewModeController* EnterPersonView(Peer& p) {
        Local(p)->GotoMode(Modes::PersonViewMode::kPersonViewModeId);
        Frames(10);
        return dynamic_cast<PersonViewModeController*>(Local(p)->CurrentMode());
    }

    // Declared before peers and therefore destroyed after them, so the runtimes never outlive this
    // fixture's hold on the network.
    std::shared_ptr<engine::net::InMemoryNetwork> net = engine::net::InMemoryNetwork::Create();
    std::vector<std::unique_ptr<Peer>> peers;
};

TEST_F(PlayerModesTest, APlayerStartsInTheOverviewAndEntersThePersonViewWithItsToolButton) {
    Peer& host = Host();
    ASSERT_EQ(CurrentId(host), Modes::OverviewMode::kOverviewModeId);
    auto* overview = dynamic_cast<Modes::OverviewMode::OverviewModeController*>(Local(host)->CurrentMode());
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(CameraManagements::CameraActivationManager::Instance->CurrentCamera(), overview->overviewCamera.get());
    EXPECT_TRUE(overview->_goBackButtonHided);

    UI::FunctionBar* bar = UI::FunctionBar::instance;
    ASSERT_EQ(bar->functionGroups.size(), 1u);
    auto group = bar->functionGroups[0];
    ASSERT_EQ(group->functions.size(), 4u);  // modes, focal points, chat, map
    // Tools are picked by position, so a new order in the mode templates changes which window
    // opens here.
    bar->OpenWindow(group, group->functions[0]);
    Frames(2);
    ASSERT_EQ(bar->loadedWindows.size(), 1u);
    Object* enter = nullptr;
    for (auto* b : bar->loadedWindows[0].window->object().GetComponentsInChildren<engine::ui::Button>(true))
            if (b->object().name() == "Enter person-view-mode") enter = &b->object();
    ASSERT_NE(enter, nullptr);
    // No frame runs between the two presses, so the second arrives before the first has had a
    // frame to take effect. The path must then hold two modes, overview and person view; a double
    // entry would make it three.
    enter->GetComponent<engine::ui::Button>()->Press();
    enter->GetComponent<engine::ui::Button>()->Press();  // a second click enters no second copy
    Frames(10);
    EXPECT_EQ(Local(host)->ModePath.size(), 2u);

    ASSERT_EQ(CurrentId(host), Modes::PersonViewMode::kPersonViewModeId);
    auto* person = dynamic_cast<PersonViewModeController*>(Local(host)->CurrentMode());
    ASSERT_TRUE(person->isOwned());
    EXPECT_EQ(bar->functionGroups.size(), 1u) << "the person view's tools replace the overview's";
    EXPECT_EQ(bar->functionGroups[0], person->modeFunctionGroup);
    EXPECT_EQ(CameraManagements::CameraActivationManager::Instance->CurrentCamera(),
              person->cameraController->camera());
    EXPECT_FALSE(overview->object().activeSelf());
    EXPECT_GE(person->_miniMapSignIndex, 0);
    EXPECT_EQ(host.map->MapObjects.count(person->_miniMapSignIndex), 1u);

    // The person view's own tools lead back to the overview.
    auto personGroup = bar->functionGroups[0];
    ASSERT_EQ(personGroup->functions.size(), 7u);  // settings, modes, chat, map, avatar, stickers, drone
    // The modes tool is second in this group because the settings come first; in the overview's
    // group it was at index 0.
    bar->OpenWindow(personGroup, personGroup->functions[1]);
    Frames(2);
    engine::ui::Button* back = nullptr;
    for (auto& loaded : bar->loadedWindows)
        for (auto* b : loaded.window->object().GetComponentsInChildren<engine::ui::Button>(true))
            if (b->object().name() == "Back") back = b;
    ASSERT_NE(back, nullptr);
    back->Press();
    Frames(10);
    EXPECT_EQ(CurrentId(host), Modes::OverviewMode::kOverviewModeId);
    // The path shrinks from two to one, so the way back returns to the existing overview and does
    // not put another on top.
    EXPECT_EQ(Local(host)->ModePath.size(), 1u);
    EXPECT_EQ(CameraManagements::CameraActivationManager::Instance->CurrentCamera(), overview->overviewCamera.get());
    // The index is written out so that the check need not read person, whose mode has been left. A
    // fresh map numbers its first marker 0.
    EXPECT_FALSE(host.map->MapObjects.count(0)) << "the person's marker goes with it";
}

TEST_F(PlayerModesTest, ThePersonViewStateAtOneTwoThreeReadsBackToTheSamePlaceRotationAndView) {
    Peer& host = Host();
    PersonViewModeController* person = EnterPersonView(host);
    ASSERT_NE(person, nullptr);
    // Position and rotation are strings that themselves hold JSON, hence the escaped quotes and
    // the second parse further down.
    const std::string written = R"({"position": "{\"x\":1.0,\"y\":2.0,\"z\":3.0}",)"
                                R"( "rotation": "{\"x\":0.0,\"y\":0.0,\"z\":0.0,\"w\":1.0}", "view": true})";
    person->DeserializeModeState(written);
    // No frame runs between reading and writing, so the simulation has no chance to move the body
    // from its height of 2.
    Json state = Json::parse(*person->SerializeModeState());
    // The JSON library keeps object keys sorted, so this checks the names and says nothing about
    // the order in which they were written.
    ASSERT_EQ(std::vector<std::string>({"position", "rotation", "view"}),
              (std::vector<std::string>{state.begin().key(), std::next(state.begin()).key(),
                                        std::next(state.begin(), 2).key()}));
    Json position = Json::parse(state["position"].get<std::string>());
    Json rotation = Json::parse(state["rotation"].get<std::string>());
    EXPECT_FLOAT_EQ(position["x"], 1);
    EXPECT_FLOAT_EQ(position["y"], 2);
    EXPECT_FLOAT_EQ(position["z"], 3);
    EXPECT_FLOAT_EQ(rotation["w"], 1);
    EXPECT_FLOAT_EQ(rotation["y"], 0);
    EXPECT_TRUE(state["view"].get<bool>());

    // Unreadable text is logged and changes nothing.
    engine::ScopedLogCapture log;
    person->DeserializeModeState(std::string("not json"));
    EXPECT_TRUE(log.Contains("[PersonViewModeController.DeserializeModeState] 反序列化失败: "));
    // Still the x of the first, readable text.
    EXPECT_FLOAT_EQ(person->BodyTransform()->position().x, 1);
}

TEST_F(PlayerModesTest, ThePlayerStateCarriesThePersonToTheNextHost) {
    Peer& host = Host();
    PersonViewModeController* person = EnterPersonView(host);
    ASSERT_NE(person, nullptr);
    person->characterLocomotion->SetPositionAndYaw({4, 0, -100}, 90);
    Frames(30);
    // Taken by value after half a second of settling, because the body it comes from is about to
    // be destroyed.
    const Vector3 before = person->BodyTransform()->position();
    // The state has to be saved while the modes exist; after DestroyAllModes the pointer person
    // must not be used either.
    const std::string saved = Local(host)->SerializePlayerState();
    Local(host)->DestroyAllModes();
    Frames(3);
    host.manager->StopHost();
    Frames(3);
    // Set before the host starts, as the new player takes its modes from this static while it
    // comes up.
    ModesManager::pendingPlayerState = saved;
    ASSERT_TRUE(host.manager->StartHost().ok());
    Frames(20);
    ASSERT_EQ(CurrentId(host), Modes::PersonViewMode::kPersonViewModeId);
    auto* again = dynamic_cast<PersonViewModeController*>(Local(host)->CurrentMode());
    // The tolerances leave room for the new body to settle during the twenty frames since the
    // start.
    EXPECT_LE((again->BodyTransform()->position() - before).Magnitude(), 0.1f);
    EXPECT_NEAR(again->BodyTransform()->eulerAngles().y, 90, 0.5);
}

TEST_F(PlayerModesTest, AtACheckpointTheProbeLooksEveryThreeTenthsOfASecond) {
    Peer& host = Host();
    PersonViewModeController* person = EnterPersonView(host);
    ASSERT_NE(person, nullptr);
    // Orienteering is entered from the person view, which keeps running underneath: its body,
    // camera and probe are used from here on.
    Local(host)->GotoMode(Modes::OrienteeringMode::kOrienteeringModeId);
    Frames(10);
    ASSERT_EQ(CurrentId(host), Modes::OrienteeringMode::kOrienteeringModeId);
    auto* orienteering = dynamic_cast<Modes::OrienteeringMode::OrienteeringModeController*>(Local(host)->CurrentMode());
    // Checkpoint 1 stands at (0, 0, -130): face it from 1.2 m north of it.
    person->characterLocomotion->SetPositionAndYaw({0, 0, -128.8f}, 180);
    person->cameraController->SetYawPitch(180, 0);
    auto* probe = person->centralInteraction.get();
    // Half a second is longer than the probe's interval, so at least one probe falls within it.
    Frames(30);
    auto* checkpoint = dynamic_cast<Modes::OrienteeringMode::OrienteeringCheckpoint*>(probe->currentTarget.get());
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_EQ(checkpoint->checkpointNumber, 1);
    ASSERT_NE(checkpoint->GetCustomInterface(), nullptr);
    EXPECT_TRUE(probe->mainCanvas->object().activeInHierarchy()) << "the orienteering mode keeps the prompt";
    EXPECT_FALSE(person->_playerRigidBody->isKinematic()) << "the person walks on while orienteering";

    // Turn away just after a probe: the target stays until the next one.
    const double last = probe->lastCheckTime;
    while (probe->lastCheckTime == last) Frames(1);
    // The loop stops on the very frame of a new probe, so the frames counted below start from a
    // known moment.
    const double probed = probe->lastCheckTime;
    person->characterLocomotion->SetPositionAndYaw({0, 0, -128.8f}, 90);
    person->cameraController->SetYawPitch(90, 0);
    Frames(17);  // 0.28 s
    EXPECT_EQ(probe->lastCheckTime, probed);
    EXPECT_EQ(probe->currentTarget.get(), checkpoint);
    // 19 frames make 0.317 s. The count steps over 18, which is exactly 0.3 s, where rounding
    // would decide the result.
    Frames(2);  // past 0.3 s
    EXPECT_GT(probe->lastCheckTime, probed);
    EXPECT_EQ(probe->currentTarget.get(), nullptr);
    // The panel's removal is deferred, so it leaves the root a frame after the target is dropped.
    Frames(1);
    EXPECT_EQ(probe->customPanelRoot->childCount(), 0u);
    // Looking at a checkpoint does not check in.
    EXPECT_TRUE(orienteering->checkInRecording.empty());
}

TEST_F(PlayerModesTest, AnotherPlayersPersonViewLeavesThisPeersMarkersStatusAndProbeAlone) {
    Peer& host = Host();
    PersonViewModeController* hostPerson = EnterPersonView(host);
    ASSERT_NE(hostPerson, nullptr);
    Peer& client = AddPeer(AccountManagement::UserAccount{"bob", "1002", ""}, false);
    // Created before the client connects, so it takes index 0 on this peer's map. Indexes are
    // counted per map, so a copy that removed a marker by the owner's number could hit this one.
    const int marker = client.map->CreateMapObject("someone-elses-marker");
    ASSERT_EQ(marker, 0);
    auto* status = client.rt->CreateObject("Status")->AddComponent<UI::Basic::StatusBar>();
    status->constantStatusText = "fp-ov";
    ASSERT_TRUE(client.manager->StartClient().ok());
    Frames(20);

    PersonViewModeController* copy = nullptr;
    // The client's own player is only in the overview, so the person view not owned here is the
    // copy of the host's.
    for (auto* p : client.rt->FindObjectsOfType<PersonViewModeController>(true))
        if (!p->isOwned()) copy = p;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->_miniMapSignIndex, -1);
    EXPECT_EQ(copy->characterLocomotion.get(), nullptr) << "a copy does not walk by itself";
    EXPECT_EQ(copy->nonPlayerObject.get(), nullptr) << "nor keeps the owner's camera and canvas";
    // This is the value from before any probe, so a single probe since the copy appeared would
    // have changed it.
    EXPECT_EQ(copy->centralInteraction->lastCheckTime, -1e9) << "nor probes";
    EXPECT_EQ(status->constantStatusText.id, std::optional<std::string>("fp-ov"));

    Local(host)->GoBack();  // the host's person view goes on every peer
    Frames(10);
    // The copy is gone by now, so the pointer copy is not touched again.
    EXPECT_TRUE(client.rt->FindObjectsOfType<PersonViewModeController>(true).empty());
    EXPECT_EQ(client.map->MapObjects.count(marker), 1u) << "marker 0 of this peer stays";
}

}  // namespace
