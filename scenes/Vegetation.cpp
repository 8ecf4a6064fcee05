// SPDX-License-Identifier: MIT
#include "scenes/Vegetation.h"

#include <string>
#include <string_view>

#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "scenes/VegetationMeshes.h"
#include "src/world/season/SeasonAdditionalController.h"
#include "src/world/season/TreeSeasonController.h"
#include "src/world/site/SiteData.h"
#include "src/world/site/SiteRoot.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;
using engine::render::MeshRenderer;
using Functions::SkyAndWeather::SeasonAdditionalController;
using Functions::SkyAndWeather::TreeSeasonController;

constexpr Color kLeafGreen{0.28f, 0.52f, 0.22f, 1};
constexpr Color kWinterLeaves{0.66f, 0.6f, 0.52f, 1};
constexpr Color kHedgeGreen{0.17f, 0.37f, 0.17f, 1};
constexpr Color kBushGreen{0.31f, 0.5f, 0.2f, 1};
// A little darker than the site's grass, just above it (no z-fighting).
constexpr Color kShadeColour{0.31f, 0.41f, 0.25f, 1};
constexpr float kShadeLiftMetres = 0.015f;
constexpr float kShadeThicknessMetres = 0.01f;
// The tree kinds below are drawn this much larger: grown trees of 10 to 18 m,
// which read as trees from the overview's height.
constexpr float kTreeScale = 1.5f;

// One kind of tree: a trunk and a crown. A crown mesh of null is the shared
// sphere scaled by `crownSize`; a combined crown is drawn at its own size.
struct TreeKind {
    std::string_view group;
    MeshPtr (*crown)();
    Vector3 crownSize;
    float crownHeight;  // metres above the ground of the crown's origin
    float shadeWidth;   // metres
    float trunkHeight;
    float trunkWidth;
    Color bark;
    Color leaves;
    bool evergreen;
};

// Round broadleaf, conifer, small ornamental, tall column, wide canopy.
const TreeKind kTreeKinds[] = {
    {"trees_02", nullptr, {4.2f, 3.6f, 4.2f}, 4.4f, 4.0f, 3.0f, 0.35f, {0.42f, 0.3f, 0.2f, 1}, kLeafGreen, false},
    {"trees_03", ConiferCrownMesh, {1, 1, 1}, 1.4f, 3.8f, 1.8f, 0.4f, {0.36f, 0.26f, 0.18f, 1},
     {0.12f, 0.33f, 0.2f, 1}, true},
    {"trees_05", nullptr, {3.2f, 2.2f, 3.2f}, 2.9f, 3.0f, 2.1f, 0.22f, {0.5f, 0.42f, 0.34f, 1},
     {0.55f, 0.64f, 0.24f, 1}, false},
    {"trees_08", nullptr, {2.4f, 8.0f, 2.4f}, 6.2f, 2.6f, 2.6f, 0.3f, {0.4f, 0.32f, 0.24f, 1},
     {0.24f, 0.46f, 0.3f, 1}, false},
    {"trees_09", CanopyCrownMesh, {1, 1, 1}, 6.5f, 7.0f, 4.7f, 0.6f, {0.32f, 0.24f, 0.17f, 1},
     {0.19f, 0.4f, 0.15f, 1}, false},
};

MeshRenderer* Part(Object& plant, const char* name, MeshPtr mesh, Vector3 position, Vector3 size, Color colour) {
    Object* o = Object::Create(name, &plant);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetColor(colour);
    return r;
}

void BuildTree(Object& plant, const TreeKind& k) {
    plant.transform().SetLocalScale({kTreeScale, kTreeScale, kTreeScale});
    static const MeshPtr shade = engine::render::PrimitiveMesh(engine::render::PrimitiveType::Cylinder);
    Part(plant, kShadeName, shade, {0, kShadeLiftMetres, 0}, {k.shadeWidth, kShadeThicknessMetres, k.shadeWidth},
         kShadeColour);
    Part(plant, kTrunkName, TrunkMesh(), {0, 0, 0}, {k.trunkWidth, k.trunkHeight, k.trunkWidth}, k.bark);
    MeshRenderer* crown = k.crown ? Part(plant, kCrownName, k.crown(), {0, k.crownHeight, 0}, {1, 1, 1}, k.leaves)
                                  : Part(plant, kCrownName, PlantSphereMesh(), {0, k.crownHeight, 0}, k.crownSize,
                                         k.leaves);
    auto* season = plant.AddComponent<TreeSeasonController>();
    season->renderers.emplace_back(crown);
    season->ignoreSeason = k.evergreen;
}

void BuildPlant(Object& plant, std::string_view group) {
    if (group == "hedges") {
        Part(plant, kCrownName, HedgeMesh(), {0, 0, 0}, {1, 1, 1}, kHedgeGreen);
        return;
    }
    if (group == "bushes") {
        Part(plant, kCrownName, BushMesh(), {0, 0, 0}, {1, 1, 1}, kBushGreen);
        return;
    }
    for (const TreeKind& k : kTreeKinds)
        if (k.group == group) BuildTree(plant, k);
}

}  // namespace

engine::render::Material WinterLeavesMaterial() {
    engine::render::Material m;
    m.color = kWinterLeaves;
    return m;
}

engine::render::Material NormalLeavesMaterial() {
    engine::render::Material m;
    m.color = kLeafGreen;
    return m;
}

Object* BuildVegetation(engine::Runtime& rt, Object* site, const engine::env::SkyTimeWeather& sky) {
    auto* root = site ? site->GetComponent<World::SiteRoot>() : nullptr;
    if (!root) return nullptr;
    Object* vegetation = Object::Create(kVegetationRootName, site);
    for (std::string_view name : World::kVegetationGroupNames)
        if (name != kVegetationRootName) Object::Create(std::string(name), vegetation);
    for (const auto& g : root->data.vegetation) {
        Object* group = vegetation->Find(g.group);
        if (!group) continue;  // the root's own name: the loader lists it, but it holds no plants itself
        for (const Vector3& position : g.positions) {
            Object* plant = Object::Create(g.group + " " + std::to_string(group->childCount()), group);
            plant->transform().SetLocalPosition(position);
            BuildPlant(*plant, g.group);
        }
    }
    auto* season = rt.CreateObject("SeasonAdditionalController")->AddComponent<SeasonAdditionalController>();
    season->environmentManager = &sky;
    season->leavesWinterMaterial = WinterLeavesMaterial();
    season->leavesNormalMaterial = NormalLeavesMaterial();
    return vegetation;
}

}  // namespace Velmara3D::Scenes
