// SPDX-License-Identifier: MIT
#pragma once
// The fade state machine of the global loading panel: four named states driven by one integer
// parameter "State" (1 asks for the shown side, 2 for the hidden side), fading a canvas group.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Velmara3D::UI {

// States: "Idle 1" (hidden, the start), "Fade In", "Idle 2" (shown), "Fade Out". A request for
// the other side turns a running fade around from its current alpha. Transitions are taken in
// the component's Update, so a request shows in the state from the next frame on. Fades run on
// the real clock so that the panel also works while the game clock is paused. Main thread only.
class LoadingPanelAnimator : public engine::Component {
public:
    static constexpr const char* kHidden = "Idle 1";
    static constexpr const char* kFadeIn = "Fade In";
    static constexpr const char* kShown = "Idle 2";
    static constexpr const char* kFadeOut = "Fade Out";
    static constexpr const char* kStateParameter = "State";

    float fadeInDuration = 0.3f;   // seconds
    float fadeOutDuration = 0.3f;  // seconds
    // Faded and made to block the pointer while not hidden; taken from this object when unset.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    // Only the parameter "State" exists; other names are ignored (and read as 0).
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // The current state's name.
    const std::string& currentStateName() const { return state_; }
    bool MatchStateName(std::string_view name) const { return state_ == name; }

    void Awake() override;
    void Update() override;

private:
    void Apply();

    std::string state_ = kHidden;
    int stateParameter_ = 0;
    float alpha_ = 0;
};

}  // namespace Velmara3D::UI
