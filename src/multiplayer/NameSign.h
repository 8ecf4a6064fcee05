// SPDX-License-Identifier: MIT
#pragma once
// Name signs over other players' modes. The mode stack asks the panel for a
// sign when another player's mode starts; the sign follows the mode's sign
// location on the screen and fades out when it is behind the camera, hidden
// behind scenery, the account has no name yet, or no game camera is active.
//
// A sign lives as long as its mode and goes in the first frame after the
// mode is gone. Interface components. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/accounts/UserAccount.h"

namespace engine::render {
class Camera;
}

namespace Velmara3D::Multiplayer::UI {

inline constexpr float kSignSmoothTimeSeconds = 0.1f;
inline constexpr float kSignShortDistance = 0.2f;     // metres the obstruction ray starts off the sign
inline constexpr float kSignPointerAlpha = 0.03f;     // above it the sign takes pointer input

// What a sign shows and follows: the mode (its lifetime), the mode's sign
// location in the world and the account of the mode's stack.
struct PlayerSignTarget {
    engine::Ref<engine::Component> targetMode;
    std::function<engine::Vector3()> location;
    std::function<std::optional<AccountManagement::UserAccount>()> account;
};

// Whether the sign at `sign` is hidden from a camera at `camera` looking
// along `viewDirection`: it is behind the camera, or `blocked(origin,
// direction, length)` reports something on the segment from the sign toward
// the camera. The segment starts `shortDist` off the sign and ends at the
// camera, so nothing behind the camera can hide a sign.
bool SignObstructed(engine::Vector3 camera, engine::Vector3 viewDirection, engine::Vector3 sign, float shortDist,
                    const std::function<bool(engine::Vector3, engine::Vector3, float)>& blocked);

class PlayerSign : public engine::Component {
  public:
    PlayerSignTarget target;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::Object> layoutText, layoutRoot;
    engine::Ref<engine::ui::Canvas> _canvas;
    float _velocity = 0;
    float smoothTime = kSignSmoothTimeSeconds;
    float shortDistance = kSignShortDistance;
    // The active game camera; empty: the camera activation manager's.
    std::function<engine::render::Camera*()> activeCamera;

    bool GetIsObstructed(float shortDist) const;

    void Start() override;
    void LateUpdate() override;

  private:
    engine::render::Camera* Camera() const;
};

class PlayerSignsPanel : public engine::Component {
  public:
    static inline PlayerSignsPanel* Instance = nullptr;
    engine::Ref<engine::Object> layoutRoot;
    // Builds one sign under the given parent; empty: BuildPlayerSign.
    std::function<PlayerSign*(engine::Object& parent)> playerSignTemplate;

    PlayerSign* CreatePlayerSign(PlayerSignTarget target);

    void Awake() override;
    void OnDestroy() override;
};

// A sign: a rounded plate with the player's name, pivot at its bottom centre.
PlayerSign* BuildPlayerSign(engine::Object& parent);

}  // namespace Velmara3D::Multiplayer::UI
