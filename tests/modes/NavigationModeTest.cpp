// SPDX-License-Identifier: MIT
// The navigation mode as the main scene builds it: a host over the in-memory
// network with the real site, its colliders, road net (no navigation mesh:
// the routes tested here run along the roads), places and function bar. The
// player walks in the person view and picks the notice board, 24 m up the
// avenue from where the person starts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/ui/Button.h"
#include "scenes/Places.h"
#include "scenes/PlayerModes.h"
#include "scenes/Roads.h"
#include "src/app/CameraActivationManager.h"
#include "src/modes/InstanceDictionary.h"
#include "src/modes/NavigationMode/NavigationFunctionWindow.h"
#include "src/modes/NavigationMode/PersonNavigationModeController.h"
#include "src/modes/OverviewMode/SignManager.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/world/focal/InfoInspectionPanel.h"
#include "src/world/focal/NavigationDestination.h"
#include "src/world/focal/NavigationDestinationPicker.h"
#include "src/world/minimap/MapManager.h"
#include "src/world/roads/RoadNetManager.h"
#include "src/world/site/CreateSite.h"
#include "src/world/site/CreateSitePhysics.h"

namespace {

using namespace Velmara3D;
using engine::Object;
using engine::Vector3;
using Functions::Inspection::FocalPoint;
using Functions::Inspection::IInspectable;
using Functions::Inspection::NavigationDestination;
using Modes::ModesManager;
using Modes::NavigationMode::NavigationFunctionWindow;
using Modes::NavigationMode::PersonNavigationModeController;
using Json = nlohmann::ordered_json;

// Runs the person navigation mode inside a complete hosted scene and checks the route it finds,
// the window it opens, the state it saves and restores, and how it behaves beneath another mode.
// The fixture's constructor builds the scene and starts the host, so a test begins with the local
// player in the overview mode. Navigation is then entered from the person view, either with a
// destination or with an empty parameter. The helpers that change modes step the runtime before
// they read the current mode, and tests that call GotoMode or GoBack themselves step it likewise.
constexpr double kFrame = 1.0 / 60;
// The ground below the notice board (it stands 1.5 m above the avenue, whose
// surface lies a few centimetres above the ground).
constexpr Vector3 kBoardGround{2.5f, 0, -96};

// A building as the panel and the window see it: a name and no more.
class TestBuilding : public engine::Component, public IInspectable {
  public:
    engine::Object* Object() const override { return &object(); }
    // This name is the part before the dot in the text "Library·site-fp-notice-board" that the
    // restore test expects.
    UI::Basic::Localization::LocalizedString Name() const override { return "Library"; }
    UI::Basic::Localization::LocalizedString Description() const override { return {}; }
    bool CanViewInSandBoxMode() const override { return true; }
    bool CanViewInBuildingInspectionMode() const override { return true; }
    std::vector<FocalPoint*> DestinationTargets() const override { return {}; }
};

// The constructor uses EXPECT rather than ASSERT because a fatal assertion returns from its
// function with a value, which a constructor cannot do.
class NavigationModeTest : public ::testing::Test {
  protected:
    NavigationModeTest() {
        // The site comes first because the physics, the roads and the places are all built from
        // it.
        Object* site = World::CreateSite(nullptr, std::string(VELMARA_SOURCE_DIR) + "/assets/site/site.json");
        World::CreateSitePhysics(rt, *rt.activeScene(), site, false);
        // The hub supplies the canvas on which the function bar, the places and later the
        // inspection panel are put.
        UI::UIInterfaceManager* hub = UI::CreateInterfaceHub(rt);
        canvas = hub->uiCanvas->gameObject();
        UI::CreateFunctionBar(*canvas);
        rt.CreateObject("Cameras")->AddComponent<CameraManagements::CameraActivationManager>();
        rt.CreateObject("Map")->AddComponent<World::MapManager>();
        Scenes::BuildRoads(rt, site, /*server=*/true);  // the road net without a mesh
        Scenes::BuildPlaces(rt, site, *canvas, false);
        Scenes::RegisterPlayerModeTemplates(rt);
        // The name "player" must be the same here, in playerTemplate and in RegisterSpawnable. The
        // ModesManager added here is also what assignPlayerAccount fetches and uses without a null
        // check.
        rt.RegisterTemplate("player", [](Object& o) {
            o.AddComponent<engine::net::NetworkIdentity>();
            Scenes::AddPlayerModes(*o.AddComponent<ModesManager>());
        });
        Object* n = rt.CreateObject("Network");
        auto* auth = n->AddComponent<Multiplayer::VelmaraNetworkAuthenticator>();
        manager = n->AddComponent<Multiplayer::VelmaraNetworkManager>();
        // The init-capture copies the shared pointer, so the factory holds the network itself and
        // does not depend on the fixture's member.
        manager->transportFactory = [net = net] { return std::make_unique<engine::net::InMemoryTransport>(net); };
        manager->networkAddress = "host";
        manager->playerTemplate = "player";
        manager->RegisterSpawnable("player");
        Scenes::RegisterPlayerModeSpawnables(*manager);
        manager->assignPlayerAccount = [](Object& player, const auto& a) {
            player.GetComponent<ModesManager>()->SetNetworkuserAccount(a);
        };
        auth->localAccount = [] { return AccountManagement::UserAccount{"alice", "1001", ""}; };
        // Starting the host comes after the templates, spawnables and callbacks are set, since the
        // player is made from them.
        EXPECT_TRUE(manager->StartHost().ok());
        // Ten frames are a sixth of a second, in which the local player appears; the tests use
        // Local() without waiting any further.
        Frames(10);
        board = Scenes::FindSiteFocalPoint(rt, "notice-board");
        building = rt.CreateObject("Library")->AddComponent<TestBuilding>();
    }
    // Both of these are static and outlive the fixture, so without this the next test in the same
    // process would start with this one's accounts and pending state.
    ~NavigationModeTest() override {
        Multiplayer::VelmaraNetworkAuthenticator::UserAccounts.clear();
        ModesManager::pendingPlayerState.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kFrame);
    }
    // Null when no manager belongs to the local player. CurrentId copes with that, while the Enter
    // helpers dereference the result directly.
    ModesManager* Local() {
        for (auto* m : rt.FindObjectsOfType<ModesManager>(true))
            if (m->isLocalPlayer()) return m;
        return nullptr;
    }
    // An empty string stands for no player or no mode, so a failed mode change shows up as a
    // failed comparison and not as a crash.
    std::string CurrentId() {
        Modes::Mode* mode = Local() ? Local()->CurrentMode() : nullptr;
        return mode ? mode->modeId : "";
    }
    // The cast gives null if some other mode is current after the frames, so callers assert on the
    // result before using it.
    Modes::PersonViewMode::PersonViewModeController* EnterPersonView() {
        Local()->GotoMode(Modes::PersonViewMode::kPersonViewModeId);
        Frames(10);
        return dynamic_cast<Modes::PersonViewMode::PersonViewModeController*>(Local()->CurrentMode());
    }
    // Passing {} enters the mode without a destination, which is how the tests get a controller
    // that has not searched for a route.
    PersonNavigationModeController* EnterNavigation(Modes::ModeParameter parameter) {
        Local()->GotoMode(Modes::NavigationMode::kPersonNavigationModeId, std::move(parameter));
        Frames(10);
        return dynamic_cast<PersonNavigationModeController*>(Local()->CurrentMode());
    }
    // An entry may have no window object, hence the check before GetComponent. Null means that no
    // navigation window is loaded, and two tests rely on exactly that.
    NavigationFunctionWindow* Window() {
        for (auto& loaded : UI::FunctionBar::instance->loadedWindows)
            if (auto* w = loaded.window ? loaded.window->GetComponent<NavigationFunctionWindow>() : nullptr) return w;
        return nullptr;
    }

    // Declared first and so destroyed last: the raw pointers below refer to objects that live in
    // this runtime and are not owned by the fixture.
    engine::Runtime rt;
    std::shared_ptr<engine::net::InMemoryNetwork> net = engine::net::InMemoryNetwork::Create();
    Multiplayer::VelmaraNetworkManager* manager = nullptr;
    Object* canvas = nullptr;
    FocalPoint* board = nullptr;
    TestBuilding* building = nullptr;
};

// Follows the player's own way in, from the panel's start button to the route, the two lines and
// the window, and back out again.
TEST_F(NavigationModeTest, APickedDestinationIsReachedAlongTheRoadsWithItsLengthShown) {
    ASSERT_NE(board, nullptr);
    Modes::PersonViewMode::PersonViewModeController* person = EnterPersonView();
    ASSERT_NE(person, nullptr);
    auto* panel = Functions::Inspection::OpenInspectionPanel(*canvas, *board);
    Object* entry = panel->navigationDestinationParent->children().at(0);
    entry->GetComponent<Functions::Inspection::NavigationDestinationPicker>()->startButton->Press();
    Frames(10);
    ASSERT_EQ(CurrentId(), Modes::NavigationMode::kPersonNavigationModeId);
    auto* mode = dynamic_cast<PersonNavigationModeController*>(Local()->CurrentMode());
    // The parent is the very controller entered before, so navigation was put on top of the person
    // view and did not replace it.
    EXPECT_EQ(mode->ParentMode(), person);
    EXPECT_TRUE(person->isActive) << "the person view keeps its view and input below";

    // From the body along the avenue, through its junction with the ring road, to the ground below the board.
    ASSERT_TRUE(mode->pathResult.isFound);
    const std::vector<Vector3> points = mode->pathResult.ToVector3List();
    // Start, junction and end make three points at least; the check also keeps front() and back()
    // below valid.
    ASSERT_GE(points.size(), 3u);
    EXPECT_LT(Vector3::Distance(points.front(), mode->startPosition), 0.01f);
    // The start's own height is used on both sides, so only the position on the ground is
    // compared.
    EXPECT_LT(Vector3::Distance(mode->startPosition, {0, mode->startPosition.y, -120}), 0.5f);
    // The tolerance of 0.1 m leaves room for the road surface, a few centimetres above the height
    // 0 in kBoardGround.
    EXPECT_LT(Vector3::Distance(points.back(), kBoardGround), 0.1f);  // on the road's surface
    EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                            [](Vector3 p) { return Vector3::Distance(p, {0, 0, -100}) < 0.01f; }));
    EXPECT_EQ(mode->navigationPathLine->positions, points);
    EXPECT_EQ(mode->DestinationFocalPointBelonging.get(), nullptr) << "the board belongs to no building";

    // The straight line joins the person and the board.
    ASSERT_EQ(mode->directToDestinationLine->positions.size(), 2u);
    // Index 1 is the destination's end of the line, and it is drawn moved by lineShift, so the
    // same shift is added here.
    EXPECT_LT(Vector3::Distance(mode->directToDestinationLine->positions[1], board->transform().position() + mode->lineShift),
              1e-4f);

    // The window opened with the route's whole metres and the board's name.
    NavigationFunctionWindow* window = Window();
    ASSERT_NE(window, nullptr);
    // The cast cuts off the fraction, so 26.9 m would read "26m".
    EXPECT_EQ(window->distanceHolder->text(),
              std::to_string(static_cast<int>(mode->pathResult.GetDistance())) + "m");
    // From (0, -120) to (2.5, -96) is about 24.1 m in a straight line, but 24 m along and 2.5 m
    // across make 26.5 m. The lower bound therefore rules out a route that cuts straight across.
    EXPECT_GE(mode->pathResult.GetDistance(), 26);
    EXPECT_LT(mode->pathResult.GetDistance(), 29);
    EXPECT_EQ(window->destinationHolder->text(), "site-fp-notice-board");
    EXPECT_TRUE(window->goBackButton->interactable());
    window->QuitNavigation();
    Frames(10);
    EXPECT_EQ(CurrentId(), Modes::PersonViewMode::kPersonViewModeId);
}

// Calls the panel's StartNavigation while the overview is current. A ModePath of length one shows
// that nothing was stacked on it, not merely that the current mode looks the same.
TEST_F(NavigationModeTest, ADestinationPickedOutsideThePersonViewIsIgnored) {
    auto* panel = Functions::Inspection::OpenInspectionPanel(*canvas, *board);
    panel->StartNavigation(board);
    Frames(10);
    EXPECT_EQ(CurrentId(), "overview-mode");
    EXPECT_EQ(Local()->ModePath.size(), 1u);
}

TEST_F(NavigationModeTest, EnteredWithoutADestinationItSearchesNothingAndSavesNone) {
    ASSERT_NE(EnterPersonView(), nullptr);
    PersonNavigationModeController* mode = EnterNavigation({});
    ASSERT_NE(mode, nullptr);
    Frames(5);
    EXPECT_TRUE(mode->pathResult.nodes.empty());
    EXPECT_TRUE(mode->directToDestinationLine->positions.empty());
    EXPECT_EQ(Window(), nullptr);
    Json state = Json::parse(*mode->SerializeModeState());
    // ordered_json keeps the keys in the order they were written, so this compares order as well
    // as names; the default json type would sort them.
    std::vector<std::string> keys;
    for (auto it = state.begin(); it != state.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"path", "focalPoint", "destinationFocalPointBelonging", "startPosition"}));
    // -1 is the saved form of a reference that is not set.
    EXPECT_EQ(state["focalPoint"], -1);
    EXPECT_EQ(state["destinationFocalPointBelonging"], -1);
    // Both text functions are static and take the mode, so they can be checked although no window
    // exists.
    EXPECT_EQ(NavigationFunctionWindow::DistanceText(mode), "0m");
    EXPECT_EQ(NavigationFunctionWindow::DestinationText(mode), "");
}

TEST_F(NavigationModeTest, ARestoredStateShowsTheSavedRouteWithoutSearchingOrOpeningTheWindow) {
    ASSERT_NE(EnterPersonView(), nullptr);
    PersonNavigationModeController* guided = EnterNavigation(NavigationDestination{board, building});
    ASSERT_NE(guided, nullptr);
    // A saved route that no search would find: restoring must keep it as it is.
    guided->pathResult.nodes = {Functions::Navigation::RoadSystem::PathNode::FromPosition({0, 0, -120}),
                                Functions::Navigation::RoadSystem::PathNode::FromPosition({0, 0, 8.9f})};
    guided->startPosition = {0, 0, -120};
    // The state is copied into a string before GoBack, so it does not depend on the first
    // controller afterwards.
    const std::string saved = *guided->SerializeModeState();
    guided->GoBack();
    Frames(10);
    // Clears away the window opened by the first navigation; otherwise Window() further down could
    // find that one.
    UI::FunctionBar::instance->CheckDestroyingWindow();

    PersonNavigationModeController* restored = EnterNavigation({});
    ASSERT_NE(restored, nullptr);
    restored->DeserializeModeState(saved);
    Frames(10);
    // The path is stored as a string of JSON inside the state's JSON, so it is taken out as a
    // string and compared with ToJson() as text.
    EXPECT_EQ(restored->pathResult.ToJson(), Json::parse(saved)["path"].get<std::string>());
    EXPECT_EQ(restored->navigationPathLine->positions.size(), 2u);
    // The saved references must lead back to the same live objects, not to equal copies.
    EXPECT_EQ(restored->destinationFocalPoint.get(), board);
    EXPECT_EQ(restored->DestinationFocalPointBelonging.get(), building);
    EXPECT_EQ(restored->startPosition, (Vector3{0, 0, -120}));
    EXPECT_EQ(Window(), nullptr);
    // From z -120 to 8.9 is 128.9 m, cut to 128; rounding would give 129.
    EXPECT_EQ(NavigationFunctionWindow::DistanceText(restored), "128m");
    EXPECT_EQ(NavigationFunctionWindow::DestinationText(restored), "Library·site-fp-notice-board");
    // Without a building both its name and the separating dot go.
    restored->DestinationFocalPointBelonging = nullptr;
    EXPECT_EQ(NavigationFunctionWindow::DestinationText(restored), "site-fp-notice-board");
}

TEST_F(NavigationModeTest, AnUnreadableStateIsLoggedAndKeepsWhatWasReadBeforeIt) {
    ASSERT_NE(EnterPersonView(), nullptr);
    PersonNavigationModeController* mode = EnterNavigation({});
    ASSERT_NE(mode, nullptr);
    const std::string path = Functions::Navigation::RoadSystem::NavigationPath{
        {Functions::Navigation::RoadSystem::PathNode::FromPosition({1, 0, 1}),
         Functions::Navigation::RoadSystem::PathNode::FromPosition({1, 0, 5})},
        true}.ToJson();
    // pathRead tells whether reading gets as far as the path before it fails. The path is read
    // before the focal point, so only the text that cannot be parsed at all leaves it empty.
    struct Case {
        const char* name;
        std::string text;
        bool pathRead;
    };
    const Case cases[] = {
        {"not json", "{", false},
        {"no focal point", Json{{"path", path}}.dump(), true},
        {"unknown focal point", Json{{"path", path}, {"focalPoint", 987654321}}.dump(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied each round, so that two nodes can only come from this case's text. The log
        // capture is likewise new each round and counts from zero.
        mode->pathResult = {};
        engine::ScopedLogCapture log;
        mode->DeserializeModeState(c.text);
        EXPECT_EQ(log.Count("[PersonNavigationModeController.DeserializeModeState]"), 1);
        EXPECT_EQ(mode->pathResult.nodes.size(), c.pathRead ? 2u : 0u);
        EXPECT_EQ(CurrentId(), Modes::NavigationMode::kPersonNavigationModeId);
    }
}

TEST_F(NavigationModeTest, TheBackButtonWorksOnlyWhileTheModeIsCurrent) {
    ASSERT_NE(EnterPersonView(), nullptr);
    PersonNavigationModeController* mode = EnterNavigation(NavigationDestination{board, {}});
    ASSERT_NE(mode, nullptr);
    NavigationFunctionWindow* window = Window();
    ASSERT_NE(window, nullptr);
    // Orienteering goes on top of navigation, whose window stays loaded, so the same pointer is
    // used throughout.
    Local()->GotoMode("orienteering-mode");
    Frames(10);
    ASSERT_EQ(CurrentId(), "orienteering-mode");
    EXPECT_FALSE(window->goBackButton->interactable());
    // Calls the method directly, past the disabled button, to show that it also leaves the mode
    // alone while another one is current.
    window->QuitNavigation();
    Frames(10);
    EXPECT_EQ(CurrentId(), "orienteering-mode");
    Local()->GoBack();
    Frames(10);
    EXPECT_TRUE(window->goBackButton->interactable());
}

// Where a route to a point in the air ends: on the ground found up to 5 m
// below it, else at the point itself.
TEST_F(NavigationModeTest, ARouteEndsOnTheGroundBelowAPointOrAtAPointTooHighAboveIt) {
    ASSERT_NE(EnterPersonView(), nullptr);
    PersonNavigationModeController* mode = EnterNavigation({});
    ASSERT_NE(mode, nullptr);
    struct Case {
        const char* name;
        Vector3 point;
        Vector3 goal;
    };
    // The avenue's surface is at 0.06 m. From 4.9 m it lies 4.84 m below and is found; from 9.6 m
    // it is out of reach, so the point itself is the goal.
    const Case cases[] = {
        {"1.5 m above the avenue", {0, 1.5f, -110}, {0, 0.06f, -110}},
        {"4.9 m above the avenue", {0, 4.9f, -110}, {0, 0.06f, -110}},
        {"9.6 m above the avenue", {0, 9.6f, -110}, {0, 9.6f, -110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* o = rt.CreateObject("Point");
        o->transform().SetPosition(c.point);
        mode->destination = o;
        // The 2 cm tolerance is tight enough to tell the road's surface at 0.06 m from the ground
        // at 0.
        EXPECT_LT(Vector3::Distance(mode->RouteGoal(), c.goal), 0.02f);
    }
}

// The overview's sign-group switches show and hide the site's places of
// that group with their labels, whatever mode is current.
TEST_F(NavigationModeTest, TheOverviewsSignGroupsShowAndHideTheirPlacesLabels) {
    auto* overview = Local()->CurrentMode();
    ASSERT_NE(overview, nullptr);
    // The sign manager sits on the overview mode's object, so it is fetched while the overview is
    // current and kept for use from the person view.
    auto* signs = overview->GetComponent<Modes::OverviewMode::SignManager>();
    ASSERT_NE(signs, nullptr);
    FocalPoint* plaza = Scenes::FindSiteFocalPoint(rt, "plaza");  // a landmark, group 0
    FocalPoint* museum = Scenes::FindSiteFocalPoint(rt, "museum-entrance");  // a building's, group 1
    ASSERT_TRUE(plaza && museum && board);
    Frames(1);
    signs->SetFocalPointActiveState(0, false);
    // The place is checked through its whole hierarchy, its label by the label's own switch.
    EXPECT_FALSE(plaza->object().activeInHierarchy());
    EXPECT_FALSE(plaza->_descriptionTemplateInstance->activeSelf());
    EXPECT_TRUE(museum->_descriptionTemplateInstance->activeSelf());
    EXPECT_TRUE(board->_descriptionTemplateInstance->activeSelf()) << "the board is in no group";
    ASSERT_NE(EnterPersonView(), nullptr);
    EXPECT_FALSE(plaza->_descriptionTemplateInstance->activeSelf()) << "hidden in the person view too";
    // Switching the group back on from the person view shows that the manager works while its own
    // mode is not current.
    signs->SetFocalPointActiveState(0, true);
    EXPECT_TRUE(plaza->_descriptionTemplateInstance->activeSelf());
}

}  // namespace
