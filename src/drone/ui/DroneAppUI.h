// SPDX-License-Identifier: MIT
#pragma once
// The flight screen, the overlay of the owner's drone simulation mode. It
// collects the flight controller's events (a repeat of a live event only
// renews it; an event is dropped 2 s after it was last raised), refreshes
// speeds, height and distance every `velocityUpdateTime` seconds and the
// battery every `batteryUpdateTime` seconds, and decides every frame the
// speed-mode badge, the prompt at the bottom and the status line by
// priority (a crash wins over the fence, the fence over a low battery).
// A crashed drone goes back home 10 s after the crash was first shown,
// unless the user restarts it with "TakeOff" first: that restart cancels the
// pending one, so a drone already flying again is never pulled home.
//
// Number texts use NumberCulture::Current(). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Text.h"
#include "src/drone/AircraftEvent.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"
#include "src/drone/ui/BatteryDisplay.h"
#include "src/drone/ui/FlightStatusMonitor.h"
#include "src/drone/ui/WarningPopUp.h"
#include "src/input/InputProxy.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/widgets/BottomPromptBox.h"

namespace Tolvik::VavodIdudazore {

inline constexpr const char* kLowBatteryEventText = "飞机电量严重不足，请及时充电";

class DroneAppUI : public engine::Component {
  public:
    enum class SpeedDisplayType { MeterPerSecond = 0, KilometerPerHour = 1 };

    static constexpr float kLowBatteryFraction = 0.1f;
    // The height readout turns red this close to the height cap, metres.
    static constexpr float kHeightWarningMargin = 0.3f;
    // The over-height event is raised this close to the cap, metres.
    static constexpr float kHeightEventMargin = 0.1f;
    static constexpr float kRestartDelaySeconds = 10;
    static constexpr float kKilometresPerHourPerMetrePerSecond = 3.6f;

    engine::Ref<engine::ui::Text> horizontalVel, verticalVel, verticalH, horizontalD;
    engine::Ref<engine::ui::Text> verticalHLabel;
    engine::Ref<DroneController> drone;
    engine::Ref<DroneAdvancedController> advancedController;
    float velocityUpdateTime = 0.5f;  // seconds
    float batteryUpdateTime = 1;      // seconds
    float _t1 = 0, _t2 = 0;
    engine::Ref<engine::ui::Text> flightTimeEstimation;
    engine::Ref<Velmara3D::UI::Basic::Localization::LocalizedText> modeIndicator;
    engine::Ref<Velmara3D::InputManagement::InputSystem::InputProxy> inputProxy;
    SpeedDisplayType speedDisplayType = SpeedDisplayType::MeterPerSecond;
    engine::Ref<BatteryDisplay> batteryDisplay;
    engine::Ref<FlightStatusMonitor> monitor;
    engine::Ref<WarningPopUp> warningPopUp;
    std::vector<AircraftEventPtr> currentAircraftEvents;  // oldest first
    float eventHoldTime = 2;                              // seconds
    int _currentEvent = 0;
    engine::Ref<Velmara3D::UI::Basic::BottomPromptBox> takeOffPromptBox;
    std::vector<engine::Ref<engine::Object>> lines;  // guide lines 0, 1, 2
    bool resetCountDownStarted = false;
    bool _heightReachLimit = false;
    engine::AnimationCurve blinkCurve;  // alpha of the blinking readouts over real seconds

    // Renews every live event with the same type and text (ordinal), or
    // appends `e` when none matched. A null event is ignored.
    void AddEvent(const AircraftEventPtr& e);
    // Restarts the drone at home, locked, its rotors whole and its loops
    // reset; the battery is not refilled.
    void ResetGame();
    // Waits 10 s of game time, then restarts and clears resetCountDownStarted.
    engine::Routine resetGameInTenSecs();
    static std::string ToPoint(float value);

    void Start() override;
    void Update() override;

  private:
    void Badge();
    void AgeEvents(float dt);
    void PopUp();
    void Readouts(float dt);
    void HeightWarning();
    void Battery(float dt);
    // The status text for the frame; also raises the status events.
    std::string PromptAndStatus();
    void CancelPendingRestart();
    AircraftEventPtr Event(AircraftEventType type, const char* text) const;

    engine::Subscription eventSubscription_;
    engine::RoutineHandle restart_;
};

}  // namespace Tolvik::VavodIdudazore
