// SPDX-License-Identifier: MIT
#pragma once
// Shows which body model the local user wears: a picture and a left/right
// selector titled by the models' names. It only displays the current choice
// (the model is chosen in the editor): a step of the arrows shows the current
// model again. Needs AvatarManager::Instance; main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "src/ui/widgets/HorizontalSelector.h"

namespace Velmara3D::Modes::PersonViewMode {

class AvatarSelector : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> avatarImage;
    engine::Ref<UI::Basic::HorizontalSelector> horizontalSelector;

    // The picture of model `index` and the selector at it; an index outside
    // the models changes nothing.
    void DisplayAvatar(int index);

    void Start() override;
    void Update() override;

  private:
    engine::Subscription selection_;
};

}  // namespace Velmara3D::Modes::PersonViewMode
