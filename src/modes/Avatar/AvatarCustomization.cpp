// SPDX-License-Identifier: MIT
#include "src/modes/Avatar/AvatarCustomization.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/modes/Avatar/BoneBinding.h"

namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization {
namespace {

// Dresses a body model. Update hands the wanted state to LoadCustomState each frame, which
// compares it with the last applied state and calls Replace for the categories that differ.
// Replace destroys the old objects, instantiates the new ones and lets BindToBones hang marked
// parts on the skeleton. _instances links these steps: it is the list from which Replace learns
// what to destroy.
int Clamp(int v, size_t count) { return std::clamp(v, 0, std::max(0, static_cast<int>(count) - 1)); }

// Depth-first search that tests the root before its children; when several objects share a name,
// the first one met wins.
engine::Object* FindBone(engine::Object& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (engine::Object* c : root.children())
        if (engine::Object* found = FindBone(*c, name)) return found;
    return nullptr;
}

}  // namespace

// With three hair items, hair 7 becomes 2 and hair -1 becomes 0.
CustomState AvatarCustomization::RestrictState(CustomState s) const {
    s.head = Clamp(s.head, headMeshes.size());
    s.hair = Clamp(s.hair, hairObjects.size());
    s.top = Clamp(s.top, topObjects.size());
    s.bot = Clamp(s.bot, botObjects.size());
    s.shoes = Clamp(s.shoes, shoesObjects.size());
    // The upper limit is the size itself, not size - 1, because 0 means no accessory: two
    // accessories allow 0 to 2.
    s.headAccessory = std::clamp(s.headAccessory, 0, static_cast<int>(headAccessoryObjects.size()));
    return s;
}

void AvatarCustomization::SetLayerRecursively(engine::Object& o, int layer) {
    o.SetLayer(layer);
    for (engine::Object* c : o.children()) SetLayerRecursively(*c, layer);
}

std::vector<engine::Object*> AvatarCustomization::InstancesOf(int category) const {
    std::vector<engine::Object*> out;
    for (const auto& p : _instances)
        if (p.InstanceId == category && p.Obj.get()) out.push_back(p.Obj.get());
    return out;
}

void AvatarCustomization::BindToBones(engine::Object& instance, int category) {
    engine::Object* root = boneRoot.get();
    if (!root) return;
    for (BoneBinding* b : instance.GetComponentsInChildren<BoneBinding>(true)) {
        engine::Object* bone = FindBone(*root, b->bone);
        // The item's root stays where Replace put it and is already in _instances; binding it here
        // would list it twice.
        if (!bone || &b->object() == &instance) continue;
        b->object().SetParent(bone, false);
        // Once moved, the part is no longer below its item's root, so it needs its own entry to be
        // destroyed with the item.
        _instances.push_back({engine::Ref<engine::Object>(&b->object()), category});
    }
}

void AvatarCustomization::Replace(int category, const std::vector<CustomizationItemAsset>& items, int index,
                                  engine::Object* parent) {
    for (const auto& p : _instances)
        if (p.InstanceId == category)
            if (engine::Object* o = p.Obj.get()) runtime().Destroy(o);
    // Entries go only after the loop above has used them to find the objects to destroy.
    std::erase_if(_instances, [category](const PartInstance& p) { return p.InstanceId == category; });
    // Checked after the removal, so an index outside the list still clears the category. Head
    // accessory 0 arrives here as -1.
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
    for (const std::string& t : items[static_cast<size_t>(index)].templates) {
        engine::Object* o = runtime().Instantiate(t, parent ? parent : &object());
        if (!o) continue;
        // Must run before BindToBones: the recursion reaches only children still attached to the
        // instance.
        if (setLayer != 0) SetLayerRecursively(*o, setLayer);
        _instances.push_back({engine::Ref<engine::Object>(o), category});
        BindToBones(*o, category);
    }
}

void AvatarCustomization::LoadCustomState(CustomState s) {
    if (auto* head = headRenderer.get(); head && s.head >= 0 && static_cast<size_t>(s.head) < headMeshes.size())
        head->mesh = headMeshes[static_cast<size_t>(s.head)];
    // The previous state starts at -1 in its fields, so the first call with indices from 0 up
    // builds each category.
    const CustomState& was = _previousCustomState;
    if (s.headAccessory != was.headAccessory)
        Replace(kHeadAccessoryCategory, headAccessoryObjects, s.headAccessory - 1, headTransformRoot.get());
    if (s.hair != was.hair) Replace(kHairCategory, hairObjects, s.hair, headTransformRoot.get());
    if (s.top != was.top) Replace(kTopCategory, topObjects, s.top, mainTransformRoot.get());
    if (s.bot != was.bot) Replace(kBottomCategory, botObjects, s.bot, mainTransformRoot.get());
    if (s.shoes != was.shoes) Replace(kShoesCategory, shoesObjects, s.shoes, mainTransformRoot.get());
    _previousCustomState = s;
}

void AvatarCustomization::Update() { LoadCustomState(customState); }

}  // namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization
