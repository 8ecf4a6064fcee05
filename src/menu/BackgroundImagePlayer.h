// SPDX-License-Identifier: MIT
#pragma once
// The main menu's background: pictures of the site shown one at a time with
// a caption, a random one at start and another random one (the same may come
// again) every `swapInterval` seconds, cross-faded over `swapDuration`. With
// no pictures nothing is shown. Scene component; main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI::Menu {

struct ImageData {
    std::string textId;  // caption id; empty or blank: no caption
    std::string image;   // picture id
};

class BackgroundImagePlayer : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> mainImageDisplay, temporaryImageDisplay;
    engine::Ref<engine::ui::CanvasGroup> temporaryImageCanvasGroup;
    int currentImage = 0;
    std::vector<ImageData> backgroundImages;
    float swapInterval = 20;  // seconds
    float swapDuration = 2;   // seconds
    float _accumulatedTime = 0;
    engine::Ref<engine::ui::CanvasGroup> tipBox;
    engine::Ref<Basic::Localization::LocalizedText> tipText;
    // A random index in [0, count); empty: the runtime's own random source.
    std::function<int(int count)> randomIndex;

    void Start() override;
    void Update() override;

  private:
    int Pick();
    engine::Routine Swap(int index, float duration);
};

}  // namespace Velmara3D::UI::Menu
