// SPDX-License-Identifier: MIT
#pragma once
// The navigation mode ("person-navigation-mode"): guides the walking person
// to a focal point. Entered above the person view with a
// Functions::Inspection::NavigationDestination (the information panel's
// destinations pass one); the person keeps walking with the person view's
// controls. On entry it asks the road net once for a route from where the
// body stands to the ground below the focal point, draws that route in the
// world, keeps a straight line from the body to the point, and opens its
// tool window (route length, destination, a way back).
//
// Entered without a destination (the person view's navigation button, or a
// restore before its state arrives) it searches nothing and opens no window;
// a restored state brings the saved route back as it was. The route routine
// runs on this component, so a route that arrives after the mode was left is
// never drawn.
//
// Mode state: {"path": route text form, "focalPoint": instance id of the
// FocalPoint, "destinationFocalPointBelonging": instance id of the
// inspectable's object, "startPosition": {"x","y","z"} as text}; an absent
// destination or belonging is written as -1. Main thread only.

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"
#include "src/modes/Mode.h"
#include "src/modes/PersonViewMode/PersonViewModeController.h"
#include "src/world/focal/FocalPoint.h"
#include "src/world/focal/IInspectable.h"
#include "src/world/roads/NavigationPath.h"

namespace Velmara3D::Modes::NavigationMode {

inline constexpr const char* kPersonNavigationModeId = "person-navigation-mode";
// Written for a destination or belonging that is not there.
inline constexpr int kNoInstanceId = -1;

class PersonNavigationModeController : public Mode {
  public:
    engine::Ref<Functions::Inspection::FocalPoint> destinationFocalPoint;
    engine::Ref<Functions::Inspection::IInspectable> DestinationFocalPointBelonging;
    engine::Ref<engine::Object> destination;  // the focal point's object
    engine::Ref<engine::render::LineRenderer> navigationPathLine;
    engine::Ref<engine::render::LineRenderer> directToDestinationLine;
    Functions::Navigation::RoadSystem::NavigationPath pathResult;
    engine::Vector3 startPosition;
    engine::Vector3 lineShift{0, 0.2f, 0};
    // How far below the focal point the ground is looked for, metres.
    float rayCastMaxDistanceToGround = 5;

    // The parent mode as the person view; null when it is none.
    PersonViewMode::PersonViewModeController* ParentMode() const;

    void OnModeInitializedAsLocalPlayer(const ModeParameter& parameter) override;
    void OnDisableInput() override {}
    void OnEnableInput() override {}
    std::optional<std::string> SerializeModeState() override;
    // Errors are logged; what was read before an error stays.
    void DeserializeModeState(const std::optional<std::string>& state) override;

    // Asks the road net for the route from the body to the ground below the
    // destination (the point itself when nothing is within
    // rayCastMaxDistanceToGround below it); the answer replaces pathResult
    // and is drawn. Nothing without a destination, a body or a road net.
    void FindPath();
    // Sets the route line to the points of pathResult (an empty route clears it).
    void RefreshLine();
    // The end of the route: the ground below the destination, or the point.
    engine::Vector3 RouteGoal() const;

    void Update() override;

  private:
    void UpdateDirectLine();
};

}  // namespace Velmara3D::Modes::NavigationMode
