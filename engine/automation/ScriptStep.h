// SPDX-License-Identifier: MIT
#pragma once
// One step of an automation script, as read from its JSON file (ParseScript
// checks every field; a ScriptStep that came from there is well formed).
// Plain data; which fields a step uses depends on its kind.

#include <cstdint>
#include <string>

#include "engine/automation/ScriptHooks.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEventData.h"

namespace engine::automation {

enum class StepKind {
    Wait,        // `frames` frames or `seconds` seconds of real time
    WaitUntil,   // until `condition` holds; fails after `timeoutSeconds`
    Click,       // move to the centre of `path`, press and release `button`
    Drag,        // press on `path`, move to `toPath` (or by `by`) in `dragSteps`, release
    Type,        // click `path`, type `text` into it, then Enter when `submit`
    Press,       // `action` or `key` down for one frame, then up
    Hold,        // `action` or `key` down (at `value`); up again after frames/seconds when given
    Release,     // `action` or `key` up
    Screenshot,  // the last drawn frame as a PNG at `file`
    Expect,      // `condition` holds now, or the script fails
    Quit,        // ends the program with `code`
    EnterMode,   // the local player enters `mode`; waits until it is current
    NetworkMode, // starts `network` (at `address`:`port`); waits until it is reached
    Look,        // the local person looks along `yaw` and `pitch` (degrees), or at the object at `path`
};

// What WaitUntil and Expect test about the object at a path.
enum class ConditionKind {
    Exists,  // the object is there (active or not) and not being destroyed
    Active,  // it is active in the hierarchy
    Text,    // its label shows `text`
    Position,  // its world position is within `within` metres of `position`
    Mode,      // the local player's current mode is `mode` (no path)
    Interactable,  // it is active and takes input: its own widget flag and every
                   // canvas group above allow it
    Door,      // the door `door` is open (`expected`), and its `leaf` within `within` degrees of `angle`
};

struct ScriptCondition {
    ConditionKind kind = ConditionKind::Exists;
    std::string path;
    bool expected = true;  // Exists, Active, Interactable: whether it should hold or not
    std::string text;      // Text: the text the label should show
    Vector3 position{};    // Position: where the object should be (world, metres)
    float within = 0.01f;  // Position: how far from it it may be
    std::string mode;      // Mode: the mode id
    // Door (no path): the door's stable id; `expected` is its state (open or
    // not); when `hasAngle`, leaf `leaf` must be within `within` degrees of
    // the local Euler angles `angle` (degrees).
    std::string door;
    bool hasAngle = false;
    int leaf = 0;
    Vector3 angle{};
};

struct ScriptStep {
    StepKind kind = StepKind::Wait;
    int index = 0;  // position in the script's "steps" array, from 0

    // Wait, Hold: how long; < 0 when not given.
    long frames = -1;
    double seconds = -1;
    // WaitUntil, EnterMode, NetworkMode: real seconds before it fails.
    double timeoutSeconds = 30;
    ScriptCondition condition;

    // Click, Drag, Type: the interface object, a path of names from a root
    // canvas ("Canvas/LoginWindow/Username").
    std::string path;
    ui::PointerButton button = ui::PointerButton::Left;
    // Drag: the object to drop on, or (when `toPath` is empty) a movement in
    // screen pixels, y up; the number of pointer moves on the way.
    std::string toPath;
    Vector2 by{};
    int dragSteps = 5;
    // Type: UTF-8 text; `submit` sends Enter afterwards.
    std::string text;
    bool submit = false;

    // Press, Hold, Release: exactly one of an action ("Map/Action" or a bare
    // name) and a keyboard key ("space", "f", "leftShift").
    std::string action;
    std::string key;
    float value = 1;  // Hold: the control's value while held

    std::string file;  // Screenshot
    int code = 0;      // Quit: exit code 0..255

    // EnterMode: the mode id. NetworkMode: the mode to start, the address to
    // join and the port to host on or join.
    std::string mode;
    NetworkModeRequest network = NetworkModeRequest::SinglePlayerHost;
    std::string address;
    std::uint16_t port = 0;

    // Look: heading about the up axis and pitch (down positive), degrees;
    // with a `path` the object's world position is looked at instead.
    float yaw = 0;
    float pitch = 0;
};

// A short name of the kind as scripts write it ("waitUntil").
const char* StepKindName(StepKind kind);

}  // namespace engine::automation
