// SPDX-License-Identifier: MIT
#pragma once
// Reads an automation script. The file is a JSON object with one key,
// "steps", an array of step objects run in order; each names its kind in
// "do" and takes only the keys of that kind:
//
//   {"do": "wait", "frames": 10}            or "seconds": 1.5 (real clock)
//   {"do": "waitUntil", "path": "Canvas/Login", "active": true, "timeout": 10}
//   {"do": "expect", "path": "Canvas/Login/Title", "text": "Welcome"}
//   {"do": "expect", "path": "SiteCamera", "position": [0, 170, -230], "within": 0.5}
//   {"do": "waitUntil", "mode": "overview-mode", "timeout": 10}
//   {"do": "waitUntil", "door": "canteen-door", "isOn": true, "leaf": 0, "angle": [0, 265, 0], "within": 2}
//        (waitUntil and expect take exactly one of "exists": bool,
//         "active": bool, "text": string, "position": [x, y, z] (world
//         metres; "within" metres, default 0.01), "interactable": bool
//         (active, its own widget switched on and no canvas group above
//         turning input off), "mode": string (the id of the local
//         player's current mode; no "path") and "door": string (a
//         networked door's stable id; no "path"; "isOn" is its state; with
//         "angle", leaf "leaf" (default 0) must be within "within" degrees
//         (default 1) of those local Euler angles); "timeout" in seconds,
//         default 30)
//   {"do": "click", "path": "Canvas/Login/Ok", "button": "left"}   right, middle
//   {"do": "drag", "path": "Canvas/Window/Caption", "by": [120, -40], "steps": 5}
//        (or "to": "Canvas/Other" to drop on another object's centre)
//   {"do": "type", "path": "Canvas/Login/Username", "text": "alice", "submit": true}
//   {"do": "press", "key": "space"}    or "action": "Player/Jump"
//   {"do": "hold", "key": "w", "seconds": 2}   frames/seconds optional; "value" -1..1
//        (held for that long, then released; without a length it stays held
//         until a "release" step)
//   {"do": "release", "action": "Player/Fire"}
//   {"do": "enterMode", "mode": "person-view-mode", "timeout": 10}
//        (the local player asks to enter the mode; the step ends once the
//         mode with that id is the current one)
//   {"do": "networkMode", "start": "host", "port": 7790, "timeout": 30}
//        ("start": "singlePlayerHost" (no port: the program's own),
//         "host" (with "port") or "join" (with "address" and "port"); the
//         program changes its network mode as its menu would, and the step
//         ends once the change is done and the requested mode is current;
//         a change that ends in another mode (a refused join falls back to a
//         single-player host) fails the script)
//   {"do": "screenshot", "file": "shot.png"}
//   {"do": "quit", "code": 0}
//
// Anything else (an unknown key, a wrong type, a number out of range, an
// unknown keyboard key, a path with an empty name) refuses the whole script.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/automation/Script.h"

namespace engine::automation {

// Longest wait a script may ask for, so that no script runs forever.
inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr long kMaxWaitFrames = 216000;  // an hour at 60 frames per second
inline constexpr double kDefaultTimeoutSeconds = 30;
inline constexpr int kMaxDragSteps = 1000;
// Largest "within" of a position condition, metres.
inline constexpr double kMaxDistance = 100000;
inline constexpr double kDefaultWithin = 0.01;
// Largest leaf index and default "within" (degrees) of a door condition.
inline constexpr long kMaxDoorLeaf = 1000;
inline constexpr double kDefaultDoorWithinDegrees = 1;

struct ScriptParseResult {
    std::optional<Script> script;
    // When script is empty: "<source>: <reason>" for the file as a whole, or
    // "<source>: steps[<index>]: <reason>" for one step.
    std::string error;
};

// Parses script text; `source` names it in messages and in Script::source.
ScriptParseResult ParseScript(std::string_view json, std::string source);
// Reads and parses a script file (a missing or unreadable file is an error).
ScriptParseResult LoadScript(const std::filesystem::path& file);

}  // namespace engine::automation
