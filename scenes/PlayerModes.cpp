// SPDX-License-Identifier: MIT
#include "scenes/PlayerModes.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/LoadAudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/replication/NetworkIdentity.h"
#include "scenes/MiniMap.h"
#include "scenes/Buildings.h"
#include "scenes/PersonViewTemplate.h"
#include "scenes/Places.h"
#include "scenes/Social.h"
#include "scenes/Stickers.h"
#include "src/app/IngameCamera.h"
#include "src/modes/ModeEntryFunctionWindow.h"
#include "src/modes/NavigationMode/PersonNavigationModeController.h"
#include "src/modes/OrienteeringMode/OrienteeringModeController.h"
#include "src/modes/OverviewMode/FocalPointsSettingsFunctionWindow.h"
#include "src/modes/OverviewMode/OverviewModeCameraController.h"
#include "src/modes/OverviewMode/OverviewModeController.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"
#include "src/modes/PersonViewMode/SimpleInteractionPanel.h"
#include "src/world/environment/TimeSettingsFunctionWindow.h"
#include "src/world/environment/WeatherSettingsFunctionWindow.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Object;
using engine::Vector3;
using Modes::OrienteeringMode::OrienteeringModeController;
using Modes::OverviewMode::OverviewModeCameraController;
using Modes::OverviewMode::OverviewModeController;
using Modes::OverviewMode::SignManager;

// These window names are used twice each, once when RegisterPlayerModeTemplates registers the
// window and once by the unit that opens it, so both must use the constant.
constexpr const char* kOverviewModesWindow = "ModeEntryWindow.Overview";
constexpr const char* kOrienteeringModesWindow = "ModeEntryWindow.Orienteering";

// A checkpoint's marker inside the site's trigger.
constexpr Vector3 kCheckpointPostSize{0.25f, 1.6f, 0.25f};
// Signs are seen from the overview's height: a tall pole with a flag.
constexpr Vector3 kSignPoleSize{0.8f, 14, 0.8f};
// The flag's offsets in BuildSignGroups are worked out from this and the pole's size, so changing
// either keeps the flag attached to the top of the pole.
constexpr Vector3 kSignFlagSize{7, 3.5f, 0.6f};
// Picked by group index modulo the number of colours: groups 0 and 3 share the first one, so a
// fourth group needs no new entry.
constexpr engine::Color kSignColours[] = {{0.95f, 0.55f, 0.15f, 1}, {0.25f, 0.6f, 0.95f, 1}, {0.7f, 0.35f, 0.9f, 1}};

// Returns a pointer into the SiteRoot's own data, not a copy, so it is good only while that
// component lives. Null without a SiteRoot, which callers must check.
const World::SiteData* Site(engine::Runtime& rt) {
    auto* root = rt.FindObjectOfType<World::SiteRoot>(true);
    return root ? &root->data : nullptr;
}

// The site's props (fountains, switches, checkpoint triggers), or null.
Object* SiteProps(engine::Runtime& rt) {
    auto* root = rt.FindObjectOfType<World::SiteRoot>(true);
    return root ? root->object().Find("Props") : nullptr;
}

// The size is applied as the object's scale. Callers place a block that stands on the ground at
// half its height, since `position` is that of its centre and is local to `parent`.
Object* Block(Object& parent, const char* name, Vector3 position, Vector3 size, engine::Color colour, bool glow) {
    Object* o = Object::Create(name, &parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<engine::render::MeshRenderer>();
    r->SetColor(colour);
    // The glow is half the block's own colour: {0.95, 0.4, 0.1} gives {0.475, 0.2, 0.05}.
    if (glow) r->SetEmissiveColor({colour.r * 0.5f, colour.g * 0.5f, colour.b * 0.5f, 1});
    return o;
}

// The window is named by its template, which has to be registered for the button to open anything.
// `target` is the mode's root in the calls below.
std::shared_ptr<UI::FunctionUnit> Unit(const char* icon, const char* name, const char* window, Object& target) {
    auto unit = std::make_shared<UI::FunctionUnit>();
    unit->icon = icon;
    unit->functionName = name;
    unit->functionWindow = window;
    unit->controlTarget = &target;
    return unit;
}

// One object per sign group of the site, each with a sign at every focal
// point of that group.
void BuildSignGroups(Object& parent, SignManager& signs, const World::SiteData* site) {
    // Created before the site is tested, so the object exists, empty, even in a scene without a
    // site.
    Object* all = Object::Create("Signs", &parent);
    if (!site) return;
    for (size_t g = 0; g < site->signGroups.size(); ++g) {
        Object* group = Object::Create(site->signGroups[g], all);
        // Added for each group, including one without points, so that the position in this list
        // equals the index in the site's signGroups. SetSiteFocalPointGroupActive takes that same
        // index.
        signs.focalPointGroups.emplace_back(group);
        const engine::Color colour = kSignColours[g % std::size(kSignColours)];
        for (const auto& point : site->focalPoints) {
            // A point with signGroup -1 matches no group and gets no sign. The cast keeps this a
            // comparison of signed numbers.
            if (point.signGroup != static_cast<int>(g)) continue;
            Object* sign = Object::Create("Sign " + point.id, group);
            // The point's height is dropped, so the sign's foot is at y = 0 even for a focal point
            // high up on a building.
            sign->transform().SetPosition({point.position.x, 0, point.position.z});
            // The centre is at 14 / 2 = 7, so the pole reaches from 0 to 14.
            Block(*sign, "Pole", {0, kSignPoleSize.y / 2, 0}, kSignPoleSize, {0.9f, 0.9f, 0.92f, 1}, false);
            // The flag starts at the pole's axis and ends level with its top. Its centre is at x =
            // 3.5 and y = 14 - 1.75 = 12.25, so it covers x from 0 to 7 and y from 10.5 to 14.
            Block(*sign, "Flag", {kSignFlagSize.x / 2, kSignPoleSize.y - kSignFlagSize.y / 2, 0}, kSignFlagSize, colour,
                  true);
        }
    }
}

// Reads the site while it runs, so the site must be in the scene by then for signs and view limits
// to appear. Without one the camera and the function group are still built.
void BuildOverview(Object& root) {
    root.AddComponent<engine::net::NetworkIdentity>();
    auto* mode = root.AddComponent<OverviewModeController>();
    mode->modeId = Modes::OverviewMode::kOverviewModeId;
    mode->modeDisplayName = "fp-ov";
    auto* signs = root.AddComponent<SignManager>();
    mode->signManager = signs;
    engine::Runtime* rt = &root.runtime();
    // The callback outlives this function, so it captures the runtime's pointer by value and none
    // of the locals. The site is looked up again on each call, and its focal points follow the
    // state of their group's signs.
    signs->onFocalPointActiveStateChanged = [rt](int group, bool on) { SetSiteFocalPointGroupActive(*rt, group, on); };

    // What only the owner keeps: its camera rig and its signs (every other
    // peer has its own).
    Object* own = Object::Create("OwnerOnly", &root);
    own->SetActive(false);
    mode->nonPlayerObject = own;
    const World::SiteData* site = Site(root.runtime());
    // The signs go under the owner's object but are registered with the SignManager on the root,
    // which can therefore switch groups whose parent is inactive.
    BuildSignGroups(*own, *signs, site);
    Object* rig = Object::Create("OverviewCamera", own);
    rig->SetActive(false);  // until it is made the current camera
    auto* camera = rig->AddComponent<engine::render::Camera>();
    camera->farClipPlane = 2000;
    rig->AddComponent<CameraManagements::IngameCamera>();
    auto* orbit = rig->AddComponent<OverviewModeCameraController>();
    // The controller moves the object it sits on, which is also the one that carries the camera.
    orbit->cameraTransform = rig;
    if (site) {
        // The ground's bounds are two-dimensional, and their y is the world's z: a minimum of
        // (-150, -100) becomes {-150, 0, -100}. Without a site the controller keeps its own
        // default limits.
        orbit->minViewFocusPoint = {site->ground.min.x, 0, site->ground.min.y};
        orbit->maxViewFocusPoint = {site->ground.max.x, 0, site->ground.max.y};
    }
    // Comes after the transform and the limits are set, so that the camera's first placement
    // already works with them.
    orbit->SnapToTargets();
    mode->overviewCamera = camera;
    mode->cameras.emplace_back(camera);

    auto group = std::make_shared<UI::FunctionGroup>();
    group->relatedMode = engine::Ref<engine::Component>(mode);
    group->groupName = "fp-ov";
    group->groupId = "overview";
    group->functions.push_back(Unit("icons/modes.png", "fw-modes", kOverviewModesWindow, root));
    group->functions.push_back(Unit("icons/focal-points.png", "fw-focal-points",
                                    Modes::OverviewMode::kFocalPointsSettingsWindowTemplate, root));
    // A null unit is left out, so time and weather have entries only where the environment
    // supplies them.
    if (auto unit = World::Environment::TimeWindowUnit(root.runtime())) group->functions.push_back(unit);
    if (auto unit = World::Environment::WeatherWindowUnit(root.runtime())) group->functions.push_back(unit);
    group->functions.push_back(ChatFunctionUnit(root));
    group->functions.push_back(MapFunctionUnit(root));
    mode->modeFunctionGroup = group;
}

// A checkpoint's marker, seen by its owner while orienteering: a post with a
// glowing band inside the site's checkpoint trigger.
void BuildCheckpointMarker(Object& parent, const World::SiteData::Checkpoint& c) {
    // Has the same name as the site's trigger for this checkpoint, but under a different parent,
    // so the lookup inside Props in BuildOrienteering cannot pick up the marker by mistake.
    Object* o = Object::Create("Checkpoint " + std::to_string(c.checkpointNumber), &parent);
    o->transform().SetPosition(c.position);
    Block(*o, "Post", {0, kCheckpointPostSize.y / 2, 0}, kCheckpointPostSize, {0.95f, 0.95f, 0.95f, 1}, false);
    // Centred at 1.6 - 0.25 = 1.35 and 0.3 high, the band covers 1.2 to 1.5, just below the post's
    // top. At 0.5 wide against 0.25, it stands out 0.125 on each side.
    Block(*o, "Band", {0, kCheckpointPostSize.y - 0.25f, 0}, {0.5f, 0.3f, 0.5f}, {0.95f, 0.4f, 0.1f, 1}, true);
}

// Adds no camera, body or input and borrows them from the mode beneath through the flags below.
// Its own parts are the check-in sound, the markers and the list that ties each checkpoint to its
// trigger.
void BuildOrienteering(Object& root) {
    root.AddComponent<engine::net::NetworkIdentity>();
    auto* mode = root.AddComponent<OrienteeringModeController>();
    mode->modeId = Modes::OrienteeringMode::kOrienteeringModeId;
    mode->modeDisplayName = "mode-orienteering";
    // Above the walking person: its view, its body, its input and its prompt stay.
    mode->isDependentToParent = true;
    mode->useParentCamera = true;
    mode->requireParentInput = true;
    mode->useParentRaycastPrompt = true;
    mode->showParentFunctionButton = true;
    auto* audio = root.AddComponent<engine::audio::AudioSource>();
    // A failed load is only logged. The audio source is handed to the mode either way, in that
    // case without a clip from here.
    if (auto loaded = engine::audio::LoadAudioClip(engine::Application::AssetPath("sounds/checkin_prompt.wav")))
        audio->clip = loaded.clip;
    else
        engine::Log::Warning("[PlayerModes] The check-in sound could not be read.");
    mode->promptAudio = audio;
    // The owner sees the checkpoints' markers; the site's triggers become
    // the owner's targets while the mode is entered.
    Object* markers = Object::Create("CheckpointMarkers", &root);
    // Here the marker root itself is the owner's object, so switching nonPlayerObject on is what
    // shows the markers.
    markers->SetActive(false);
    mode->nonPlayerObject = markers;
    engine::Object* props = SiteProps(root.runtime());
    if (const World::SiteData* site = Site(root.runtime()))
        for (const auto& c : site->checkpoints) {
            BuildCheckpointMarker(*markers, c);
            // The trigger is found by name, "Checkpoint 3" for number 3, so the objects under
            // Props must follow that pattern. If it or Props is missing, the entry is still added
            // with a null prop, which keeps one entry per checkpoint in the site's order.
            Object* prop = props ? props->Find("Checkpoint " + std::to_string(c.checkpointNumber)) : nullptr;
            mode->checkpointProps.push_back({prop, c.checkpointNumber, c.interactionText});
        }
    auto group = std::make_shared<UI::FunctionGroup>();
    group->relatedMode = engine::Ref<engine::Component>(mode);
    group->groupName = "mode-orienteering";
    group->groupId = "orienteering";
    group->functions.push_back(Unit("icons/orienteering.png", "mode-orienteering", kOrienteeringModesWindow, root));
    mode->modeFunctionGroup = group;
}

}  // namespace

// Stores builders and window entries under their names without reading the site, so this can run
// before the site exists.
void RegisterPlayerModeTemplates(engine::Runtime& rt) {
    Modes::OverviewMode::RegisterFocalPointsSettingsWindowTemplate(rt);
    Modes::PersonViewMode::RegisterSimpleInteractionPanelTemplate(rt);
    Modes::RegisterModeEntryWindowTemplate(rt, kOverviewModesWindow,
                                           {{Modes::PersonViewMode::kPersonViewModeId, "fp-pv"}});
    Modes::RegisterModeEntryWindowTemplate(rt, kOrienteeringModesWindow, {{"", "mode-go-back"}});
    rt.RegisterTemplate(kOverviewModeTemplate, BuildOverview);
    rt.RegisterTemplate(kOrienteeringModeTemplate, BuildOrienteering);
    RegisterPersonViewTemplate(rt, kPersonViewModeTemplate);
    RegisterBuildingInspectionTemplates(rt);
    RegisterNavigationModeTemplate(rt);
    RegisterStickerModeTemplates(rt);
}

void AddPlayerModes(Modes::ModesManager& modes) {
    // This assignment replaces the whole list, so the sticker and building inspection modes have
    // to be added after it.
    modes.modeTemplates = {{Modes::OverviewMode::kOverviewModeId, kOverviewModeTemplate},
                           {Modes::PersonViewMode::kPersonViewModeId, kPersonViewModeTemplate},
                           {Modes::OrienteeringMode::kOrienteeringModeId, kOrienteeringModeTemplate},
                           {Modes::NavigationMode::kPersonNavigationModeId, kPersonNavigationModeTemplate}};
    AddStickerModes(modes.modeTemplates);
    AddBuildingInspectionMode(modes);
    modes.initialMode = Modes::OverviewMode::kOverviewModeId;
}

void RegisterPlayerModeSpawnables(engine::net::NetworkManager& net) {
    // The templates named here build roots with a NetworkIdentity. A mode added to this file needs
    // an entry here, one in AddPlayerModes and a registered template, all under the same template
    // name.
    for (const char* t :
         {kOverviewModeTemplate, kPersonViewModeTemplate, kOrienteeringModeTemplate, kPersonNavigationModeTemplate})
        net.RegisterSpawnable(t);
    RegisterStickerModeSpawnables(net);
    RegisterBuildingInspectionSpawnable(net);
}

}  // namespace Velmara3D::Scenes
