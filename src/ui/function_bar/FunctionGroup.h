// SPDX-License-Identifier: MIT
#pragma once
// The tools one mode puts on the function bar.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/function_bar/FunctionUnit.h"
#include "src/ui/localization/LocalizedString.h"

namespace Velmara3D::UI {

// The group id that is shown only while the network mode is a multiplayer one.
inline constexpr const char* kMultiplayerGroupId = "multiplayer";

// A plain record owned by its mode (by shared pointer); the bar keeps a shared pointer while
// the group is registered and tells groups apart by identity.
struct FunctionGroup {
    engine::Ref<engine::Component> relatedMode;        // the mode that owns the group
    Basic::Localization::LocalizedString groupName;    // not shown by the bar
    std::string groupId;                               // kMultiplayerGroupId hides it outside multiplayer
    std::vector<std::shared_ptr<FunctionUnit>> functions;  // in button order
};

}  // namespace Velmara3D::UI
