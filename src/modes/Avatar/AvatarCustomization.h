// SPDX-License-Identifier: MIT
#pragma once
// One body model's items: every frame it shows `customState` (LoadCustomState):
// the face mesh on `headRenderer`, and for each category whose index changed
// since the last applied state it destroys that category's instances and
// instantiates the chosen item's templates (hair and head accessories under
// `headTransformRoot`, tops, bottoms and shoes under `mainTransformRoot`).
// Categories whose index did not change keep their objects. An index outside
// an item list (an empty list) shows nothing for that category. Items are
// rigid parts: a part marked with a BoneBinding is moved under the bone of
// that name below `boneRoot` (it then swings with the limb), and is kept in
// `_instances` under its category, so it goes with its item. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "src/modes/Avatar/AvatarStateInfo.h"

namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization {

// Which part of the body an item covers; scene data the logic does not read.
enum class BodyPartType {
    TorsoHips = 0, TorsoSpine01 = 1, TorsoSpine02 = 2, TorsoShoulders = 3, TorsoHead = 4, TorsoSpine03 = 5,
    ArmsLower = 20, ArmsUpper = 21, ArmsHand = 22,
    LegsUpper = 30, LegsKnees = 31, LegsLower = 32, LegsFeet = 33,
};

// One item: the runtime templates that together make it.
struct CustomizationItemAsset {
    std::vector<BodyPartType> bodyParts;
    std::vector<std::string> templates;
};

// Categories of instances.
inline constexpr int kHeadAccessoryCategory = 1;
inline constexpr int kHairCategory = 2;
inline constexpr int kTopCategory = 3;
inline constexpr int kBottomCategory = 4;
inline constexpr int kShoesCategory = 5;

struct PartInstance {
    engine::Ref<engine::Object> Obj;
    int InstanceId = 0;  // the category
    bool operator==(const PartInstance& o) const { return Obj.get() == o.Obj.get() && InstanceId == o.InstanceId; }
};

class AvatarCustomization : public engine::Component {
  public:
    engine::Ref<engine::render::MeshRenderer> headRenderer;
    engine::Ref<engine::Object> headTransformRoot;
    engine::Ref<engine::Object> mainTransformRoot;
    engine::Ref<engine::Object> boneRoot;  // where BoneBinding parts look for their bones
    int setLayer = 0;  // 0 leaves the items' layers
    std::vector<PartInstance> _instances;
    std::vector<std::shared_ptr<const engine::render::Mesh>> headMeshes;
    std::vector<CustomizationItemAsset> hairObjects, topObjects, botObjects, shoesObjects, headAccessoryObjects;
    CustomState customState;
    CustomState _previousCustomState{-1, -1, -1, -1, -1, -1};

    // Each field clamped to its range (an empty list's range is 0 alone).
    CustomState RestrictState(CustomState s) const;
    void LoadCustomState(CustomState s);
    static void SetLayerRecursively(engine::Object& o, int layer);
    // The instances of one category, in order.
    std::vector<engine::Object*> InstancesOf(int category) const;

    void Update() override;

  private:
    void BindToBones(engine::Object& instance, int category);
    void Replace(int category, const std::vector<CustomizationItemAsset>& items, int index, engine::Object* parent);
};

}  // namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization
