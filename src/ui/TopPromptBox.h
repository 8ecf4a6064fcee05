// SPDX-License-Identifier: MIT
#pragma once
// One short notice at the top of the screen: it stays, fades while its slot collapses, and
// destroys itself. The hub stacks the live prompts every frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::UI {

// On the top prompt template. When it starts it waits `waitTime` seconds, then closes its page
// and tweens `fadeOutState` from 0 to 1 over `fadeOutTime` seconds, then destroys its object;
// all on the game clock. The page must not control its object's activation (a deactivated
// prompt would stop before it destroys itself). Main thread only.
class TopPromptBox : public engine::Component {
public:
    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<Basic::Localization::LocalizedText> textLabel;
    float fadeOutTime = 1;      // seconds of the fade and collapse
    float height = 30;          // canvas units of the prompt's slot
    float fadeOutState = 0;     // 0 = full slot, 1 = collapsed
    float waitTime = 3;         // seconds before the fade
    engine::Ref<Basic::PageAnimationManager> pageAnimationManager;

    void Start() override;

private:
    engine::Routine MainCoroutine();
};

}  // namespace Velmara3D::UI
