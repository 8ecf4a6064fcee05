// SPDX-License-Identifier: MIT
#pragma once
// Scales a root canvas with the screen: the interface is laid out for
// `referenceResolution` (canvas units) and the canvas's scale factor follows
// the screen so that the same layout fills other sizes. With ScreenMatchMode
// Expand (the default) the canvas is never smaller than the reference in
// either direction, so whatever fits the reference fits every screen; on a
// screen of another shape the canvas grows in the longer direction. Shrink
// is the opposite (the canvas never larger); MatchWidthOrHeight blends the
// two ratios in log space by `matchWidthOrHeight` (0 width, 1 height).
//
// Put it on the canvas object; it does nothing on a nested canvas, which
// takes its root's scale. The factor is set when the scaler wakes or is
// enabled and again every frame (a window resized, a field changed); setting
// an unchanged factor costs nothing. Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine::ui {

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;  // 0..1, MatchWidthOrHeight only

    // The scale factor for a screen of `width` x `height` pixels; 1 for a
    // reference or a screen that is not positive.
    static float ScaleFor(int width, int height, Vector2 reference, ScreenMatchMode mode, float match);

    // Applies the factor for the current screen to the canvas at once.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace engine::ui
