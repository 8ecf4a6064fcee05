// SPDX-License-Identifier: MIT
#include "scenes/InputLayer.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/input/PlayerInput.h"
#include "src/app/ObjectInfo.h"
#include "src/input/InputManager.h"
#include "src/input/InputProxy.h"
#include "src/input/ProxyInputSystem.h"

namespace Velmara3D::Scenes {
namespace {

using namespace InputManagement::InputSystem;

// Removes the scene's action asset from the input system when the scene goes,
// so a scene loaded again after a sign-out loads it afresh.
class SceneActionAsset : public engine::Component {
  public:
    // BuildInputLayer fills this right after adding the component; it stays null when the action
    // file could not be loaded, and then there is nothing to remove.
    engine::input::InputActionAsset* asset = nullptr;
    // Clearing the pointer afterwards makes a repeated call do nothing instead of removing the
    // same asset twice.
    void OnDestroy() override {
        if (asset) engine::input::Input(runtime()).RemoveAsset(*asset);
        asset = nullptr;
    }
};

// A failed load is logged with the file path and the loader's reason, and null is returned. The
// caller does not stop on null: it still builds the manager and the adapter.
engine::input::InputActionAsset* LoadActions(engine::Runtime& rt) {
    const auto file = engine::Application::AssetPath("input/CharacterInput.json");
    std::string error;
    engine::input::InputActionAsset* asset = engine::input::Input(rt).LoadAsset(file, &error);
    if (!asset)
        engine::Log::Error("[InputLayer] The action file " + file.string() +
                           " cannot be used: " + error);
    return asset;
}

// The type is set after the component is added, so both callers do this while `o` is still
// inactive.
InputProxy* AddProxy(engine::Object& o, InteractionType type) {
    auto* proxy = o.AddComponent<InputProxy>();
    proxy->interactionType = type;
    return proxy;
}

}  // namespace

BasicInteractionInput* BuildInputLayer(engine::Runtime& rt) {
    engine::Object* managerObject = rt.CreateObject("InputManager");
    managerObject->SetActive(false);  // wakes once everything is in place
    auto* player = managerObject->AddComponent<engine::input::PlayerInput>();
    player->defaultActionMap = kGameplayMap;
    engine::input::InputActionAsset* asset = LoadActions(rt);
    // The holder sits on the manager object, so the asset is removed from the input system when
    // that object is destroyed.
    managerObject->AddComponent<SceneActionAsset>()->asset = asset;
    player->SetActions(asset);
    auto* manager = managerObject->AddComponent<InputManager>();
    manager->isInputEnabled = true;
    auto* keys = managerObject->AddComponent<BasicInteractionInput>();
    keys->mainProxy = AddProxy(*managerObject, InteractionType::Super);
    managerObject->SetActive(true);

    // The label is used twice: as the object's name and, below, as info1. SetLookSensitivity goes
    // by info1 and stops at the first match, so no other object may carry the same info1.
    engine::Object* adapterObject = rt.CreateObject(kCharacterInputLabel);
    adapterObject->SetActive(false);
    adapterObject->AddComponent<Utility::ObjectInfo>()->info1 = kCharacterInputLabel;
    auto* adapter = adapterObject->AddComponent<ProxyInputSystem>();
    adapter->inputProxy = AddProxy(*adapterObject, InteractionType::Game);
    adapterObject->SetActive(true);
    // The component's menuUI is still unset here; BuildMainMenu fills it in once the menu exists.
    return keys;
}

}  // namespace Velmara3D::Scenes
