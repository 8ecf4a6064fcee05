// SPDX-License-Identifier: MIT
#pragma once
// Opens and closes one page of the interface with a zoom-pop, fade or slide animation.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/pages/PageAnimationStyle.h"
#include "src/ui/pages/PageState.h"

namespace Velmara3D::UI::Basic {

// A component on the page's own object (which should carry a CanvasGroup and a RectTransform;
// without them the alpha or the scale/position part of an animation is skipped).
//
// OpenPage/ClosePage start a step routine: the state goes Opening (Closing), the page's look is
// tweened on the game clock over the duration, then the end step raises onPageOpened
// (onPageClosed) and the state becomes Open (Closed). A newer animation of the other direction
// cancels the older one (its end step never runs, its tweens are stopped); two animations of
// the same direction both run to their end steps. With controlActivationStateOfObject, opening
// activates the object and the end of closing deactivates it. Main thread only.
class PageAnimationManager : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;  // taken at start, or at first use
    engine::ui::RectTransform* _rectTransform = nullptr;  // this object's; taken likewise

    float openingAnimationDuration = 0.3f;  // seconds
    PageAnimationStyle openingAnimationStyle = PageAnimationStyle::ZoomPop;
    float openingSlideLength = 100;  // canvas units
    // The page comes from resting position + direction * length.
    engine::Vector2 openingSlideDirection{0, -1};
    float openingZoomPopScale = 0.8f;  // start scale of the zoom-pop opening

    float closingAnimationDuration = 0.3f;  // seconds
    PageAnimationStyle closingAnimationStyle = PageAnimationStyle::ZoomPop;
    float closingSlideLength = 100;  // canvas units
    // The page leaves towards resting position + direction * length.
    engine::Vector2 closingSlideDirection{0, -1};
    float closingZoomPopScale = 0.8f;  // end scale of the zoom-pop closing

    bool controlActivationStateOfObject = false;
    PageState pageState = PageState::Closed;
    engine::Event<> onPageOpened;  // raised when an opening ends
    engine::Event<> onPageClosed;  // raised when a closing ends
    bool InAnimation = false;      // an opening or closing is running

    // The resting anchored position, recorded by the first slide of either direction and used
    // for every later slide.
    bool _isOriginalPositionInitialized = false;
    engine::Vector2 _originalPosition;

    // With controlActivationStateOfObject the object is activated first; otherwise an object
    // that is not active in the hierarchy is left alone. The opening runs only when the object
    // is then active in the hierarchy (an inactive parent starts nothing).
    void OpenPage();
    // Starts the closing when the object is active in the hierarchy; otherwise does nothing
    // (the state stays as it is, Open included).
    void ClosePage();

    void Start() override;

private:
    // One running opening or closing: its routine and the tweens it started.
    struct Animation {
        engine::RoutineHandle routine;
        std::vector<engine::TweenHandle> tweens;
        bool cancelled = false;  // a newer animation of the other direction took over
        bool finished = false;   // its end step ran
    };
    using AnimationList = std::vector<std::shared_ptr<Animation>>;

    void TakeReferences();
    void CancelAll(AnimationList& animations);
    void RecordOriginalPosition();
    // Starts the tweens of one direction; false for a style outside the list.
    bool AnimateOpening(Animation& animation);
    bool AnimateClosing(Animation& animation);
    engine::Routine Opening(std::shared_ptr<Animation> animation);
    engine::Routine Closing(std::shared_ptr<Animation> animation);
    void TweenAlpha(Animation& animation, float from, float to, float duration,
                    engine::EaseType ease);
    void TweenScale(Animation& animation, float from, float to, float duration,
                    engine::EaseType ease);
    void TweenPosition(Animation& animation, engine::Vector2 from, engine::Vector2 to,
                       float duration);

    AnimationList _openings;
    AnimationList _closings;
};

}  // namespace Velmara3D::UI::Basic
