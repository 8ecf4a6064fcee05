// SPDX-License-Identifier: MIT
#pragma once
// The runtime's tween manager and the interface tweens built on it. The
// manager is ticked at the Tweens stage of every frame (after LateUpdate)
// with the game and real frame deltas. Every tween here names its component
// as target (for KillTarget) and is dropped silently once the component is
// destroyed.

#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Owns the runtime's TweenManager.
class TweenSystem : public RuntimeSystem {
public:
    TweenManager manager;
    void OnStage(FrameStage stage, Runtime& rt) override;
};

// The runtime's tween manager, created on first use.
TweenManager& Tweens(Runtime& rt);

// Scale of an object's transform (all three axes) from its current value.
TweenHandle TweenScale(Object& o, Vector3 to, float duration, TweenOptions options = {});
// Anchored position of an interface object from its current value.
TweenHandle TweenAnchoredPosition(Object& o, Vector2 to, float duration, TweenOptions options = {});
// Alpha of a canvas group from its current value.
TweenHandle TweenAlpha(CanvasGroup& g, float to, float duration, TweenOptions options = {});
// Colour of a graphic from its current value.
TweenHandle TweenColor(Graphic& g, Color to, float duration, TweenOptions options = {});
// Stops every tween that targets this object or any of its components.
int KillTweens(Runtime& rt, const Object& o);

}  // namespace engine::ui
