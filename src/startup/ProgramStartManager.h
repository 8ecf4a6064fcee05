// SPDX-License-Identifier: MIT
#pragma once
// Scene 0: shows the splash page for kSplashSeconds, closes it, loads the
// sign-in scene in place of the open scenes and then fades out the black
// screen behind it. Every wait is on the real clock, so a paused game clock
// does not hold the start-up. The component's root object moves into the
// persistent scene when it wakes, so that the black screen outlives scene 0
// and the sequence can finish after the load.
//
// A scene component; the pages are scene data and may be null. Main thread
// only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/pages/PageAnimationManager.h"

namespace Velmara3D::UI::LoadingScenes {

// Seconds the splash page stays, and the pause after it starts closing.
inline constexpr double kSplashSeconds = 2.0;
inline constexpr double kSplashCloseSeconds = 0.5;

class ProgramStartManager : public engine::Component {
  public:
    engine::Ref<Basic::PageAnimationManager> splashScreenPage;
    engine::Ref<Basic::PageAnimationManager> blackScreen;
    int loadSceneIndex = 1;

    // The sequence has run to its end.
    bool finished() const { return finished_; }

    void Awake() override;
    void Start() override;

  private:
    engine::Routine Sequence();
    bool finished_ = false;
};

}  // namespace Velmara3D::UI::LoadingScenes
