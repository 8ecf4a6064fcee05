// SPDX-License-Identifier: MIT
#include "scenes/SiteProps.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/replication/NetworkIdentity.h"
#include "scenes/MainScene.h"
#include "src/modes/Props/DoorStateController.h"
#include "src/modes/Props/FountainStateController.h"
#include "src/modes/Props/FountainWater.h"
#include "src/modes/Props/ToggleInteraction.h"
#include "src/world/site/BuildSiteColliders.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Object;
using engine::Vector3;
using engine::render::PrimitiveType;
using World::SiteData;

constexpr engine::Color kDoorColour{0.55f, 0.36f, 0.2f, 1};
constexpr engine::Color kStoneColour{0.72f, 0.7f, 0.66f, 1};
constexpr engine::Color kPoolColour{0.2f, 0.42f, 0.62f, 1};
constexpr engine::Color kWaterColour{0.55f, 0.8f, 0.98f, 1};
constexpr engine::Color kSwitchColour{0.3f, 0.32f, 0.36f, 1};
constexpr float kJetWidthMetres = 0.18f;
constexpr float kJetHeightMetres = 1.6f;

// Adds a drawn child without a collider; `size` becomes its local scale. With `glow` it also emits
// 40% of its colour: the water colour (0.55, 0.8, 0.98) gives (0.22, 0.32, 0.392).
Object* Shape(Object& parent, const char* name, PrimitiveType type, Vector3 position, Vector3 size,
              engine::Color colour, bool glow = false) {
    Object* o = Object::Create(name, &parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<engine::render::MeshRenderer>();
    r->primitive = type;
    r->SetColor(colour);
    if (glow) r->SetEmissiveColor({colour.r * 0.4f, colour.g * 0.4f, colour.b * 0.4f, 1});
    return o;
}

// The networked parts every toggle shares; `controller` is already on `o`.
void MakeToggle(Object& o, ToggleStateController& controller, const SiteData::Toggle& t) {
    // The id is derived from the site id alone, so peers that load the same site agree on it
    // without exchanging anything. Two toggles with the same site id would share a scene id.
    o.AddComponent<engine::net::NetworkIdentity>()->sceneId = SiteToggleSceneId(t.id);
    controller.authorized = t.authorized;
    controller.isOn = t.isOn;
    // The values just written are the starting state from the site file, so the change marks they
    // may have left are dropped here. Clearing earlier would leave them marked as changes.
    controller.ClearSyncChanges();
    auto* target = o.AddComponent<ToggleInteraction>();
    target->stateController = engine::Ref<ToggleStateController>(&controller);
    target->closeStateText = t.closeStateText;
    target->openStateText = t.openStateText;
    target->interactionText = t.interactionText;
}

// Reuses an object of that name when the site already has one and keeps its transform as it is;
// the position and rotation from the site data apply only to a newly created object.
Object* PropObject(Object& props, const std::string& name, const SiteData::Toggle& t) {
    if (Object* o = props.Find(name)) return o;
    Object* o = Object::Create(name, &props);
    o->transform().SetLocalPosition(t.position);
    o->transform().SetLocalRotation(engine::Quaternion::Euler(t.rotation));
    return o;
}

// A leaf turns about its hinge; its panel and its collider (without a body,
// so the physics world moves it with the transform) reach from the hinge
// along the leaf's local x.
void BuildDoor(Object& props, const SiteData::Door& d) {
    Object* o = PropObject(props, "Door " + d.id, d);
    auto* c = o->AddComponent<DoorStateController>();
    c->smoothTime = d.smoothTime;
    for (size_t i = 0; i < d.doors.size(); ++i) {
        const auto& leaf = d.doors[i];
        Object* hinge = Object::Create("Leaf " + std::to_string(i), o);
        hinge->transform().SetLocalPosition(leaf.position);
        // Half the size along x and y moves the box off its middle, so the leaf starts at the
        // hinge and stands on its foot. A leaf 0.9 wide and 2.1 high has its centre at (0.45,
        // 1.05, 0) and spans x 0 to 0.9 and y 0 to 2.1.
        const Vector3 centre{leaf.size.x / 2, leaf.size.y / 2, 0};
        Shape(*hinge, "Panel", PrimitiveType::Box, centre, leaf.size, kDoorColour);
        // The collider sits on the hinge, whose scale is untouched, so it takes the leaf's size as
        // it is. On the panel the size would be multiplied by the panel's own scale.
        auto* box = hinge->AddComponent<engine::physics::BoxCollider>();
        box->SetCenter(centre);
        box->SetSize(leaf.size);
        // These three lists are parallel: index i is the same leaf in each, so they must grow
        // together.
        c->doors.emplace_back(hinge);
        c->closedStates.push_back(leaf.closedState);
        c->openStates.push_back(leaf.openState);
    }
    MakeToggle(*o, *c, d);
    // Comes after the loop, when the leaves and their two end states are known. 1 is open and 0
    // closed, and the leaves are put there at once instead of swinging when the scene starts.
    c->SnapTo(d.isOn ? 1 : 0);
}

// The basin (its collider is the site's), the pool and the running water:
// a pulsing jet and a ripple ring, shown while the fountain is on.
void BuildFountain(Object& props, const SiteData::Fountain& f) {
    Object* o = PropObject(props, "Fountain " + f.id, f);
    const float h = World::kFountainBasinHeightMetres;
    const float d = 2 * f.radius;
    Shape(*o, "Basin", PrimitiveType::Cylinder, {0, h / 2, 0}, {d, h, d}, kStoneColour);
    // The pool is 0.4 narrower than the basin, which leaves a stone rim 0.2 wide. With a radius of
    // 2 the basin is 4 across, the pool 3.6 and the ripple 3.4.
    Shape(*o, "Pool", PrimitiveType::Cylinder, {0, h, 0}, {d - 0.4f, 0.04f, d - 0.4f}, kPoolColour);
    Object* water = Object::Create("Water", o);
    auto* run = water->AddComponent<FountainWater>();
    run->base = h;
    run->jetHeight = kJetHeightMetres;
    run->rippleWidth = d - 0.6f;
    // Centred half its height above the basin's top, so the jet's foot is at h and its tip at h +
    // 1.6.
    run->jet = Shape(*water, "Jet", PrimitiveType::Cylinder, {0, h + kJetHeightMetres / 2, 0},
                     {kJetWidthMetres, kJetHeightMetres, kJetWidthMetres}, kWaterColour, true);
    // Spans h + 0.015 to h + 0.045, so its top lies above the pool's, at h + 0.02, and is not
    // hidden in it.
    run->ripple = Shape(*water, "Ripple", PrimitiveType::Cylinder, {0, h + 0.03f, 0},
                        {run->rippleWidth, 0.03f, run->rippleWidth}, kWaterColour, true);
    // The controller is on the fountain, not on "Water", so switching the water off does not
    // switch off the object that has to turn it on again.
    auto* c = o->AddComponent<FountainStateController>();
    c->fountainObject = water;
    MakeToggle(*o, *c, f);
    // Sets the first visible state directly from the site file; the jet and ripple are children of
    // "Water" and follow it.
    water->SetActive(f.isOn);
}

// A switch has no moving part, so it uses the base controller. The post is centred at half its
// height and so stands on the object's origin.
void BuildSwitch(Object& props, const SiteData::Toggle& s) {
    Object* o = PropObject(props, "Switch " + s.id, s);
    Shape(*o, "Post", PrimitiveType::Box, {0, World::kSwitchPostHeightMetres / 2, 0},
          {World::kSwitchPostWidthMetres, World::kSwitchPostHeightMetres, World::kSwitchPostWidthMetres},
          kSwitchColour);
    MakeToggle(*o, *o->AddComponent<ToggleStateController>(), s);
}

}  // namespace

uint64_t SiteToggleSceneId(std::string_view siteId) {
    // FNV-1a over a prefix and the id: stable across peers and builds.
    // The key is a named local: a loop over `std::string(...).append(...)`
    // would walk a destroyed temporary (append returns a reference to it).
    const std::string key = std::string("site-toggle:").append(siteId);
    uint64_t h = 0xcbf29ce484222325ull;
    for (char ch : key) {
        // Plain char may be signed. Without the cast a byte such as 0xC3 could be widened to
        // 0xFFFFFFFFFFFFFFC3, and peers on different platforms would get different ids for the
        // same text.
        h ^= static_cast<uint8_t>(ch);
        h *= 0x100000001b3ull;
    }
    // Both values are reserved, so a hash that hits one has its lowest bit flipped: 0 becomes 1.
    // The step depends on the hash alone, so peers still agree.
    if (h == 0 || h == kGameServerSceneId) h ^= 1;
    return h;
}

void BuildSiteProps(Object* site) {
    if (!site) return;
    auto* root = site->GetComponent<World::SiteRoot>();
    if (!root) return;
    Object* props = site->Find("Props");
    // Creates the parent when the site has none, so the builders below can take it by reference.
    if (!props) props = Object::Create("Props", site);
    for (const auto& d : root->data.doors) BuildDoor(*props, d);
    for (const auto& f : root->data.fountains) BuildFountain(*props, f);
    for (const auto& s : root->data.switches) BuildSwitch(*props, s);
}

}  // namespace Velmara3D::Scenes
