// SPDX-License-Identifier: MIT
#include "scenes/Avatars.h"

#include "scenes/AvatarStudio.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/character/LimbAnimator.h"
#include "engine/character/ModelManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "src/modes/Avatar/AvatarController.h"
#include "src/modes/Avatar/AvatarCustomization.h"
#include "src/modes/Avatar/AvatarManager.h"
#include "src/modes/Avatar/AvatarSync.h"
#include "src/modes/Avatar/BoneBinding.h"
#include "src/modes/Props/AnimationPropSyncer.h"
#include "src/modes/Props/DroneControlAbility.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;
using engine::render::PrimitiveType;
namespace AC = Modes::PersonViewMode::AvatarCustomization;

// One rigid piece of a model or an item, in model space (metres, the feet at
// the origin); `bone` names the bone it moves with (none: the item's root).
struct Piece {
    const char* name;
    PrimitiveType type;
    // `position` is the piece's centre and `size` its full extent, used directly as the scale of a
    // unit primitive.
    Vector3 position, size;
    Color colour;
    const char* bone = nullptr;
};

// `origin` is the rest position of the parent bone, taken off to turn a model-space pose into a
// local one. A torso at height 1.12 under a spine at 0.82 gets a local height of 0.30. It is left
// out when the pose is already relative to the parent.
Object* Build(Object& parent, const Piece& p, Vector3 origin = {}) {
    Object* o = Object::Create(p.name, &parent);
    o->transform().SetLocalPosition(p.position - origin);
    o->transform().SetLocalScale(p.size);
    auto* r = o->AddComponent<engine::render::MeshRenderer>();
    r->primitive = p.type;
    r->SetColor(p.colour);
    return o;
}

// The proportions that tell the two models apart.
struct ModelShape {
    const char* name;
    float shoulders;  // torso width
    float hips;
    // Width and depth of the head; its height is 1.15 times this. Hair, hats and eyes are scaled
    // from it, so they fit both models.
    float headSize;
    Color skin;
};
// A row's index is the model number used in the item template names. RegisterAvatarTemplates and
// BuildAvatarModels each loop to 2, so a further row also needs those bounds raised.
constexpr ModelShape kModels[] = {
    {"Avatar A", 0.42f, 0.34f, 0.26f, {0.96f, 0.8f, 0.66f, 1}},
    {"Avatar B", 0.54f, 0.44f, 0.28f, {0.55f, 0.38f, 0.26f, 1}},
};
// The centre of the head. For Avatar A its lower edge is near 1.43 while the torso ends at 1.40;
// the neck, from 1.40 to 1.50, closes the gap.
constexpr float kHeadY = 1.58f;
constexpr float kTorsoY = 1.12f;
constexpr float kTorsoHeight = 0.56f;
constexpr float kLegHeight = 0.82f;  // also the height of the hip joints
// Comes to 1.36, which is 0.04 below the top of the torso.
constexpr float kShoulderY = kTorsoY + kTorsoHeight / 2 - 0.04f;
constexpr float kArmLength = 0.6f;

// Half the torso plus 0.06: 0.27 for Avatar A. The arm is 0.09 wide, so its inner side lies at
// 0.225, just clear of the torso's 0.21.
float ShoulderX(const ModelShape& m) { return m.shoulders / 2 + 0.06f; }
float LegX(const ModelShape& m) { return m.hips / 4; }

// Where each bone rests in model space (bones rest unrotated, so a part's
// pose under its bone is its model-space pose less the bone's position).
Vector3 BoneRest(const ModelShape& m, std::string_view bone) {
    // Hips and spine rest at the same point but are separate bones, so the upper body can turn
    // apart from the legs. A name not listed here gives the origin without any error, so a
    // misspelt bone shows as a displaced piece.
    if (bone == "Hips" || bone == "Spine") return {0, kLegHeight, 0};
    if (bone == "HeadPoint") return {0, kHeadY, 0};
    if (bone == "LeftShoulder") return {-ShoulderX(m), kShoulderY, 0};
    if (bone == "RightShoulder") return {ShoulderX(m), kShoulderY, 0};
    if (bone == "LeftUpLeg") return {-LegX(m), kLegHeight, 0};
    if (bone == "RightUpLeg") return {LegX(m), kLegHeight, 0};
    return {};
}

// Model 0's second hair style is "Avatar.0.Hair.1". RegisterItems and BuildModel both take their
// names from here, which keeps what is registered and what is looked up the same.
std::string ItemTemplate(int model, const char* category, int index) {
    return std::string("Avatar.") + std::to_string(model) + "." + category + "." + std::to_string(index);
}

// Items of one model, by category: pieces per choice.
struct Category {
    const char* name;
    // The outer list holds the alternatives, the inner one the pieces worn together for one of
    // them.
    std::vector<std::vector<Piece>> choices;
};

// Two pieces, one per side, each bound to that side's bone.
void Pair(std::vector<Piece>& out, const char* left, const char* right, PrimitiveType type, float x, float y,
          float z, Vector3 size, Color colour, const char* leftBone, const char* rightBone) {
    // `x` is the distance from the middle: the left side gets it negated, so callers pass a
    // positive value.
    out.push_back({left, type, {-x, y, z}, size, colour, leftBone});
    out.push_back({right, type, {x, y, z}, size, colour, rightBone});
}

// The order of the returned categories matters: BuildModel pairs them by position with the lists
// of AvatarCustomization. Sizes follow the model's shape, so each model has its own set of items.
std::vector<Category> ItemsOf(const ModelShape& m) {
    const float w = m.shoulders, h = m.hips, s = m.headSize;
    const float legX = LegX(m), armX = ShoulderX(m);
    constexpr Color kShirt{0.85f, 0.2f, 0.2f, 1}, kJacket{0.18f, 0.55f, 0.3f, 1};
    constexpr Color kTrousers{0.12f, 0.16f, 0.35f, 1}, kShoe{0.95f, 0.95f, 0.95f, 1}, kBoot{0.4f, 0.24f, 0.12f, 1};
    // A little wider and deeper than the bare torso (0.28 against 0.24), so that the skin does not
    // show through or flicker on a shared surface.
    std::vector<Piece> shirt{{"Shirt", PrimitiveType::Box, {0, kTorsoY, 0}, {w + 0.04f, kTorsoHeight, 0.28f}, kShirt, "Spine"}};
    // Short sleeves, from 1.15 to 1.37. They are bound to the shoulders rather than the spine, so
    // they swing with the arms; the jacket's reach down to 0.84.
    Pair(shirt, "LeftSleeve", "RightSleeve", PrimitiveType::Box, armX, kShoulderY - 0.1f, 0, {0.12f, 0.22f, 0.13f},
         kShirt, "LeftShoulder", "RightShoulder");
    std::vector<Piece> jacket{
        {"Jacket", PrimitiveType::Box, {0, kTorsoY - 0.04f, 0}, {w + 0.08f, kTorsoHeight + 0.1f, 0.32f}, kJacket, "Spine"},
        {"Collar", PrimitiveType::Box, {0, kTorsoY + kTorsoHeight / 2, 0}, {w * 0.6f, 0.08f, 0.3f}, {0.9f, 0.9f, 0.85f, 1}, "Spine"}};
    Pair(jacket, "LeftSleeve", "RightSleeve", PrimitiveType::Box, armX, kShoulderY - 0.26f, 0, {0.13f, 0.52f, 0.14f},
         kJacket, "LeftShoulder", "RightShoulder");
    // The skirt is one piece on the hips and keeps still while the legs swing. `trousers` is still
    // empty here and gets its two legs from the next call.
    std::vector<Piece> trousers, skirt{{"Skirt", PrimitiveType::Cylinder, {0, kLegHeight - 0.18f, 0}, {h + 0.14f, 0.36f, 0.34f},
                                        {0.75f, 0.65f, 0.4f, 1}, "Hips"}};
    // Each leg covers 0.11 to 0.83, so it ends just above a shoe, whose top is at 0.10, while a
    // boot reaches 0.20 and overlaps it.
    Pair(trousers, "LeftTrouser", "RightTrouser", PrimitiveType::Box, legX, kLegHeight / 2 + 0.06f, 0,
         {h / 2, kLegHeight - 0.1f, 0.2f}, kTrousers, "LeftUpLeg", "RightUpLeg");
    // The skeleton has no foot bones, so footwear is bound to the upper legs and swings with the
    // whole leg.
    std::vector<Piece> shoes, boots;
    Pair(shoes, "LeftShoe", "RightShoe", PrimitiveType::Box, legX, 0.05f, 0.04f, {h / 2, 0.1f, 0.28f}, kShoe,
         "LeftUpLeg", "RightUpLeg");
    Pair(boots, "LeftBoot", "RightBoot", PrimitiveType::Box, legX, 0.1f, 0.03f, {h / 2 + 0.02f, 0.2f, 0.28f}, kBoot,
         "LeftUpLeg", "RightUpLeg");
    // Hair and hats sit under the head point: their poses are head-relative.
    return {
        {"Hair",
         {{{"Crop", PrimitiveType::Box, {0, s * 0.45f, -0.01f}, {s * 1.08f, s * 0.22f, s * 1.08f}, {0.35f, 0.2f, 0.1f, 1}}},
          {{"Crown", PrimitiveType::Box, {0, s * 0.45f, -0.02f}, {s * 1.1f, s * 0.24f, s * 1.1f}, {0.08f, 0.07f, 0.07f, 1}},
           {"Tail", PrimitiveType::Box, {0, -s * 0.1f, -s * 0.58f}, {s * 0.9f, s * 1.1f, s * 0.16f}, {0.08f, 0.07f, 0.07f, 1}}}}},
        {"Top", {shirt, jacket}},
        {"Bottom", {trousers, skirt}},
        {"Shoes", {shoes, boots}},
        {"HeadAccessory",
         {{{"Cap", PrimitiveType::Cylinder, {0, s * 0.6f, 0}, {s * 1.1f, s * 0.25f, s * 1.1f}, {0.15f, 0.35f, 0.85f, 1}},
           {"Peak", PrimitiveType::Box, {0, s * 0.5f, s * 0.6f}, {s * 0.8f, 0.03f, s * 0.4f}, {0.15f, 0.35f, 0.85f, 1}}},
          {{"Brim", PrimitiveType::Cylinder, {0, s * 0.52f, 0}, {s * 2, 0.03f, s * 2}, {0.9f, 0.8f, 0.5f, 1}},
           {"HatCrown", PrimitiveType::Cylinder, {0, s * 0.75f, 0}, {s * 1.05f, s * 0.45f, s * 1.05f}, {0.9f, 0.8f, 0.5f, 1}}}}},
    };
}

// The two faces: a rounded head and a squarer one (the eyes are pieces of
// the model, so that others see which way the person looks).
std::vector<std::shared_ptr<const engine::render::Mesh>> FaceMeshes() {
    // Built on the first call and then shared by every model; the returned copy duplicates the
    // pointers, not the meshes.
    static const auto faces = [] {
        std::vector<std::shared_ptr<const engine::render::Mesh>> out;
        out.push_back(std::make_shared<const engine::render::Mesh>(engine::render::MakeCylinderMesh(16)));
        out.push_back(std::make_shared<const engine::render::Mesh>(engine::render::MakeBoxMesh()));
        return out;
    }();
    return faces;
}

// `modelIndex` is not checked and must be a valid index into kModels.
void RegisterItems(engine::Runtime& rt, int modelIndex) {
    const ModelShape& m = kModels[modelIndex];
    for (const Category& c : ItemsOf(m))
        for (size_t i = 0; i < c.choices.size(); ++i) {
            const std::string id = ItemTemplate(modelIndex, c.name, static_cast<int>(i));
            // The studio and each avatar register the same names, so those already present are
            // passed over.
            if (rt.HasTemplate(id)) continue;
            // A copy for the lambda to keep: `c` refers to a list that ends with the loop, while
            // the template runs much later. `m` is copied by the capture for the same reason.
            std::vector<Piece> pieces = c.choices[i];
            rt.RegisterTemplate(id, [pieces, m](Object& root) {
                for (const Piece& p : pieces) {
                    // Hair and head accessories name no bone. Their pieces are already relative to
                    // the head point and go straight under the item's root.
                    if (!p.bone) {
                        Build(root, p);
                        continue;
                    }
                    // The pose is stored relative to the bone's rest position, so it is right only
                    // once the piece is under that bone. The binding added next names the bone to
                    // move it to.
                    Object* o = Build(root, p, BoneRest(m, p.bone));
                    o->AddComponent<AC::BoneBinding>()->bone = p.bone;
                }
            });
        }
}

// Both positions are in model space and their difference is the local offset. This holds because
// the bones rest unrotated and unscaled.
Object* Bone(const char* name, Object& parent, Vector3 modelPosition, Vector3 parentModelPosition) {
    Object* b = Object::Create(name, &parent);
    b->transform().SetLocalPosition(modelPosition - parentModelPosition);
    return b;
}

// A model: skin-coloured limbs and head on a skeleton (hips, spine, head
// point, shoulders, hip joints); the head point carries hair and hats, the
// hands carry props, the limbs swing with the walk.
Object* BuildModel(Object& models, int modelIndex) {
    const ModelShape& m = kModels[modelIndex];
    auto rest = [&m](const char* bone) { return BoneRest(m, bone); };
    Object* model = Object::Create(m.name, &models);
    Object* hips = Bone("Hips", *model, rest("Hips"), {});
    Object* spine = Bone("Spine", *hips, rest("Spine"), rest("Hips"));
    // Sits 0.76 above the spine. It is kept apart from the head piece, whose scale would otherwise
    // distort the hair and hats placed under it.
    Object* headPoint = Bone("HeadPoint", *spine, rest("HeadPoint"), rest("Spine"));
    Object* head = Build(*headPoint, {"Head", PrimitiveType::Cylinder, {}, {m.headSize, m.headSize * 1.15f, m.headSize}, m.skin});
    // Set on the +z side, half a head size out, which marks the model's front.
    for (float x : {-0.25f, 0.25f})
        Build(*headPoint, {"Eye", PrimitiveType::Box, {x * m.headSize, m.headSize * 0.08f, m.headSize * 0.5f},
                           {0.04f, 0.04f, 0.02f}, {0.05f, 0.05f, 0.08f, 1}});
    Build(*spine, {"Torso", PrimitiveType::Box, {0, kTorsoY, 0}, {m.shoulders, kTorsoHeight, 0.24f}, m.skin}, rest("Spine"));
    Build(*spine, {"Neck", PrimitiveType::Cylinder, {0, kTorsoY + kTorsoHeight / 2 + 0.05f, 0}, {0.1f, 0.1f, 0.1f}, m.skin},
          rest("Spine"));
    // Filled by side in the loop below and handed to the animator afterwards.
    Object* limbs[4] = {};  // left arm, right arm, left leg, right leg
    for (int side : {-1, 1}) {
        const bool left = side < 0;
        const char* shoulderName = left ? "LeftShoulder" : "RightShoulder";
        Object* shoulder = Bone(shoulderName, *spine, rest(shoulderName), rest("Spine"));
        Build(*shoulder, {left ? "LeftArm" : "RightArm", PrimitiveType::Box, {0, -kArmLength / 2, 0}, {0.09f, kArmLength, 0.1f}, m.skin});
        Object* hand = Object::Create(left ? "LeftHand" : "RightHand", shoulder);
        // Two centimetres above the end of the arm and slightly forward. The hand hangs from the
        // shoulder bone, not the scaled arm piece, so a held prop keeps its size.
        hand->transform().SetLocalPosition({0, -kArmLength + 0.02f, 0.04f});
        // The right hand uses the shared constant because AttachAvatar names the same rig for the
        // remote control; the two must agree for the prop to find its hand.
        hand->AddComponent<Modes::PersonViewMode::PersonRigIdentifier>()->rigName = left ? "LeftHand" : kRightHandRig;
        const char* legName = left ? "LeftUpLeg" : "RightUpLeg";
        Object* leg = Bone(legName, *hips, rest(legName), rest("Hips"));
        Build(*leg, {left ? "LeftLeg" : "RightLeg", PrimitiveType::Box, {0, -kLegHeight / 2, 0},
                     {m.hips / 2 - 0.02f, kLegHeight, 0.16f}, m.skin});
        // The bones are stored, not the visible pieces, so swinging a limb also moves the hand or
        // the clothes under it.
        limbs[left ? 0 : 1] = shoulder;
        limbs[left ? 2 : 3] = leg;
    }
    auto* animator = model->AddComponent<engine::character::LimbAnimator>();
    animator->hips = hips;
    animator->leftArm = limbs[0];
    animator->rightArm = limbs[1];
    animator->leftLeg = limbs[2];
    animator->rightLeg = limbs[3];
    auto* custom = model->AddComponent<AC::AvatarCustomization>();
    // The renderer whose mesh is exchanged when another face is chosen; until then the head is the
    // plain cylinder it was built with.
    custom->headRenderer = head->GetComponent<engine::render::MeshRenderer>();
    custom->headTransformRoot = headPoint;
    custom->mainTransformRoot = model;
    custom->boneRoot = hips;
    custom->headMeshes = FaceMeshes();
    // In the order ItemsOf returns its categories: hair, top, bottom, shoes, head accessory. All
    // five lists have the same type, so a swapped pair would compile and put shoes among the
    // trousers.
    std::vector<AC::CustomizationItemAsset>* lists[] = {&custom->hairObjects, &custom->topObjects, &custom->botObjects,
                                                        &custom->shoesObjects, &custom->headAccessoryObjects};
    const std::vector<Category> items = ItemsOf(m);
    // Stores template names, not objects: an item is made when it is worn, so RegisterItems has to
    // have run for this model by then.
    for (size_t c = 0; c < items.size(); ++c)
        for (size_t i = 0; i < items[c].choices.size(); ++i)
            lists[c]->push_back({{}, {ItemTemplate(modelIndex, items[c].name, static_cast<int>(i))}});
    return model;
}

}  // namespace

// Can be called repeatedly, as each name is registered once per runtime.
void RegisterAvatarTemplates(engine::Runtime& rt) {
    for (int i = 0; i < 2; ++i) RegisterItems(rt, i);
    if (!rt.HasTemplate(kRemoteControlTemplate))
        rt.RegisterTemplate(kRemoteControlTemplate, [](Object& root) {
            Build(root, {"Case", PrimitiveType::Box, {0, 0, 0.04f}, {0.16f, 0.04f, 0.1f}, {0.2f, 0.2f, 0.22f, 1}});
            Build(root, {"Stick", PrimitiveType::Cylinder, {0, 0.05f, 0.04f}, {0.02f, 0.06f, 0.02f}, {0.9f, 0.3f, 0.1f, 1}});
        });
}

std::vector<engine::Ref<Object>> BuildAvatarModels(Object& models) {
    // Done before the models are built, so that each item name they list already has its template.
    RegisterAvatarTemplates(models.runtime());
    std::vector<engine::Ref<Object>> built;
    for (int i = 0; i < 2; ++i) built.emplace_back(BuildModel(models, i));
    // The models stand in the same place, so only the first may be visible at the start. A body's
    // index in the result is its model number.
    for (size_t i = 1; i < built.size(); ++i) built[i]->SetActive(false);
    return built;
}

// Adds the avatar parts in an order that matters: the models first, then the components that refer
// to them. All but AvatarSync go on `body`; that one goes on `personView` and points back at the
// controller.
void AttachAvatar(Object& personView, Object& body) {
    RegisterAvatarTemplates(body.runtime());
    Object* models = body.Find("Models");
    if (!models) models = Object::Create("Models", &body);
    if (Object* plain = models->Find("Default")) plain->SetActive(false);
    std::vector<engine::Ref<Object>> built = BuildAvatarModels(*models);
    // A body without a model manager is accepted: model 0 is then the visible one simply because
    // BuildAvatarModels left it active.
    if (auto* switcher = body.GetComponent<engine::character::ModelManager>()) {
        switcher->models = built;
        // Called after the list is replaced, so that index 0 means the new first avatar and not an
        // earlier model.
        switcher->SwitchModel(0);
    }
    auto* controller = body.AddComponent<AC::AvatarController>();
    controller->avatars = built;
    auto* props = body.AddComponent<Modes::PersonViewMode::AnimationPropSyncer>();
    // Ties the prop key "drone-rc" to the remote control's template and the right hand, with a
    // small offset and tilt. The drone ability gets this syncer in the next statement, so the
    // syncer has to exist first.
    props->animationPropTemplates = {{"drone-rc", kRemoteControlTemplate, kRightHandRig, {0, 0, 0.06f}, {-30, 0, 0}}};
    body.AddComponent<Modes::PersonViewMode::DroneControlAbility>()->propSyncer = props;
    personView.AddComponent<Modes::PersonViewMode::AvatarSync>()->controller = controller;
}

void BuildAvatarManager(engine::Runtime& rt) {
    // One manager serves the whole process. Without this check a second call would also build a
    // second studio and editor canvas.
    if (Modes::PersonViewMode::AvatarManager::Instance) return;
    auto* manager = rt.CreateObject("AvatarManager")->AddComponent<Modes::PersonViewMode::AvatarManager>();
    // Listed in the order of kModels, so that an entry's index names the same body in the manager,
    // the selectors and the built models.
    manager->avatars = {{"avatar-model-a", "icons/avatar-a.png"}, {"avatar-model-b", "icons/avatar-b.png"}};
    manager->editor = BuildAvatarEditor(rt);
}

}  // namespace Velmara3D::Scenes
