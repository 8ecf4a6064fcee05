// SPDX-License-Identifier: MIT
#include "engine/automation/EvaluateCondition.h"

#include <cstdio>
#include <optional>

#include "engine/automation/FindUiObject.h"
#include "engine/automation/ScriptHooks.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::automation {
namespace {

// Answers script conditions with a verdict and a phrase saying what was found. EvaluateCondition
// sends modes and doors to the ScriptHooks functions and looks up an object by path for the other
// kinds, anew on each call, so nothing is remembered between tests. The phrase describes the state
// found whether or not the condition holds. DescribeCondition words what was asked for and needs
// no runtime.
std::optional<std::string> LabelOf(const Object& o) {
    if (auto* text = o.GetComponent<ui::Text>()) return text->text();
    if (auto* field = o.GetComponent<ui::InputField>()) return field->text();
    if (auto* text = o.GetComponentInChildren<ui::Text>()) return text->text();
    return std::nullopt;
}

std::string Metres(double d) {
    char buf[32];
    // Three significant digits: 12.345 prints as 12.3, and 1234.5 as 1.23e+03. Door angles go
    // through here as well as distances.
    std::snprintf(buf, sizeof buf, "%.3g", d);
    return buf;
}

std::string PointText(Vector3 p) {
    return "(" + Metres(p.x) + ", " + Metres(p.y) + ", " + Metres(p.z) + ")";
}

// Whether a person could operate the object now: it is shown, its own widget
// (if it is one) is switched on, and no canvas group above turns input off.
ConditionResult InteractableCondition(const Object& o, bool expected) {
    // Left empty until an obstacle is found, so the text doubles as the flag. Only the first
    // obstacle is named, and an object without a Selectable can still be blocked by a canvas
    // group.
    std::string state;
    if (!o.activeInHierarchy())
        state = "it is inactive";
    else if (auto* widget = o.GetComponent<ui::Selectable>(); widget && !widget->interactable())
        state = "its widget is switched off";
    else if (!ui::EffectiveGroupState(&o).interactable)
        state = "a canvas group at or above it takes no input";
    const bool interactable = state.empty();
    if (interactable) state = "it is interactable";
    // When the object is expected not to be interactable, any of the obstacles satisfies the
    // condition, and the phrase says which.
    return {interactable == expected, state};
}

ConditionResult ModeCondition(const ScriptCondition& c) {
    // The hook may be unset, so it is tested before the call. No hook, no player and an empty mode
    // each fail the condition, even when the wanted mode is empty too.
    if (!ScriptHooks::currentModeId) return {false, "this program reports no modes"};
    std::optional<std::string> current = ScriptHooks::currentModeId();
    if (!current) return {false, "there is no local player"};
    if (current->empty()) return {false, "the local player has no mode"};
    return {*current == c.mode, "the current mode is \"" + *current + "\""};
}

std::string DoorName(const ScriptCondition& c) { return "door \"" + c.door + "\""; }

// The door's state, then (when asked) how far its leaf is turned from the
// wanted angles: the angle between the two rotations, so that equal turns
// written differently ([0, -95, 0] and [0, 265, 0]) match.
ConditionResult DoorCondition(Runtime& runtime, const ScriptCondition& c) {
    if (!ScriptHooks::readDoor) return {false, "this program reports no doors"};
    std::optional<DoorReading> door = ScriptHooks::readDoor(runtime, c.door);
    if (!door) return {false, "there is no " + DoorName(c)};
    std::string state = door->isOn ? "it is open" : "it is closed";
    bool holds = door->isOn == c.expected;
    if (!c.hasAngle) return {holds, state};
    // Leaves count from 0, so a door with two has leaves 0 and 1. The negative test comes before
    // the cast, which would turn -1 into a huge index. A bad index fails the condition even if the
    // door is open or closed as wanted.
    if (c.leaf < 0 || static_cast<size_t>(c.leaf) >= door->leaves.size())
        return {false, state + " and has " + std::to_string(door->leaves.size()) + " leaves"};
    const Quaternion at = door->leaves[static_cast<size_t>(c.leaf)];
    const float off = Quaternion::Angle(at, Quaternion::Euler(c.angle));
    // Both parts must hold: a leaf 5 degrees off with a tolerance of 10 passes only if the open
    // state matched too.
    holds = holds && off <= c.within;
    // The angles printed may be written differently from the wanted ones; the degrees away are
    // what was compared.
    return {holds, state + ", leaf " + std::to_string(c.leaf) + " at " + PointText(at.EulerAngles()) + ", " +
                       Metres(off) + " degrees away"};
}

}  // namespace

ConditionResult EvaluateCondition(Runtime& runtime, const ScriptCondition& c) {
    // Modes and doors are not found by path, so they are answered before the object lookup.
    if (c.kind == ConditionKind::Mode) return ModeCondition(c);
    if (c.kind == ConditionKind::Door) return DoorCondition(runtime, c);
    Object* o = FindUiObject(runtime, c.path);
    // Built only when the lookup failed, since DescribeMissing searches the scenes again for each
    // shorter path.
    const std::string missing =
        o ? std::string() : "it is not there: " + DescribeMissing(runtime, c.path);
    switch (c.kind) {
        case ConditionKind::Exists:
            // The one kind that a missing object can satisfy: expecting it gone holds, with the
            // missing text as the state.
            return {(o != nullptr) == c.expected, o ? "it is there" : missing};
        case ConditionKind::Active:
            // A missing object does not count as inactive; the condition fails whichever state was
            // expected.
            if (!o) return {false, missing};
            return {o->activeInHierarchy() == c.expected,
                    o->activeInHierarchy() ? "it is active" : "it is inactive"};
        case ConditionKind::Text: {
            if (!o) return {false, missing};
            std::optional<std::string> label = LabelOf(*o);
            if (!label) return {false, "it has no text label"};
            // The label is tried as written and then without its tags, so a script may give either
            // form. The phrase quotes it with the tags.
            bool shows = *label == c.text || ui::StripRichText(*label) == c.text;
            return {shows, "it shows \"" + *label + "\""};
        }
        case ConditionKind::Interactable:
            if (!o) return {false, missing};
            return InteractableCondition(*o, c.expected);
        case ConditionKind::Position: {
            if (!o) return {false, missing};
            const Vector3 at = o->transform().position();
            const float off = Vector3::Distance(at, c.position);
            // The tolerance is inclusive: exactly 0.5 m away passes with a tolerance of 0.5. As
            // with texts and modes, `expected` plays no part.
            return {off <= c.within, "it is at " + PointText(at) + ", " + Metres(off) + " m away"};
        }
        case ConditionKind::Mode:
        case ConditionKind::Door:
            break;  // answered above
    }
    // An empty result does not hold and has no phrase.
    return {};
}

std::string DescribeCondition(const ScriptCondition& c) {
    switch (c.kind) {
        case ConditionKind::Exists:
            return c.path + (c.expected ? " exists" : " is gone");
        case ConditionKind::Active:
            return c.path + (c.expected ? " is active" : " is inactive");
        case ConditionKind::Text:
            return c.path + " shows \"" + c.text + "\"";
        case ConditionKind::Interactable:
            return c.path + (c.expected ? " is interactable" : " is not interactable");
        case ConditionKind::Position:
            return c.path + " is within " + Metres(c.within) + " m of " + PointText(c.position);
        case ConditionKind::Mode:
            return "the current mode is \"" + c.mode + "\"";
        case ConditionKind::Door:
            // The angle part appears only when the condition has one, matching DoorCondition,
            // which ignores the leaf otherwise.
            return DoorName(c) + (c.expected ? " is open" : " is closed") +
                   (c.hasAngle ? " with leaf " + std::to_string(c.leaf) + " within " + Metres(c.within) +
                                     " degrees of " + PointText(c.angle)
                               : std::string());
    }
    return c.path;
}

}  // namespace engine::automation
