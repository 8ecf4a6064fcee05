// SPDX-License-Identifier: MIT
#include "scenes/Avatars.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/character/ModelManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "src/modes/Avatar/AvatarController.h"
#include "src/modes/Avatar/AvatarCustomization.h"
#include "src/modes/Avatar/AvatarManager.h"
#include "src/modes/Avatar/AvatarSync.h"
#include "src/modes/Props/AnimationPropSyncer.h"
#include "src/modes/Props/DroneControlAbility.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;
using engine::render::PrimitiveType;
namespace AC = Modes::PersonViewMode::AvatarCustomization;

// One rigid piece of a model or an item, in its parent's space (metres).
struct Piece {
    const char* name;
    PrimitiveType type;
    Vector3 position, size;
    Color colour;
};

Object* Build(Object& parent, const Piece& p) {
    Object* o = Object::Create(p.name, &parent);
    o->transform().SetLocalPosition(p.position);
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
    float headSize;
    Color skin;
};
constexpr ModelShape kModels[] = {
    {"Avatar A", 0.42f, 0.34f, 0.26f, {0.96f, 0.8f, 0.66f, 1}},
    {"Avatar B", 0.54f, 0.44f, 0.28f, {0.55f, 0.38f, 0.26f, 1}},
};
constexpr float kHeadY = 1.58f;
constexpr float kTorsoY = 1.12f;
constexpr float kTorsoHeight = 0.56f;
constexpr float kLegHeight = 0.82f;

std::string ItemTemplate(int model, const char* category, int index) {
    return std::string("Avatar.") + std::to_string(model) + "." + category + "." + std::to_string(index);
}

// Items of one model, by category: pieces per choice.
struct Category {
    const char* name;
    std::vector<std::vector<Piece>> choices;
};

std::vector<Category> ItemsOf(const ModelShape& m) {
    const float w = m.shoulders, h = m.hips, s = m.headSize;
    const float legX = h / 4;
    return {
        {"Hair",
         {{{"Crop", PrimitiveType::Box, {0, s * 0.45f, -0.01f}, {s * 1.08f, s * 0.22f, s * 1.08f}, {0.35f, 0.2f, 0.1f, 1}}},
          {{"Crown", PrimitiveType::Box, {0, s * 0.45f, -0.02f}, {s * 1.1f, s * 0.24f, s * 1.1f}, {0.08f, 0.07f, 0.07f, 1}},
           {"Tail", PrimitiveType::Box, {0, -s * 0.1f, -s * 0.58f}, {s * 0.9f, s * 1.1f, s * 0.16f}, {0.08f, 0.07f, 0.07f, 1}}}}},
        {"Top",
         {{{"Shirt", PrimitiveType::Box, {0, kTorsoY, 0}, {w + 0.04f, kTorsoHeight, 0.28f}, {0.85f, 0.2f, 0.2f, 1}}},
          {{"Jacket", PrimitiveType::Box, {0, kTorsoY - 0.04f, 0}, {w + 0.08f, kTorsoHeight + 0.1f, 0.32f}, {0.18f, 0.55f, 0.3f, 1}},
           {"Collar", PrimitiveType::Box, {0, kTorsoY + kTorsoHeight / 2, 0}, {w * 0.6f, 0.08f, 0.3f}, {0.9f, 0.9f, 0.85f, 1}}}}},
        {"Bottom",
         {{{"LeftTrouser", PrimitiveType::Box, {-legX, kLegHeight / 2 + 0.06f, 0}, {h / 2, kLegHeight - 0.1f, 0.2f}, {0.12f, 0.16f, 0.35f, 1}},
           {"RightTrouser", PrimitiveType::Box, {legX, kLegHeight / 2 + 0.06f, 0}, {h / 2, kLegHeight - 0.1f, 0.2f}, {0.12f, 0.16f, 0.35f, 1}}},
          {{"Skirt", PrimitiveType::Cylinder, {0, kLegHeight - 0.18f, 0}, {h + 0.14f, 0.36f, 0.34f}, {0.75f, 0.65f, 0.4f, 1}}}}},
        {"Shoes",
         {{{"LeftShoe", PrimitiveType::Box, {-legX, 0.05f, 0.04f}, {h / 2, 0.1f, 0.28f}, {0.95f, 0.95f, 0.95f, 1}},
           {"RightShoe", PrimitiveType::Box, {legX, 0.05f, 0.04f}, {h / 2, 0.1f, 0.28f}, {0.95f, 0.95f, 0.95f, 1}}},
          {{"LeftBoot", PrimitiveType::Box, {-legX, 0.1f, 0.03f}, {h / 2 + 0.02f, 0.2f, 0.28f}, {0.4f, 0.24f, 0.12f, 1}},
           {"RightBoot", PrimitiveType::Box, {legX, 0.1f, 0.03f}, {h / 2 + 0.02f, 0.2f, 0.28f}, {0.4f, 0.24f, 0.12f, 1}}}}},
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
    static const auto faces = [] {
        std::vector<std::shared_ptr<const engine::render::Mesh>> out;
        out.push_back(std::make_shared<const engine::render::Mesh>(engine::render::MakeCylinderMesh(16)));
        out.push_back(std::make_shared<const engine::render::Mesh>(engine::render::MakeBoxMesh()));
        return out;
    }();
    return faces;
}

void RegisterItems(engine::Runtime& rt, int modelIndex) {
    for (const Category& c : ItemsOf(kModels[modelIndex]))
        for (size_t i = 0; i < c.choices.size(); ++i) {
            const std::string id = ItemTemplate(modelIndex, c.name, static_cast<int>(i));
            if (rt.HasTemplate(id)) continue;
            std::vector<Piece> pieces = c.choices[i];
            rt.RegisterTemplate(id, [pieces](Object& root) {
                for (const Piece& p : pieces) Build(root, p);
            });
        }
}

// A model: skin-coloured limbs and head on a skeleton of named points (the
// head point carries hair and hats, the hands carry props).
Object* BuildModel(Object& models, int modelIndex) {
    const ModelShape& m = kModels[modelIndex];
    Object* model = Object::Create(m.name, &models);
    Object* hips = Object::Create("Hips", model);
    Object* spine = Object::Create("Spine", hips);
    Object* headPoint = Object::Create("HeadPoint", spine);
    headPoint->transform().SetLocalPosition({0, kHeadY, 0});
    Object* head = Build(*headPoint, {"Head", PrimitiveType::Cylinder, {}, {m.headSize, m.headSize * 1.15f, m.headSize}, m.skin});
    for (float x : {-0.25f, 0.25f})
        Build(*headPoint, {"Eye", PrimitiveType::Box, {x * m.headSize, m.headSize * 0.08f, m.headSize * 0.5f},
                           {0.04f, 0.04f, 0.02f}, {0.05f, 0.05f, 0.08f, 1}});
    Build(*spine, {"Torso", PrimitiveType::Box, {0, kTorsoY, 0}, {m.shoulders, kTorsoHeight, 0.24f}, m.skin});
    Build(*spine, {"Neck", PrimitiveType::Cylinder, {0, kTorsoY + kTorsoHeight / 2 + 0.05f, 0}, {0.1f, 0.1f, 0.1f}, m.skin});
    for (int side : {-1, 1}) {
        const float x = side * (m.shoulders / 2 + 0.06f);
        Build(*spine, {side < 0 ? "LeftArm" : "RightArm", PrimitiveType::Box, {x, kTorsoY - 0.04f, 0}, {0.09f, 0.6f, 0.1f}, m.skin});
        Object* hand = Object::Create(side < 0 ? "LeftHand" : "RightHand", spine);
        hand->transform().SetLocalPosition({x, kTorsoY - 0.36f, 0.04f});
        hand->AddComponent<Modes::PersonViewMode::PersonRigIdentifier>()->rigName = side < 0 ? "LeftHand" : kRightHandRig;
        Build(*hips, {side < 0 ? "LeftLeg" : "RightLeg", PrimitiveType::Box, {side * m.hips / 4, kLegHeight / 2, 0},
                      {m.hips / 2 - 0.02f, kLegHeight, 0.16f}, m.skin});
    }
    auto* custom = model->AddComponent<AC::AvatarCustomization>();
    custom->headRenderer = head->GetComponent<engine::render::MeshRenderer>();
    custom->headTransformRoot = headPoint;
    custom->mainTransformRoot = model;
    custom->headMeshes = FaceMeshes();
    std::vector<AC::CustomizationItemAsset>* lists[] = {&custom->hairObjects, &custom->topObjects, &custom->botObjects,
                                                        &custom->shoesObjects, &custom->headAccessoryObjects};
    const std::vector<Category> items = ItemsOf(m);
    for (size_t c = 0; c < items.size(); ++c)
        for (size_t i = 0; i < items[c].choices.size(); ++i)
            lists[c]->push_back({{}, {ItemTemplate(modelIndex, items[c].name, static_cast<int>(i))}});
    return model;
}

}  // namespace

void RegisterAvatarTemplates(engine::Runtime& rt) {
    for (int i = 0; i < 2; ++i) RegisterItems(rt, i);
    if (!rt.HasTemplate(kRemoteControlTemplate))
        rt.RegisterTemplate(kRemoteControlTemplate, [](Object& root) {
            Build(root, {"Case", PrimitiveType::Box, {0, 0, 0.04f}, {0.16f, 0.04f, 0.1f}, {0.2f, 0.2f, 0.22f, 1}});
            Build(root, {"Stick", PrimitiveType::Cylinder, {0, 0.05f, 0.04f}, {0.02f, 0.06f, 0.02f}, {0.9f, 0.3f, 0.1f, 1}});
        });
}

void AttachAvatar(Object& personView, Object& body) {
    RegisterAvatarTemplates(body.runtime());
    Object* models = body.Find("Models");
    if (!models) models = Object::Create("Models", &body);
    if (Object* plain = models->Find("Default")) plain->SetActive(false);
    std::vector<engine::Ref<Object>> built;
    for (int i = 0; i < 2; ++i) built.emplace_back(BuildModel(*models, i));
    if (auto* switcher = body.GetComponent<engine::character::ModelManager>()) {
        switcher->models = built;
        switcher->SwitchModel(0);
    }
    auto* controller = body.AddComponent<AC::AvatarController>();
    controller->avatars = built;
    auto* props = body.AddComponent<Modes::PersonViewMode::AnimationPropSyncer>();
    props->animationPropTemplates = {{"drone-rc", kRemoteControlTemplate, kRightHandRig, {0, 0, 0.06f}, {-30, 0, 0}}};
    body.AddComponent<Modes::PersonViewMode::DroneControlAbility>()->propSyncer = props;
    personView.AddComponent<Modes::PersonViewMode::AvatarSync>()->controller = controller;
}

void BuildAvatarManager(engine::Runtime& rt) {
    if (Modes::PersonViewMode::AvatarManager::Instance) return;
    auto* manager = rt.CreateObject("AvatarManager")->AddComponent<Modes::PersonViewMode::AvatarManager>();
    manager->avatars = {{"avatar-model-a", ""}, {"avatar-model-b", ""}};
}

}  // namespace Velmara3D::Scenes
