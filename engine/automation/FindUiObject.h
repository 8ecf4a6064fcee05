// SPDX-License-Identifier: MIT
#pragma once
// Finds an object by its path of names, the way scripts name interface
// objects: "Canvas/LoginWindow/Username" is the child "Username" of the child
// "LoginWindow" of a root canvas object named "Canvas". When no root canvas
// has the first name, root objects of the loaded scenes (the persistent one
// included) are tried. Objects being destroyed count as gone. When several
// objects match, the first one active in the hierarchy wins, else the first.

#include <string>
#include <string_view>

#include "engine/core/Runtime.h"

namespace engine::automation {

// The object, or null when nothing matches.
Object* FindUiObject(Runtime& runtime, std::string_view path);
// Why `path` finds nothing, naming where it stops, for script messages:
// "Canvas/LoginWindow has no child \"Cancel\" (its children: Username, Ok)"
// or "no root canvas or root object is named \"Canvass\"". Empty when the
// path finds an object.
std::string DescribeMissing(Runtime& runtime, std::string_view path);

}  // namespace engine::automation
