// SPDX-License-Identifier: MIT
#include "engine/input/InputAction.h"

#include "engine/input/BindingPath.h"

namespace engine::input {
namespace {

// Computes an action's value and press edges from the devices, once per Update. Resolve turns
// binding paths into device handles and is repeated when the device version or the mask changes.
// Evaluate then picks the strongest reading, the action's own processors shape it, and the press
// point decides whether it counts as held. The cache holds raw pointers to devices and into
// bindings_, so it has to be dropped before either of them changes under it.
InputValue ApplyAll(const std::vector<InputProcessor>& processors, InputValue value) {
    for (const InputProcessor& processor : processors) value = processor.Apply(value);
    return value;
}

}  // namespace

void InputAction::EdgeSummary::Add(const InputDevice& device, const ControlHandle& handle) {
    const InputControl* leaf = device.LeafOf(handle);
    // A release alone sets neither flag; a tap needs both edges on the same button in one frame.
    if (!leaf || !leaf->IsButton() || !leaf->WasPressedThisFrame()) return;
    wentDown = true;
    tap = tap || leaf->WasReleasedThisFrame();
}

// RestValue() reads controlType_, so that member must stay declared before value_.
InputAction::InputAction(std::string name, ActionType type, ControlType controlType)
    : name_(std::move(name)), type_(type), controlType_(controlType), value_(RestValue()) {}

void InputAction::AddBinding(InputBinding binding) {
    bindings_.push_back(std::move(binding));
    // push_back may move the bindings that the cached entries point to.
    cache_ = Cache();
}

float InputAction::ReadFloat() const {
    return value_.type == ValueType::Scalar ? value_.v.x : value_.Magnitude();
}

InputValue InputAction::RestValue() const {
    // A Vector2 action keeps its vector shape even when nothing is actuated.
    return controlType_ == ControlType::Vector2 ? InputValue::Vector({}) : InputValue::Scalar(0);
}

void InputAction::ClearState() {
    value_ = RestValue();
    held_ = pressedThisFrame_ = releasedThisFrame_ = false;
    // Only the active control is cleared; the resolved bindings remain usable.
    cache_.active.reset();
}

void InputAction::SetEnabled(bool enabled) {
    // Repeating the current setting must not wipe the held state or ask for a new baseline.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    ClearState();
    needsBaseline_ = enabled;
}

// The active control and the resolved bindings both hold device pointers, so the whole cache goes.
void InputAction::ForgetDevices() { cache_ = Cache(); }

void InputAction::Resolve(std::span<const std::unique_ptr<InputDevice>> devices,
                          std::uint64_t deviceVersion, const std::string* bindingMask) {
    cache_ = Cache();
    cache_.deviceVersion = deviceVersion;
    if (bindingMask) cache_.mask = *bindingMask;
    auto bind = [&](const std::string& text, const std::vector<InputProcessor>& processors,
                    std::vector<Bound>& out) {
        std::optional<BindingPath> path = BindingPath::Parse(text);
        // A path that does not parse binds nothing, while a valid one binds on each matching
        // device that has the control.
        if (!path) return;
        for (const auto& device : devices) {
            if (!device->MatchesLayout(path->layout)) continue;
            if (auto handle = device->Resolve(path->control))
                out.push_back({device.get(), *handle, &processors});
        }
    };
    for (const InputBinding& binding : bindings_) {
        if (!binding.MatchesMask(bindingMask)) continue;
        ResolvedBinding resolved{&binding, {}, {}};
        if (binding.IsComposite()) {
            // Parts without a matching control keep an empty slot, so the indexes still agree with
            // the composite's part order.
            resolved.parts.resize(binding.parts.size());
            for (size_t p = 0; p < binding.parts.size(); ++p)
                for (const InputBinding::Part& part : binding.parts[p])
                    bind(part.path, part.processors, resolved.parts[p]);
        } else {
            bind(binding.path, binding.processors, resolved.controls);
        }
        cache_.bindings.push_back(std::move(resolved));
    }
}

void InputAction::Consider(Best& best, InputValue value, const Bound* control) {
    float magnitude = value.Magnitude();
    // The strict comparison keeps the earlier reading on a tie and never lets a zero reading
    // become the active control.
    if (magnitude > best.magnitude) best = {value, magnitude, control};
}

InputAction::Best InputAction::EvaluateComposite(const ResolvedBinding& binding,
                                                 EdgeSummary& edges) const {
    std::vector<InputValue> partValues(binding.parts.size());
    Best strongestPart;
    for (size_t p = 0; p < binding.parts.size(); ++p) {
        Best bestOfPart;
        for (const Bound& bound : binding.parts[p]) {
            Consider(bestOfPart, ApplyAll(*bound.processors, bound.device->Read(bound.handle)),
                     &bound);
            edges.Add(*bound.device, bound.handle);
        }
        partValues[p] = bestOfPart.value;
        // Tracked apart from the part values, because the composite's result does not tell which
        // control drove it.
        if (bestOfPart.magnitude > strongestPart.magnitude) strongestPart = bestOfPart;
    }
    InputValue value =
        ApplyAll(binding.binding->processors, binding.binding->composite->Evaluate(partValues));
    // The control can be null beside a nonzero value: a "1DAxis" from 0 to 1 at rest gives 0.5.
    // That can still beat a weaker binding, and Update then leaves no active control.
    return {value, value.Magnitude(), strongestPart.control};
}

InputAction::Best InputAction::Evaluate(EdgeSummary& edges) const {
    Best best{RestValue(), 0, nullptr};
    for (const ResolvedBinding& binding : cache_.bindings) {
        if (binding.binding->IsComposite()) {
            Best composite = EvaluateComposite(binding, edges);
            // The active control of a composite is its strongest part; a
            // composite at rest has none even when its value is not zero.
            if (composite.magnitude > best.magnitude) best = composite;
            continue;
        }
        for (const Bound& bound : binding.controls) {
            Consider(best, ApplyAll(*bound.processors, bound.device->Read(bound.handle)), &bound);
            edges.Add(*bound.device, bound.handle);
        }
    }
    return best;
}

void InputAction::Update(std::span<const std::unique_ptr<InputDevice>> devices,
                         std::uint64_t deviceVersion, const std::string* bindingMask) {
    if (!enabled_) return;
    // No mask is stored as an empty optional, which differs from any string, so switching a mask
    // on or off also resolves again.
    bool maskChanged = bindingMask ? cache_.mask != *bindingMask : cache_.mask.has_value();
    if (cache_.deviceVersion != deviceVersion || maskChanged)
        Resolve(devices, deviceVersion, bindingMask);

    EdgeSummary edges;
    Best best = Evaluate(edges);
    bool tap = edges.tap, wentDown = edges.wentDown;
    value_ = ApplyAll(processors_, best.value);
    // This magnitude is from before the action's own processors, so a control may be active even
    // if they reduce value_ to zero.
    if (best.control && best.magnitude > 0)
        cache_.active = *best.control;
    else
        cache_.active.reset();

    bool wasHeld = held_;
    held_ = value_.Magnitude() >= pressPoint_;
    if (needsBaseline_) {
        // First frame after enabling: a control that was already down counts
        // as held before, one that went down in this frame as a new press.
        needsBaseline_ = false;
        // Controls that are not buttons report no edge here, so one already past the press point
        // counts as held before, unless some bound button went down in this frame.
        wasHeld = held_ && !wentDown;
    }
    // A tap on an idle action has held_ false and tap true, so both edges come out true although
    // held_ never rose. If another control holds the action at the end of that frame, only the
    // press is reported.
    pressedThisFrame_ = !wasHeld && (held_ || tap);
    releasedThisFrame_ = wasHeld ? !held_ : (tap && !held_);
}

ControlInfo InputAction::Describe(const Bound& bound) {
    ControlInfo info;
    info.path = bound.device->PathOf(bound.handle);
    // Read from the device at the time of the call and without processors, so it can differ from
    // ReadValue().
    info.value = bound.device->Read(bound.handle);
    if (const InputControl* leaf = bound.device->LeafOf(bound.handle); leaf && leaf->IsButton()) {
        info.isButton = true;
        info.isPressed = leaf->IsPressed();
        info.wasPressedThisFrame = leaf->WasPressedThisFrame();
        info.wasReleasedThisFrame = leaf->WasReleasedThisFrame();
    }
    return info;
}

std::optional<ControlInfo> InputAction::ActiveControl() const {
    if (!enabled_ || !cache_.active) return std::nullopt;
    return Describe(*cache_.active);
}

std::vector<ControlInfo> InputAction::Controls() const {
    std::vector<ControlInfo> controls;
    if (!enabled_) return controls;
    // Lists what the last Resolve found, in binding order; a control reached by two bindings
    // appears twice.
    for (const ResolvedBinding& binding : cache_.bindings) {
        for (const Bound& bound : binding.controls) controls.push_back(Describe(bound));
        for (const auto& part : binding.parts)
            for (const Bound& bound : part) controls.push_back(Describe(bound));
    }
    return controls;
}

}  // namespace engine::input
