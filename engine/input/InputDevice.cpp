// SPDX-License-Identifier: MIT
#include "engine/input/InputDevice.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace engine::input {
namespace {

// Stores a device's input as a flat table of leaf controls and computes vectors, their components
// and half axes from it on each read. Leaves have to be added before the vectors that refer to
// them by index. Resolve turns a path into a ControlHandle, and Read, LeafOf and PathOf use its
// indices without checking them, so a handle is meant for the device that resolved it. Writing by
// name through InjectControl reaches leaves alone, and the vectors follow from them.
constexpr std::array<std::string_view, 4> kDirectionNames = {"up", "down", "left", "right"};

}  // namespace

InputDevice::InputDevice(std::string layout, std::vector<std::string> alsoMatches)
    : layout_(std::move(layout)), alsoMatches_(std::move(alsoMatches)) {}

bool InputDevice::MatchesLayout(std::string_view layout) const {
    if (layout == layout_) return true;
    return std::find(alsoMatches_.begin(), alsoMatches_.end(), layout) != alsoMatches_.end();
}

int InputDevice::AddLeaf(std::string name, bool isButton) {
    assert(!leafByName_.contains(name) && "control added twice");
    // This is the position the new control is about to take, so it is read before emplace_back.
    // Controls are only ever appended, which keeps the indices held by handles and vectors valid.
    int index = static_cast<int>(controls_.size());
    // Copies the name into the map, because the next line moves it away.
    leafByName_.emplace(name, index);
    controls_.emplace_back(std::move(name), isButton);
    return index;
}

int InputDevice::AddButton(std::string name) { return AddLeaf(std::move(name), true); }
int InputDevice::AddAxis(std::string name) { return AddLeaf(std::move(name), false); }

int InputDevice::IndexOf(std::string_view name) const {
    auto it = leafByName_.find(name);
    return it == leafByName_.end() ? -1 : it->second;
}

void InputDevice::AddAxisVector(std::string name, std::string_view xAxis, std::string_view yAxis) {
    // The name is copied here since it is moved into the map below. An axis vector leaves the last
    // two parts at -1, and ReadVector does not touch them.
    VectorControl vector{name, false, {IndexOf(xAxis), IndexOf(yAxis), -1, -1}};
    assert(vector.parts[0] >= 0 && vector.parts[1] >= 0 && "vector over unknown axes");
    vectorByName_.emplace(std::move(name), static_cast<int>(vectors_.size()));
    vectors_.push_back(std::move(vector));
}

void InputDevice::AddButtonVector(std::string name, std::string_view up, std::string_view down,
                                  std::string_view left, std::string_view right) {
    // ReadVector counts on this order of parts: up, down, left, right.
    VectorControl vector{name, true, {IndexOf(up), IndexOf(down), IndexOf(left), IndexOf(right)}};
    assert(std::all_of(std::begin(vector.parts), std::end(vector.parts),
                       [](int i) { return i >= 0; }));
    vectorByName_.emplace(std::move(name), static_cast<int>(vectors_.size()));
    vectors_.push_back(std::move(vector));
}

std::optional<ControlHandle> InputDevice::Resolve(std::string_view path) const {
    using Kind = ControlHandle::Kind;
    // Whole names are tried first, so a leaf whose own name holds a slash, such as "leftStick/x",
    // resolves to the stored control and not to a part of a vector.
    if (auto leaf = leafByName_.find(path); leaf != leafByName_.end())
        return ControlHandle{Kind::Leaf, leaf->second, 0};
    if (auto vec = vectorByName_.find(path); vec != vectorByName_.end())
        return ControlHandle{Kind::Vector, vec->second, 0};
    // Splits at the last slash: "leftStick/up" becomes the vector "leftStick" and the part "up".
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    auto vec = vectorByName_.find(path.substr(0, slash));
    if (vec == vectorByName_.end()) return std::nullopt;
    std::string_view part = path.substr(slash + 1);
    const VectorControl& vector = vectors_[static_cast<size_t>(vec->second)];
    // Button vectors offer only the computed x and y, axis vectors only the four directions. The
    // other names resolve only if a leaf has the full path as its name, which was tried above.
    if (vector.fromButtons) {
        if (part == "x") return ControlHandle{Kind::Component, vec->second, 0};
        if (part == "y") return ControlHandle{Kind::Component, vec->second, 1};
        return std::nullopt;
    }
    // The position in kDirectionNames is stored as the handle's component and Read casts it to
    // Direction, so the two orders must agree.
    for (size_t d = 0; d < kDirectionNames.size(); ++d)
        if (part == kDirectionNames[d])
            return ControlHandle{Kind::HalfAxis, vec->second, static_cast<int>(d)};
    return std::nullopt;
}

Vector2 InputDevice::ReadVector(const VectorControl& vector) const {
    auto value = [&](int part) {
        return controls_[static_cast<size_t>(vector.parts[part])].Value();
    };
    if (!vector.fromButtons) return {value(0), value(1)};
    // With buttons at 0 or 1, right alone gives (1, 0), and up together with down gives y = 1 - 1
    // = 0.
    return {value(3) - value(2), value(0) - value(1)};
}

InputValue InputDevice::Read(const ControlHandle& handle) const {
    using Kind = ControlHandle::Kind;
    // Leaves are dealt with first because their index points into controls_, while for the other
    // kinds it points into vectors_.
    if (handle.kind == Kind::Leaf)
        return InputValue::Scalar(controls_[static_cast<size_t>(handle.index)].Value());
    Vector2 v = ReadVector(vectors_[static_cast<size_t>(handle.index)]);
    switch (handle.kind) {
        case Kind::Vector:
            return InputValue::Vector(v);
        case Kind::Component:
            return InputValue::Scalar(handle.component == 0 ? v.x : v.y);
        case Kind::HalfAxis: {
            float along = 0;
            switch (static_cast<ControlHandle::Direction>(handle.component)) {
                case ControlHandle::Direction::Up:
                    along = v.y;
                    break;
                case ControlHandle::Direction::Down:
                    along = -v.y;
                    break;
                case ControlHandle::Direction::Left:
                    along = -v.x;
                    break;
                case ControlHandle::Direction::Right:
                    along = v.x;
                    break;
            }
            // A half axis reads 0 on its opposite side, never a negative value: with v.x = -0.5,
            // Left gives 0.5 and Right gives 0.
            return InputValue::Scalar(std::max(0.0f, along));
        }
        case Kind::Leaf:
            break;
    }
    return {};
}

const InputControl* InputDevice::LeafOf(const ControlHandle& handle) const {
    if (handle.kind != ControlHandle::Kind::Leaf) return nullptr;
    return &controls_[static_cast<size_t>(handle.index)];
}

// Builds the path from the device's main layout name, so a control bound through one of the
// alsoMatches names is still shown under the main one. The part after "<Layout>/" is in the form
// Resolve accepts.
std::string InputDevice::PathOf(const ControlHandle& handle) const {
    std::string path = "<" + layout_ + ">/";
    if (handle.kind == ControlHandle::Kind::Leaf)
        return path + controls_[static_cast<size_t>(handle.index)].Name();
    path += vectors_[static_cast<size_t>(handle.index)].name;
    if (handle.kind == ControlHandle::Kind::Component) path += handle.component == 0 ? "/x" : "/y";
    if (handle.kind == ControlHandle::Kind::HalfAxis) {
        path += "/";
        path += kDirectionNames[static_cast<size_t>(handle.component)];
    }
    return path;
}

bool InputDevice::InjectControl(std::string_view name, float value) {
    int index = IndexOf(name);
    if (index < 0) return false;
    controls_[static_cast<size_t>(index)].Set(value);
    return true;
}

const InputControl* InputDevice::FindControl(std::string_view name) const {
    int index = IndexOf(name);
    return index < 0 ? nullptr : &controls_[static_cast<size_t>(index)];
}

// The subclass hook runs last: it can already read the new FrameTime, and an edge it causes by
// setting a control is not wiped by the loop.
void InputDevice::BeginFrame(double realTime) {
    frameTime_ = realTime;
    for (InputControl& control : controls_) control.BeginFrame();
    OnBeginFrame();
}

}  // namespace engine::input
