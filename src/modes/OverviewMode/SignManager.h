// SPDX-License-Identifier: MIT
#pragma once
// The overview's groups of focal-point signs, one scene object per group in
// the site's sign-group order; each group is shown or hidden as a whole.
// Main thread only.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Velmara3D::Modes::OverviewMode {

class SignManager : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> focalPointGroups;
    // Told after a group was shown or hidden, so that the scene's places of
    // that group (and their labels) follow; may be unset.
    std::function<void(int index, bool activeState)> onFocalPointActiveStateChanged;

    // Whether group `index` is active; an index outside the groups (a
    // caller's error) reads false.
    bool GetFocalPointActiveState(int index) const;
    // Shows or hides group `index`; an index outside the groups does nothing.
    void SetFocalPointActiveState(int index, bool activeState);
};

}  // namespace Velmara3D::Modes::OverviewMode
