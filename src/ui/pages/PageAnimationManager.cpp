// SPDX-License-Identifier: MIT
#include "src/ui/pages/PageAnimationManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/UiTweens.h"

namespace Velmara3D::UI::Basic {

namespace {

// Opens and closes a page with an optional animation. OpenPage and ClosePage cancel the opposite
// animations and start a routine, which sets the state, starts the tweens of the chosen style,
// waits for the duration and then raises its event. Each run has a shared Animation record, held
// by both the list and the routine, through which CancelAll can stop the routine and its tweens. A
// style this check does not know skips both tweens and waiting, but the state changes and the
// event still happen.
bool IsKnownStyle(PageAnimationStyle style) {
    return style == PageAnimationStyle::ZoomPop || style == PageAnimationStyle::SimpleFade ||
           style == PageAnimationStyle::Slide;
}

}  // namespace

void PageAnimationManager::Start() { TakeReferences(); }

void PageAnimationManager::TakeReferences() {
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    // The object's transform may have been replaced since, so it is looked up again each time.
    _rectTransform = engine::ui::GetRectTransform(gameObject());
}

void PageAnimationManager::OpenPage() {
    // Activation comes first, because the check below turns away a page that is still inactive.
    // Without control over activation, the page has to be active already.
    if (controlActivationStateOfObject) {
        object().SetActive(true);
    } else if (!object().activeInHierarchy()) {
        return;
    }
    if (!object().activeInHierarchy()) return;  // an inactive parent keeps the page shut
    // Every running closing is cancelled, also one that outlived an earlier closing and left
    // InAnimation clear: its end step would otherwise shut the page that is now opening.
    CancelAll(_closings);
    auto animation = std::make_shared<Animation>();
    // The record is listed before its routine starts, so a ClosePage called from within the
    // routine's first step can already find and cancel it.
    _openings.push_back(animation);
    animation->routine = StartRoutine(Opening(animation));
    // Drops records whose wait is over, including the new one if its routine has already run
    // through without waiting.
    std::erase_if(_openings, [](const auto& a) { return a->finished; });
}

void PageAnimationManager::ClosePage() {
    // A page that is already inactive is left alone: no routine starts and `onPageClosed` is not
    // raised.
    if (!object().activeInHierarchy()) return;
    CancelAll(_openings);
    auto animation = std::make_shared<Animation>();
    _closings.push_back(animation);
    animation->routine = StartRoutine(Closing(animation));
    std::erase_if(_closings, [](const auto& a) { return a->finished; });
}

void PageAnimationManager::CancelAll(AnimationList& animations) {
    engine::TweenManager& tweens = engine::ui::Tweens(runtime());
    for (const auto& animation : animations) {
        // Stopping the routine is not enough when the cancel comes from a listener that this same
        // routine is calling; the flag tells it to leave the state alone once the call returns.
        animation->cancelled = true;
        animation->routine.Stop();
        // Stopping the tweens too lets the newer animation set the final look even when the
        // two durations differ.
        for (engine::TweenHandle tween : animation->tweens) tweens.Kill(tween);
    }
    animations.clear();
}

engine::Routine PageAnimationManager::Opening(std::shared_ptr<Animation> animation) {
    pageState = PageState::Opening;
    InAnimation = true;
    // The wait is a timer of its own and does not watch the tweens, so it must use the same
    // duration that AnimateOpening gives them.
    if (AnimateOpening(*animation)) co_await engine::Seconds(openingAnimationDuration);
    animation->finished = true;
    engine::Ref<PageAnimationManager> self(this);
    // Listeners run while `pageState` is still Opening and `InAnimation` is still set; both change
    // only after the event.
    onPageOpened.Invoke();
    // A listener may have destroyed the page at once, or closed it again; then the state is
    // no longer this opening's to set.
    if (!self || animation->cancelled) co_return;
    InAnimation = false;
    pageState = PageState::Open;
}

engine::Routine PageAnimationManager::Closing(std::shared_ptr<Animation> animation) {
    pageState = PageState::Closing;
    InAnimation = true;
    if (AnimateClosing(*animation)) co_await engine::Seconds(closingAnimationDuration);
    animation->finished = true;
    engine::Ref<PageAnimationManager> self(this);
    // The object is deactivated before the event, so listeners find the page already inactive,
    // with `pageState` still Closing. If a listener reopens the page, OpenPage marks this record
    // cancelled and the lines after the event leave the new opening's state as it is.
    if (controlActivationStateOfObject) object().SetActive(false);
    onPageClosed.Invoke();
    if (!self || animation->cancelled) co_return;
    InAnimation = false;
    pageState = PageState::Closed;
}

// Starts the tweens of the opening style and returns whether there is anything to wait for.
bool PageAnimationManager::AnimateOpening(Animation& animation) {
    if (!IsKnownStyle(openingAnimationStyle)) return false;
    // Refreshes the cached transform before the tweens below use it.
    TakeReferences();
    const float duration = openingAnimationDuration;
    switch (openingAnimationStyle) {
        case PageAnimationStyle::ZoomPop:
            TweenScale(animation, openingZoomPopScale, 1, duration, engine::EaseType::OutSine);
            TweenAlpha(animation, 0, 1, duration, engine::EaseType::OutSine);
            break;
        case PageAnimationStyle::SimpleFade:
            TweenAlpha(animation, 0, 1, duration, engine::kDefaultEase);
            break;
        case PageAnimationStyle::Slide:
            RecordOriginalPosition();
            TweenAlpha(animation, 0, 1, duration, engine::kDefaultEase);
            // Slides from the offset point back to rest: with rest at (0, 0), direction (0, -1)
            // and length 200, the page starts at (0, -200).
            TweenPosition(animation,
                          _originalPosition + openingSlideDirection * openingSlideLength,
                          _originalPosition, duration);
            break;
    }
    return true;
}

// Runs the opposite way to AnimateOpening: the scale leaves 1, alpha falls to 0 and a slide moves
// away from the rest position.
bool PageAnimationManager::AnimateClosing(Animation& animation) {
    if (!IsKnownStyle(closingAnimationStyle)) return false;
    TakeReferences();
    const float duration = closingAnimationDuration;
    switch (closingAnimationStyle) {
        case PageAnimationStyle::ZoomPop:
            TweenScale(animation, 1, closingZoomPopScale, duration, engine::EaseType::InSine);
            TweenAlpha(animation, 1, 0, duration, engine::EaseType::InSine);
            break;
        case PageAnimationStyle::SimpleFade:
            TweenAlpha(animation, 1, 0, duration, engine::kDefaultEase);
            break;
        case PageAnimationStyle::Slide:
            RecordOriginalPosition();
            TweenAlpha(animation, 1, 0, duration, engine::kDefaultEase);
            TweenPosition(animation, _originalPosition,
                          _originalPosition + closingSlideDirection * closingSlideLength,
                          duration);
            break;
    }
    return true;
}

void PageAnimationManager::RecordOriginalPosition() {
    // Recorded once and then kept. A slide cut short at 120 from rest would otherwise be read as
    // the new rest position, and the page would drift with each interruption.
    if (_isOriginalPositionInitialized || _rectTransform == nullptr) return;
    _originalPosition = _rectTransform->anchoredPosition();
    _isOriginalPositionInitialized = true;
}

void PageAnimationManager::TweenAlpha(Animation& animation, float from, float to,
                                      float duration, engine::EaseType ease) {
    // The lambdas capture this counted-on handle instead of the manager, so a step that comes
    // after the group is gone does nothing.
    engine::Ref<engine::ui::CanvasGroup> group = _canvasGroup;
    if (!group) return;
    // The start value is written at once, so the page does not keep its old look until the tween's
    // first step.
    group->alpha = from;
    animation.tweens.push_back(engine::ui::Tweens(runtime()).To(
        from, to, duration, [group](float a) { if (group) group->alpha = a; },
        engine::TweenOptions{.ease = ease,
                             .target = group.get(),
                             .alive = [group] { return static_cast<bool>(group); }}));
}

// Scales all three axes alike, setting the start scale directly before the tween takes over.
void PageAnimationManager::TweenScale(Animation& animation, float from, float to,
                                      float duration, engine::EaseType ease) {
    engine::Ref<PageAnimationManager> self(this);
    transform().SetLocalScale({from, from, from});
    animation.tweens.push_back(engine::ui::Tweens(runtime()).To(
        engine::Vector3{from, from, from}, engine::Vector3{to, to, to}, duration,
        [self](engine::Vector3 s) { if (self) self->transform().SetLocalScale(s); },
        engine::TweenOptions{.ease = ease,
                             .target = this,
                             .alive = [self] { return static_cast<bool>(self); }}));
}

void PageAnimationManager::TweenPosition(Animation& animation, engine::Vector2 from,
                                         engine::Vector2 to, float duration) {
    // Without a rectangle the slide is left out, while the fade and the wait of the same animation
    // still run.
    if (_rectTransform == nullptr) return;
    engine::Ref<PageAnimationManager> self(this);
    _rectTransform->SetAnchoredPosition(from);
    animation.tweens.push_back(engine::ui::Tweens(runtime()).To(
        from, to, duration,
        [self](engine::Vector2 p) {
            if (!self) return;
            // The rectangle is looked up at every step, because the transform may be replaced
            // while the tween runs and a captured pointer would then be stale.
            if (auto* rect = engine::ui::GetRectTransform(self->gameObject())) {
                rect->SetAnchoredPosition(p);
            }
        },
        engine::TweenOptions{.target = this, .alive = [self] { return static_cast<bool>(self); }}));
}

}  // namespace Velmara3D::UI::Basic
