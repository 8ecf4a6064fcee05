// SPDX-License-Identifier: MIT
#pragma once
// The breadcrumb of the local player's mode path: a row that reads root, arrow, child, arrow,
// ..., current mode, rebuilt from the installed ModePathSource whenever the path changes. Each
// mode is an indicator from `modeIndicatorTemplate` whose styled button shows the mode's name;
// arrows come from `arrowTemplate`. The row's layout is rebuilt every frame. `instance` is the
// one that woke last (one per scene). Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Velmara3D::UI::Basic {

class InteractionLogicIndicator : public engine::Component {
  public:
    static inline InteractionLogicIndicator* instance = nullptr;

    std::string modeIndicatorTemplate;
    std::string arrowTemplate;
    engine::Ref<engine::Object> layoutParent;
    std::vector<engine::Ref<engine::Object>> _indicators;
    std::vector<engine::Ref<engine::Object>> _arrows;
    engine::ui::RectTransform* _rootRt = nullptr;

    // Rebuilds the row from the current mode path (empty without a source).
    void RefreshLogicIndicator();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void AttachToSource();
    engine::Subscription installed_, changed_;
};

}  // namespace Velmara3D::UI::Basic
