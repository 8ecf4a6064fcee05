// SPDX-License-Identifier: MIT
#pragma once
// Gestures computed from a set of fingers of one frame (GestureSystem hands
// them out): their centre, their average movement (the drag), how far they
// spread apart or came together (the pinch) and how far they turned about
// their centre (the twist). Pure functions of the fingers given; the mouse
// wheel enters a pinch only through the arguments that name it. Fingers that
// lifted this frame count like the others: filter them out first when a
// gesture should ignore them (GestureSystem::GetFingers does by default).

#include <span>

#include "engine/gesture/Finger.h"
#include "engine/math/Vector.h"

namespace engine::gesture {

// Average screen position of the fingers, now and at the previous frame;
// (0, 0) for no fingers.
Vector2 ScreenCenter(std::span<const Finger> fingers);
Vector2 LastScreenCenter(std::span<const Finger> fingers);

// The drag: the fingers' average movement since the previous frame, in
// pixels or in scaled units (Finger::ScaledDelta); (0, 0) for no fingers.
Vector2 ScreenDelta(std::span<const Finger> fingers);
Vector2 ScaledDelta(std::span<const Finger> fingers);

// Average distance in pixels of the fingers from their centre, now and at the
// previous frame; 0 for fewer than two fingers.
float ScreenSpread(std::span<const Finger> fingers);
float LastScreenSpread(std::span<const Finger> fingers);

// The pinch as a scale: ScreenSpread / LastScreenSpread, above 1 while the
// fingers move apart (zoom in), below 1 while they come together, 1 for fewer
// than two fingers or a spread of 0. The wheel acts as a pinch: the result is
// multiplied by (1 + wheelSensitivity) to the power of `wheelNotches` (wheel
// notches of this frame, positive away from the user), so a notch away from
// the user zooms in like spreading fingers. A wheelSensitivity of 0 (or at or
// below -1, which has no meaning) leaves the wheel out.
float PinchScale(std::span<const Finger> fingers, float wheelSensitivity = 0,
                 float wheelNotches = 0);
// The same, with the wheel notches of this frame read from
// GestureSystem::Current() (none when there is no current system).
float PinchScaleWithWheel(std::span<const Finger> fingers, float wheelSensitivity);

// The pinch as a ratio to multiply a distance by: 1 / PinchScale, below 1
// while the fingers move apart (or the wheel turns away from the user), so a
// camera distance times this ratio comes closer.
float PinchRatio(std::span<const Finger> fingers, float wheelSensitivity = 0,
                 float wheelNotches = 0);
// The same, with the wheel of GestureSystem::Current().
float PinchRatioWithWheel(std::span<const Finger> fingers, float wheelSensitivity);

// The twist: how far the fingers turned about their centre since the previous
// frame, in degrees, positive counter-clockwise on the screen (y up), the
// average over the fingers (each in (-180, 180]). 0 for fewer than two
// fingers; a finger at the centre (now or before) adds no turn.
float TwistDegrees(std::span<const Finger> fingers);

}  // namespace engine::gesture
