// SPDX-License-Identifier: MIT
#include "engine/automation/ScriptControl.h"

#include <memory>
#include <vector>

#include "engine/input/BindingPath.h"
#include "engine/input/ScriptedDevice.h"

namespace engine::automation {
namespace {

// The binding mask of the asset that holds `action` (none: every binding).
const std::string* MaskOf(const input::InputSystem& system, const input::InputAction& action) {
    // Compares addresses, not names, because actions in different assets may share a name. The
    // action must therefore be the input system's own object and not a copy; the returned pointer
    // refers into its asset.
    for (const auto& asset : system.Assets())
        for (const input::InputActionMap& map : asset->Maps())
            for (const input::InputAction& a : map.Actions())
                if (&a == &action) return asset->BindingMask() ? &*asset->BindingMask() : nullptr;
    return nullptr;
}

// The order of the result is the order of preference in ForAction. Two passes put plain bindings
// before the parts of composites, whatever their order in the action. Paths that do not parse are
// left out.
std::vector<input::BindingPath> CandidatePaths(const input::InputSystem& system,
                                               const input::InputAction& action) {
    const std::string* mask = MaskOf(system, action);
    std::vector<input::BindingPath> out;
    for (const input::InputBinding& b : action.Bindings())
        if (!b.IsComposite() && b.MatchesMask(mask))
            if (auto p = input::BindingPath::Parse(b.path)) out.push_back(*p);
    for (const input::InputBinding& b : action.Bindings())
        if (b.IsComposite() && b.MatchesMask(mask))
            for (const auto& part : b.parts)
                for (const input::InputBinding::Part& p : part)
                    if (auto parsed = input::BindingPath::Parse(p.path)) out.push_back(*parsed);
    return out;
}

// The device is only built here, not added to the system, so that ForAction can drop it if it
// lacks the control. An unnamed layout gets exactly the one button the path asks for.
std::unique_ptr<input::InputDevice> MakeDevice(const input::BindingPath& path) {
    if (path.layout == "Keyboard") return std::make_unique<input::Keyboard>();
    if (path.layout == "Mouse") return std::make_unique<input::Mouse>();
    if (path.layout == "Gamepad") return std::make_unique<input::Gamepad>();
    if (path.layout == "Touchscreen") return std::make_unique<input::Touchscreen>();
    auto scripted = std::make_unique<input::ScriptedDevice>(path.layout);
    scripted->AddButton(path.control);
    return scripted;
}

std::optional<ScriptControl> ForAction(input::InputSystem& system, const std::string& name,
                                       std::string* why) {
    const input::InputAction* action = system.FindAction(name);
    if (!action) {
        *why = "no input action \"" + name + "\"";
        return std::nullopt;
    }
    std::vector<input::BindingPath> paths = CandidatePaths(system, *action);
    // Paths form the outer loop, so binding order decides before device order: if the first
    // binding is for a gamepad and the second for a keyboard, and both are present, the gamepad is
    // used.
    for (const input::BindingPath& p : paths)
        for (const auto& device : system.Devices())
            if (device->MatchesLayout(p.layout) && device->FindControl(p.control))
                return ScriptControl{device.get(), p.control};
    // Reached only when no present device has a matching control, so a script can press an action
    // on a machine without that device.
    for (const input::BindingPath& p : paths) {
        std::unique_ptr<input::InputDevice> device = MakeDevice(p);
        if (!device->FindControl(p.control)) continue;
        // The system takes ownership and the control keeps the address of the device it now holds.
        return ScriptControl{&system.AddDevice(std::move(device)), p.control};
    }
    *why = "input action \"" + name + "\" has no binding to a button or axis a device can have";
    return std::nullopt;
}

}  // namespace

std::optional<ScriptControl> ResolveScriptControl(input::InputSystem& system,
                                                  const std::string& action, const std::string& key,
                                                  std::string* why) {
    // A non-empty action wins and the key is then not looked at; the parser makes sure that only
    // one of them is given.
    if (!action.empty()) return ForAction(system, action, why);
    input::Keyboard* keyboard = system.GetKeyboard();
    if (!keyboard) keyboard = &system.AddKeyboard();
    if (!keyboard->FindControl(key)) {
        *why = "unknown key \"" + key + "\"";
        return std::nullopt;
    }
    return ScriptControl{keyboard, key};
}

bool InjectScriptControl(input::InputSystem& system, const ScriptControl& control, float value) {
    // The stored pointer is only compared with the devices present, never followed, because its
    // device may be gone. The value goes through the matching entry of the list.
    for (const auto& device : system.Devices())
        if (device.get() == control.device) return device->InjectControl(control.control, value);
    return false;
}

}  // namespace engine::automation
