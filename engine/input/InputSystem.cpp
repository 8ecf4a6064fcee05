// SPDX-License-Identifier: MIT
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/LoadInputActionAsset.h"

namespace engine::input {

// Owns the devices and assets and takes them through a frame: BeginFrame resets the devices,
// callers then feed them, and Update lets the actions of enabled maps read them. Both are held
// through pointers, so references handed out stay good while the lists grow, until the object
// itself is removed. The device version rises with each device added or removed and goes to the
// actions along with the list. Name lookups follow the order in which assets were added; the
// legacy axes and the pointer position bypass actions and read devices directly.
InputDevice& InputSystem::AddDevice(std::unique_ptr<InputDevice> device) {
    // Gives a device that joins in mid-frame the current frame time and clears edges left from
    // before it was added.
    device->BeginFrame(frameTime_);
    devices_.push_back(std::move(device));
    ++deviceVersion_;
    return *devices_.back();
}

bool InputSystem::RemoveDevice(const InputDevice& device) {
    auto it = std::find_if(devices_.begin(), devices_.end(),
                           [&](const auto& d) { return d.get() == &device; });
    if (it == devices_.end()) return false;
    // Comes before the erase, so that actions let go of devices while this one still exists. The
    // reference `device` must not be used after the erase.
    ForgetDevicesInActions();
    devices_.erase(it);
    ++deviceVersion_;
    return true;
}

// Reaches the actions of disabled maps as well, which Update skips.
void InputSystem::ForgetDevicesInActions() {
    for (const auto& asset : assets_)
        for (InputActionMap& map : asset->Maps())
            for (InputAction& action : map.Actions()) action.ForgetDevices();
}

InputActionAsset& InputSystem::AddAsset(InputActionAsset asset) {
    assets_.push_back(std::make_unique<InputActionAsset>(std::move(asset)));
    return *assets_.back();
}

bool InputSystem::RemoveAsset(const InputActionAsset& asset) {
    auto it = std::find_if(assets_.begin(), assets_.end(),
                           [&](const auto& a) { return a.get() == &asset; });
    if (it == assets_.end()) return false;
    // Destroys the asset's maps and actions too, so pointers into it from the Find methods are no
    // longer valid.
    assets_.erase(it);
    return true;
}

InputActionAsset* InputSystem::LoadAsset(const std::filesystem::path& file, std::string* error) {
    InputAssetLoadResult result = LoadInputActionAsset(file, composites_);
    if (!result.asset) {
        if (error) *error = result.error;
        return nullptr;
    }
    return &AddAsset(std::move(*result.asset));
}

int InputSystem::LoadAssetFolder(const std::filesystem::path& folder,
                                 std::vector<std::string>* errors) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With `ec`, a folder that cannot be opened gives an empty range and sets the code instead of
    // throwing; the function then returns 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (ec && errors) errors->push_back("cannot list " + folder.string() + ": " + ec.message());
    // Directory order is unspecified. Sorting fixes the load order, and with it which asset wins
    // when several hold the same name.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) {
        std::string error;
        if (LoadAsset(file, &error))
            ++loaded;
        else if (errors)
            errors->push_back(error);
    }
    return loaded;
}

// Asset names are not checked for duplicates when added; the earliest one wins here.
InputActionAsset* InputSystem::FindAsset(std::string_view name) const {
    for (const auto& asset : assets_)
        if (asset->Name() == name) return asset.get();
    return nullptr;
}

InputActionMap* InputSystem::FindMap(std::string_view name) const {
    for (const auto& asset : assets_)
        if (InputActionMap* map = asset->FindMap(name)) return map;
    return nullptr;
}

InputAction* InputSystem::FindAction(std::string_view name) const {
    // A "Map/Action" name ignores whether the map is enabled. If an asset has the map but not the
    // action, the search goes on to the next asset.
    if (name.find('/') != std::string_view::npos) {
        for (const auto& asset : assets_)
            if (InputAction* action = asset->FindAction(name)) return action;
        return nullptr;
    }
    // A bare name prefers an enabled map in any asset over a disabled one.
    InputAction* firstFound = nullptr;
    for (const auto& asset : assets_) {
        InputAction* action = asset->FindAction(name);
        if (!action) continue;
        // Each asset has already preferred its own enabled maps, so testing its single answer is
        // enough to prefer an enabled one across assets.
        if (action->IsEnabled()) return action;
        if (!firstFound) firstFound = action;
    }
    return firstFound;
}

// Switches only the first map of this name; one with the same name in a later asset keeps its
// state.
bool InputSystem::EnableMap(std::string_view name) {
    InputActionMap* map = FindMap(name);
    if (map) map->Enable();
    return map != nullptr;
}

bool InputSystem::DisableMap(std::string_view name) {
    InputActionMap* map = FindMap(name);
    if (map) map->Disable();
    return map != nullptr;
}

void InputSystem::BeginFrame(double realTime) {
    frameTime_ = realTime;
    for (const auto& device : devices_) device->BeginFrame(realTime);
}

void InputSystem::Update() {
    for (const auto& asset : assets_) {
        // Points into the asset's own optional, so no text is copied each frame; null means every
        // binding is used.
        const std::string* mask = asset->BindingMask() ? &*asset->BindingMask() : nullptr;
        for (InputActionMap& map : asset->Maps()) {
            if (!map.IsEnabled()) continue;
            for (InputAction& action : map.Actions()) action.Update(devices_, deviceVersion_, mask);
        }
    }
}

float InputSystem::KeyAxis(std::string_view negative, std::string_view positive,
                           std::string_view negativeArrow, std::string_view positiveArrow,
                           bool stickY) const {
    float value = 0;
    if (const Keyboard* keyboard = GetKeyboard()) {
        // A key and its arrow count once: "d" with the right arrow gives 1, not 2. Opposite keys
        // cancel to 0.
        if (keyboard->IsPressed(positive) || keyboard->IsPressed(positiveArrow)) value += 1;
        if (keyboard->IsPressed(negative) || keyboard->IsPressed(negativeArrow)) value -= 1;
    }
    // The stick is read whenever the keys sum to 0, also when opposite keys are held: "a" and "d"
    // with the stick at 0.4 give 0.4.
    if (value == 0) {
        if (const Gamepad* pad = GetGamepad()) {
            // The result is used without a null check, so Gamepad has to keep leaf controls under
            // both of these names.
            const InputControl* axis = pad->FindControl(stickY ? "leftStick/y" : "leftStick/x");
            value = std::clamp(axis->Value(), -1.0f, 1.0f);
        }
    }
    return value;
}

// Names must match exactly, including case. An unknown name gives 0, which a caller cannot tell
// from an axis at rest.
float InputSystem::LegacyAxis(std::string_view name) const {
    const Mouse* mouse = GetMouse();
    if (name == "Mouse X") return mouse ? mouse->Delta().x * kLegacyMouseAxisPerPixel : 0;
    if (name == "Mouse Y") return mouse ? mouse->Delta().y * kLegacyMouseAxisPerPixel : 0;
    if (name == "Mouse ScrollWheel")
        return mouse ? mouse->Scroll().y * kLegacyScrollAxisPerNotch : 0;
    if (name == "Horizontal") return KeyAxis("a", "d", "leftArrow", "rightArrow", false);
    if (name == "Vertical") return KeyAxis("s", "w", "downArrow", "upArrow", true);
    return 0;
}

std::optional<Vector2> InputSystem::PointerPosition() const {
    // A mouse takes precedence whenever there is one, even during a touch; the touchscreen is
    // consulted only without a mouse.
    if (const Mouse* mouse = GetMouse()) return mouse->Position();
    if (const Touchscreen* touchscreen = GetTouchscreen()) {
        std::optional<Touch> primary = touchscreen->PrimaryTouch();
        // A primary touch that is no longer down gives no position, not its last one.
        if (primary && primary->IsDown()) return primary->position;
    }
    return std::nullopt;
}

}  // namespace engine::input
