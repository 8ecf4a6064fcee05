// SPDX-License-Identifier: MIT
#pragma once
// Helpers for rebuilding rows of interface objects.

#include "engine/core/Object.h"

namespace Velmara3D::UI::Basic {

// Removes every child of `parent` at once from its children (so counts, indices and layouts
// see only what is created next) and destroys them at the end of the frame.
void DestroyChildren(engine::Object& parent);

}  // namespace Velmara3D::UI::Basic
