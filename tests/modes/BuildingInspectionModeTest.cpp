// SPDX-License-Identifier: MIT
// The building inspection as the main scene builds it (the real templates
// and the shipped site's buildings) on a host over the in-memory network:
// entering above the overview with a building, the floor buttons, the
// settings window, leaving, the saved state played back, and every way of
// arriving without a building.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/ui/Button.h"
#include "scenes/Buildings.h"
#include "scenes/Places.h"
#include "scenes/PlayerModes.h"
#include "src/app/CameraActivationManager.h"
#include "src/modes/BuildingInspectionMode/BuildingInspectionModeCameraController.h"
#include "src/modes/BuildingInspectionMode/BuildingInspectionModeController.h"
#include "src/modes/BuildingInspectionMode/BuildingInspectionSettingsFunctionWindow.h"
#include "src/modes/BuildingInspectionMode/BuildingInspectionUIController.h"
#include "src/modes/BuildingInspectionMode/FloorSelection.h"
#include "src/modes/InstanceDictionary.h"
#include "src/multiplayer/VelmaraNetworkAuthenticator.h"
#include "src/multiplayer/VelmaraNetworkManager.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/function_bar/FunctionBar.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/world/focal/Description.h"
#include "src/world/focal/FocalPoint.h"
#include "src/world/minimap/MapManager.h"
#include "src/world/site/CreateSite.h"
#include "src/world/site/CreateSitePhysics.h"

namespace {

using namespace Velmara3D;
using engine::Object;
using Functions::Building::BuildingController;
using Modes::ModesManager;
using Modes::BuildingInspectionMode::BuildingInspectionModeController;
using Modes::BuildingInspectionMode::BuildingInspectionSettingsFunctionWindow;
using Modes::BuildingInspectionMode::FloorSelectionButton;
using BuildingMode = BuildingController::BuildingMode;

// Runs one in-process host with the site, buildings and mode templates from the scene builders,
// and steers the local player's mode stack into and out of a building inspection. The fixture's
// constructor builds the scene and starts the host; a test then calls Inspect, which asks for the
// mode, steps frames and returns it if it became current. Results are read from the mode, from its
// building and from the function bar. The building objects outlive the mode, so a test can compare
// them during and after an inspection. After changing a field or pressing a button, a test steps a
// few frames before it checks the effect.
constexpr double kFrame = 1.0 / 60;

class BuildingInspectionTest : public ::testing::Test {
  protected:
    // The order matters: the site comes first because physics, places and buildings are built on
    // it, and the hub comes before the bar and the places because both take its canvas. GoogleTest
    // constructs a new fixture for each test, so no test sees the modes or buildings that another
    // one changed.
    BuildingInspectionTest() {
        Object* site = World::CreateSite(nullptr, std::string(VELMARA_SOURCE_DIR) + "/assets/site/site.json");
        World::CreateSitePhysics(rt, *rt.activeScene(), site, false);
        hub = UI::CreateInterfaceHub(rt);
        bar = UI::CreateFunctionBar(*hub->uiCanvas->gameObject());
        rt.CreateObject("Cameras")->AddComponent<CameraManagements::CameraActivationManager>();
        rt.CreateObject("Map")->AddComponent<World::MapManager>();
        Scenes::BuildPlaces(rt, site, *hub->uiCanvas->gameObject(), false);
        buildings = Scenes::BuildBuildings(rt, site);
        Scenes::RegisterPlayerModeTemplates(rt);
        // The name "player" has to be the same here, in playerTemplate and in RegisterSpawnable
        // below, since the manager refers to the template by that string.
        rt.RegisterTemplate("player", [](Object& o) {
            o.AddComponent<engine::net::NetworkIdentity>();
            Scenes::AddPlayerModes(*o.AddComponent<ModesManager>());
        });
        Object* n = rt.CreateObject("Network");
        auto* auth = n->AddComponent<Multiplayer::VelmaraNetworkAuthenticator>();
        manager = n->AddComponent<Multiplayer::VelmaraNetworkManager>();
        // The init capture gives the lambda its own share of the network, so it needs neither the
        // fixture nor its net member when it is called later.
        manager->transportFactory = [net = net] { return std::make_unique<engine::net::InMemoryTransport>(net); };
        manager->networkAddress = "host";
        manager->playerTemplate = "player";
        manager->RegisterSpawnable("player");
        Scenes::RegisterPlayerModeSpawnables(*manager);
        manager->assignPlayerAccount = [](Object& player, const auto& a) {
            player.GetComponent<ModesManager>()->SetNetworkuserAccount(a);
        };
        // A fixed account is supplied by code, so the host starts without anyone signing in.
        auth->localAccount = [] { return AccountManagement::UserAccount{"alice", "1001", ""}; };
        // ASSERT macros return from the function and cannot be used in a constructor. A failed
        // start is therefore only recorded, and the test body still runs.
        EXPECT_TRUE(manager->StartHost().ok());
        // These frames let the host spawn its player and enter the first mode, so a test body can
        // use Local() straight away.
        rt.StepFrames(10, kFrame);
    }
    // Both values are static and would carry over into the next test in the same process. This
    // body runs before the members are destroyed, so the runtime is still alive here.
    ~BuildingInspectionTest() override {
        Multiplayer::VelmaraNetworkAuthenticator::UserAccounts.clear();
        ModesManager::pendingPlayerState.reset();
    }

    // Returns nullptr while no local player is spawned. Inspect and the tests dereference the
    // result directly, so they need a running host.
    ModesManager* Local() {
        for (auto* m : rt.FindObjectsOfType<ModesManager>(true))
            if (m->isLocalPlayer()) return m;
        return nullptr;
    }
    // An empty result covers both cases, no local player and a player without a current mode.
    std::string CurrentId() {
        Modes::Mode* mode = Local() ? Local()->CurrentMode() : nullptr;
        return mode ? mode->modeId : "";
    }
    BuildingController* Building(const char* id) { return buildings->GetBuildingControllerById(id); }
    // The mode change travels through the server, so frames are stepped before the current mode is
    // read. The cast gives nullptr when another mode is current, which is why callers assert the
    // result before using it.
    BuildingInspectionModeController* Inspect(Modes::ModeParameter parameter) {
        Local()->GotoMode(Modes::BuildingInspectionMode::kBuildingInspectionModeId, std::move(parameter));
        rt.StepFrames(10, kFrame);
        return dynamic_cast<BuildingInspectionModeController*>(Local()->CurrentMode());
    }
    BuildingInspectionModeController* Inspect(BuildingController* b) {
        return Inspect(Modes::ModeParameter(engine::Ref<BuildingController>(b)));
    }
    // The floor buttons in their order on screen, as (floor index, selected).
    static std::vector<std::pair<int, bool>> Buttons(BuildingInspectionModeController& mode) {
        // Objects already marked for destruction can still be among the children, so they are left
        // out; otherwise a row that was just rebuilt could show old and new buttons together.
        std::vector<std::pair<int, bool>> out;
        auto* floors = mode.uiController->floorSelector.get();
        for (Object* o : floors->instanceParent->children())
            if (auto* b = o->GetComponent<FloorSelectionButton>(); b && !o->destroying())
                out.emplace_back(b->floorIndex, b->IsSelected());
        return out;
    }
    // Relies on the settings window being the first function in the mode's group. A loaded entry
    // may have no window object, hence the null test, and nullptr comes back when no loaded window
    // carries the settings component.
    BuildingInspectionSettingsFunctionWindow* OpenSettings(BuildingInspectionModeController& mode) {
        auto group = mode.modeFunctionGroup;
        bar->OpenWindow(group, group->functions[0]);
        rt.StepFrames(30, kFrame);
        for (auto& w : bar->loadedWindows)
            if (auto* window = w.window ? w.window->object().GetComponent<BuildingInspectionSettingsFunctionWindow>()
                                        : nullptr)
                return window;
        return nullptr;
    }

    // The raw pointers below refer to objects that live in this runtime. Being declared first, it
    // is destroyed last among the members.
    engine::Runtime rt;
    std::shared_ptr<engine::net::InMemoryNetwork> net = engine::net::InMemoryNetwork::Create();
    UI::UIInterfaceManager* hub = nullptr;
    UI::FunctionBar* bar = nullptr;
    Multiplayer::VelmaraNetworkManager* manager = nullptr;
    Functions::Building::BuildingsManager* buildings = nullptr;
};

TEST_F(BuildingInspectionTest, EnteringPutsTheBuildingUnderTheOrbitCameraWithItsTitleLabelsAndLimits) {
    // Makes sure the inspection found below is the result of Inspect and was not already current.
    ASSERT_EQ(CurrentId(), "overview-mode");
    BuildingController* library = Building("library");
    BuildingInspectionModeController* mode = Inspect(library);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->targetBuilding.get(), library);
    EXPECT_TRUE(library->inInspectionMode);
    EXPECT_EQ(mode->uiController->title->text.id, library->buildingName);
    EXPECT_EQ(CameraManagements::CameraActivationManager::Instance->CurrentCamera(), mode->inspectionCamera.get());

    auto* camera = mode->cameraController.get();
    const engine::Vector3 at = library->transform().position();
    // Only x and z are compared with the building's position; the height of the focus point is not
    // part of this check.
    EXPECT_FLOAT_EQ(camera->viewFocusPoint.x, at.x);
    EXPECT_FLOAT_EQ(camera->viewFocusPoint.z, at.z);
    EXPECT_FLOAT_EQ(camera->minViewDistance, library->viewDistanceMin);
    EXPECT_FLOAT_EQ(camera->maxViewDistance, library->viewDistanceMax);
    // The literal limits belong to the library in the shipped site data, so moving or reshaping it
    // there means updating them here.
    EXPECT_FLOAT_EQ(camera->minViewFocusPoint.x, -88);  // the footprint's bounds
    EXPECT_FLOAT_EQ(camera->maxViewFocusPoint.z, -56);
    EXPECT_FLOAT_EQ(camera->minViewFocusPoint.y, 0);

    // Every inspection point, the hidden interior ones included, has a label in the mode's layer.
    const auto points = library->inspectableFocalPoints->GetComponentsInChildren<Functions::Inspection::FocalPoint>(true);
    // With an empty list the loop below would pass without checking anything, so the count is
    // asserted first.
    ASSERT_EQ(points.size(), 3u);  // entrance, hall, reading room
    for (auto* p : points) {
        ASSERT_TRUE(p->description) << p->object().name();
        EXPECT_TRUE(p->description->object().IsChildOf(&mode->descriptionManager->object()));
    }
    // Together with the loop this shows one label per point and no extra ones.
    EXPECT_EQ(mode->descriptionManager->currentActiveDescriptions.size(), 3u);
}

TEST_F(BuildingInspectionTest, FloorButtonsRunFromTheHighestFloorDownAndMarkTheFloorShown) {
    BuildingController* library = Building("library");
    BuildingInspectionModeController* mode = Inspect(library);
    ASSERT_NE(mode, nullptr);
    auto* selector = mode->uiController->floorSelector.get();
    EXPECT_FALSE(selector->object().activeSelf()) << "no floor buttons in the outside view";
    // Switches through the UI controller, so the selector's visibility and the building's view are
    // tested as one path.
    mode->uiController->SwitchToMode(BuildingMode::InspectionInsideView);
    rt.StepFrames(2, kFrame);
    EXPECT_TRUE(selector->object().activeSelf());
    using Row = std::vector<std::pair<int, bool>>;
    // The library has floors 0 to 3. After the switch inside, floor 0 is the one marked, at the
    // bottom of the row.
    EXPECT_EQ(Buttons(*mode), (Row{{3, false}, {2, false}, {1, false}, {0, true}}));

    // The row runs 3, 2, 1, 0, so child 2 is the button of floor index 1, the second floor counted
    // from the ground.
    Object* second = selector->instanceParent->children()[2];
    // Pressing the button instead of writing currentFloorIndex covers the handler that connects
    // the two.
    second->GetComponent<engine::ui::Button>()->Press();
    rt.StepFrames(2, kFrame);
    EXPECT_EQ(library->currentFloorIndex, 1);
    EXPECT_EQ(Buttons(*mode), (Row{{3, false}, {2, false}, {1, true}, {0, false}}));
    EXPECT_TRUE(library->floors[1].floorObjectsForInspection[0]->activeSelf());
    EXPECT_FALSE(library->floors[0].floorObjectsForInspection[0]->activeSelf());

    // Writing the field directly also shows that the buttons follow the building's index and not
    // just their own presses.
    library->currentFloorIndex = 7;  // names no floor: none marked, none shown
    rt.StepFrames(2, kFrame);
    EXPECT_EQ(Buttons(*mode), (Row{{3, false}, {2, false}, {1, false}, {0, false}}));
    for (auto& f : library->floors) EXPECT_FALSE(f.floorObjectsForInspection[0]->activeSelf());
}

TEST_F(BuildingInspectionTest, TheSettingsWindowSwitchesLabelsAndViewAndLeavingReturnsTheBuildingOutside) {
    BuildingController* library = Building("library");
    // The layer hangs on the hub's canvas and not on the mode, so this pointer can still be used
    // after the inspection is left.
    Object* placeLabels = hub->uiCanvas->gameObject()->Find(Scenes::kFocalPointLabelLayer);
    ASSERT_NE(placeLabels, nullptr);
    BuildingInspectionModeController* mode = Inspect(library);
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(placeLabels->activeSelf()) << "only the building's own labels show";
    BuildingInspectionSettingsFunctionWindow* window = OpenSettings(*mode);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->showLabel->isOn);
    EXPECT_FALSE(window->showInterior->isOn);
    EXPECT_TRUE(window->showInterior->object().activeInHierarchy());
    EXPECT_FALSE(window->interiorNotSupportedTip->activeSelf());

    // Taken before the labels are hidden, to tell whether showing them again reuses the old ones
    // or adds a second set.
    const size_t labels = mode->descriptionManager->currentActiveDescriptions.size();
    // Setting isOn stands in for a click on the toggle; the window has to carry the new value to
    // the mode within the next frames.
    window->showLabel->isOn = false;
    rt.StepFrames(2, kFrame);
    // The label layer as a whole is switched off. Its descriptions stay in place, which is why the
    // count is unchanged once it is on again.
    EXPECT_FALSE(mode->descriptionManager->object().activeSelf());
    window->showLabel->isOn = true;
    rt.StepFrames(2, kFrame);
    EXPECT_TRUE(mode->descriptionManager->object().activeSelf());
    EXPECT_EQ(mode->descriptionManager->currentActiveDescriptions.size(), labels) << "no new labels";

    window->showInterior->isOn = true;
    rt.StepFrames(2, kFrame);
    EXPECT_EQ(library->buildingMode, BuildingMode::InspectionInsideView);
    EXPECT_FALSE(library->detailedExteriorObject[0]->activeSelf());

    // The mode is left while the interior is showing, so that leaving has a changed view, a hidden
    // exterior and hidden floors to put back.
    Local()->GoBack();
    rt.StepFrames(10, kFrame);
    EXPECT_EQ(CurrentId(), "overview-mode");
    EXPECT_TRUE(placeLabels->activeSelf());
    EXPECT_FALSE(library->inInspectionMode);
    EXPECT_EQ(library->buildingMode, BuildingMode::OutsideView);
    EXPECT_TRUE(library->detailedExteriorObject[0]->activeSelf());
    // Inside, just one floor was active; leaving has to switch all of them on again, whichever was
    // chosen last.
    for (auto& f : library->floors) EXPECT_TRUE(f.floorObjectsForInspection[0]->activeSelf());

    // Inspected again it opens outside.
    mode = Inspect(library);
    // The variable is reused on purpose: the earlier mode was left by GoBack, and neither it nor
    // its window may be used from there on.
    ASSERT_NE(mode, nullptr);
    // The interior view chosen in the first visit is not remembered by the building.
    EXPECT_EQ(library->buildingMode, BuildingMode::OutsideView);
}

TEST_F(BuildingInspectionTest, ABuildingWithoutInteriorHidesTheViewSwitchAndShowsTheTip) {
    BuildingController* hall = Building("teaching-b");
    // Guards the test's own premise. If the site data gives this building an interior, the test
    // stops here instead of failing on the checks below.
    ASSERT_FALSE(hall->supportInteriorView);
    BuildingInspectionModeController* mode = Inspect(hall);
    ASSERT_NE(mode, nullptr);
    BuildingInspectionSettingsFunctionWindow* window = OpenSettings(*mode);
    ASSERT_NE(window, nullptr);
    // activeInHierarchy also counts a switched-off parent, so the check holds whether the toggle
    // itself or a group around it is hidden.
    EXPECT_FALSE(window->showInterior->object().activeInHierarchy());
    EXPECT_TRUE(window->interiorNotSupportedTip->activeInHierarchy());
    EXPECT_EQ(hall->buildingMode, BuildingMode::OutsideView);
    // No single floor is picked out for such a building, so every floor has to stay visible.
    for (auto& f : hall->floors) EXPECT_TRUE(f.floorObjectsForInspection[0]->activeSelf());
}

TEST_F(BuildingInspectionTest, ThePlayerStateCarriesTheInspectedBuildingAcrossALeaveAndAPlayback) {
    BuildingController* museum = Building("museum");
    BuildingInspectionModeController* mode = Inspect(museum);
    ASSERT_NE(mode, nullptr);
    // Comparing parsed JSON keeps the check free of spacing. The whole object is compared, so an
    // additional key would fail it too.
    const auto state = nlohmann::json::parse(*mode->SerializeModeState());
    EXPECT_EQ(state, (nlohmann::json{{"target", museum->GetInstanceID()}}));

    // The id is kept as a number because the mode is gone after GoBack. Comparing pointers would
    // prove little, since a new object can be given the old address.
    const int64_t before = mode->GetInstanceID();
    // The state describes the current path, so it has to be taken before GoBack removes the
    // inspection.
    const std::string saved = Local()->SerializePlayerState();
    Local()->GoBack();
    rt.StepFrames(10, kFrame);
    // Without this the later check that the museum is inspected could pass on a flag left over
    // from the first visit.
    ASSERT_FALSE(museum->inInspectionMode);
    EXPECT_EQ(Local()->DeserializePlayerState(saved), 2u);  // the overview and the inspection
    rt.StepFrames(20, kFrame);
    auto* restored = dynamic_cast<BuildingInspectionModeController*>(Local()->CurrentMode());
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(restored->GetInstanceID(), before) << "a new mode object";
    // The saved id still leads to the same object because the building stayed alive while the mode
    // was replaced.
    EXPECT_EQ(restored->targetBuilding.get(), museum);
    EXPECT_TRUE(museum->inInspectionMode);
    EXPECT_EQ(restored->uiController->title->text.id, museum->buildingName);
    EXPECT_EQ(restored->uiController->floorSelector->instanceParent->childCount(), museum->floors.size())
        << "the floor buttons come with the building, after the title bar's start";
}

TEST_F(BuildingInspectionTest, WithoutABuildingTheModeRunsEmptyAndBadStatesAreLoggedAndChangeNothing) {
    BuildingInspectionModeController* mode = Inspect(Modes::ModeParameter{});  // e.g. an unknown building id
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->targetBuilding.get(), nullptr);
    // The title's id is optional; an unset one and an empty one both count as no title.
    EXPECT_EQ(mode->uiController->title->text.id.value_or(""), "");
    EXPECT_EQ(mode->uiController->floorSelector->instanceParent->childCount(), 0u);
    // A mode without a building saves -1. That value is also among the refused states below, so
    // playing it back logs an error and leaves the mode empty.
    EXPECT_EQ(nlohmann::json::parse(*mode->SerializeModeState()), (nlohmann::json{{"target", -1}}));

    BuildingController* gym = Building("gym");
    // Makes the gym's id resolvable for the valid state at the end of the test.
    Modes::InstanceDictionary::Set(gym);
    // The cases fail for different reasons: no text, text that is not JSON, no target key, a
    // target that is not a number, the "no building" value, an id without an entry, and an entry
    // of the wrong type.
    const std::vector<std::optional<std::string>> bad = {
        std::nullopt, "not json", "{}", R"({"target": "gym"})", R"({"target": -1})", R"({"target": 987654321})",
        // An id whose entry is some other object.
        nlohmann::json{{"target", mode->GetInstanceID()}}.dump()};
    // Without this entry the last state would fail as an unknown id, and the wrong-type case would
    // go untested.
    Modes::InstanceDictionary::Set(mode);
    for (const auto& text : bad) {
        SCOPED_TRACE(text.value_or("(none)"));
        // A new capture in each pass keeps the count of errors to one state.
        engine::ScopedLogCapture log;
        mode->DeserializeModeState(text);
        std::vector<std::string> errors;
        for (const auto& e : log.Entries())
            if (e.type == engine::LogType::Error) errors.push_back(e.message);
        // Exactly one error is wanted per bad state, neither silence nor a chain of them. The
        // assert also protects errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // message begins with the prefix.
        EXPECT_EQ(errors[0].rfind(Modes::BuildingInspectionMode::kDeserializeFailedLog, 0), 0u) << errors[0];
        EXPECT_EQ(mode->targetBuilding.get(), nullptr);
    }

    // A state that names a building, after all, inspects it.
    mode->DeserializeModeState(nlohmann::json{{"target", gym->GetInstanceID()}}.dump());
    // The same mode object is used after seven refusals, which shows that they did not leave it
    // unable to take a building.
    rt.StepFrames(2, kFrame);
    EXPECT_EQ(mode->targetBuilding.get(), gym);
    EXPECT_TRUE(gym->inInspectionMode);
    EXPECT_EQ(mode->uiController->floorSelector->instanceParent->childCount(), gym->floors.size());

    Local()->GoBack();
    rt.StepFrames(10, kFrame);
    // A building that arrived through a state has to be released on leaving just like one that
    // came as a parameter.
    EXPECT_FALSE(gym->inInspectionMode);
    EXPECT_EQ(CurrentId(), "overview-mode");
}

}  // namespace
