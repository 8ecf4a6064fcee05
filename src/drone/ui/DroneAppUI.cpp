// SPDX-License-Identifier: MIT
#include "src/drone/ui/DroneAppUI.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "src/drone/DroneSensor.h"
#include "src/drone/Rotor.h"
#include "src/drone/ui/DroneNumberFormat.h"
#include "src/drone/ui/ShowText.h"

namespace Tolvik::VavodIdudazore {
namespace {

using AircraftState = DroneController::AircraftState;
using SpeedMode = DroneAdvancedController::SpeedMode;

// Drives the flight screen each frame from the drone's controllers and sensor. Events from the
// flight controller and from the status step share one list, which is aged, then shown in the
// pop-up, and only then added to by the status step, so an event new in that step first appears a
// frame later. Readouts and battery run on their own timers, while colours, prompt and status are
// decided every frame. A crash starts a delayed restart, tracked by a flag and a routine handle
// that must stay in step.
constexpr engine::Color kWarningRed{1, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// Attitude positioning hides the speed mode, and a missing advanced controller counts as Normal.
const char* BadgeText(const DroneController* drone, const DroneAdvancedController* advanced) {
    if (drone && drone->dronePositingMode == DronePositingMode::Attitude) return "mode-drone-speed-atti";
    switch (advanced ? advanced->speedMode : SpeedMode::Normal) {
        case SpeedMode::Cine:
            return "mode-drone-speed-cine";
        case SpeedMode::Sport:
            return "mode-drone-speed-sport";
        case SpeedMode::Normal:
            break;
    }
    return "mode-drone-speed-normal";
}

void Tint(engine::ui::Text* text, engine::Color colour) {
    if (text) text->color = colour;
}

}  // namespace

// The qualified name selects the free function; a plain ToPoint would find this member and call
// itself.
std::string DroneAppUI::ToPoint(float value) { return Tolvik::VavodIdudazore::ToPoint(value); }

AircraftEventPtr DroneAppUI::Event(AircraftEventType type, const char* text) const {
    return std::make_shared<AircraftEvent>(type, text);
}

void DroneAppUI::AddEvent(const AircraftEventPtr& e) {
    if (!e) return;
    bool matched = false;
    for (const AircraftEventPtr& live : currentAircraftEvents)
        if (live && live->message == e->message && live->eventType == e->eventType) {
            // The listed event is renewed and e is dropped, so a condition raised every frame
            // keeps one entry at its place in the list.
            live->time = 0;
            matched = true;
        }
    if (!matched) currentAircraftEvents.push_back(e);
}

void DroneAppUI::ResetGame() {
    DroneController* controller = drone.get();
    if (!controller) return;
    controller->PlaceAt(controller->home, engine::Quaternion::Euler(controller->homeRotation));
    controller->aircraftState = AircraftState::Locked;
    // A crashed rotor gives no power, so the drone could not lift off until these flags are
    // cleared.
    for (auto& rotor : controller->rotors)
        if (Rotor* r = rotor.get()) r->crash = false;
    controller->ResetPids();
}

engine::Routine DroneAppUI::resetGameInTenSecs() {
    co_await engine::Seconds(kRestartDelaySeconds);
    ResetGame();
    // Cleared only after the reset, so that a later crash can start a new countdown.
    resetCountDownStarted = false;
}

// Stopping the routine skips its own clearing of the flag, so the flag is cleared here; left set,
// it would block the countdown of the next crash.
void DroneAppUI::CancelPendingRestart() {
    restart_.Stop();
    resetCountDownStarted = false;
}

void DroneAppUI::Start() {
    // The drone has to be assigned before Start, as this is where its events are subscribed to.
    if (DroneController* controller = drone.get()) {
        // The callback holds a Ref instead of a bare this, and does nothing when the Ref yields
        // null.
        engine::Ref<DroneAppUI> self(this);
        eventSubscription_ = controller->AircraftEvent.Subscribe([self](const AircraftEventPtr& e) {
            if (DroneAppUI* ui = self.get()) ui->AddEvent(e);
        });
    }
}

void DroneAppUI::Badge() { ShowText(modeIndicator.get(), BadgeText(drone.get(), advancedController.get())); }

void DroneAppUI::AgeEvents(float dt) {
    // Erasing from the list while looping over it would invalidate the iterators, so the loop runs
    // over a copy.
    const std::vector<AircraftEventPtr> snapshot = currentAircraftEvents;
    for (const AircraftEventPtr& e : snapshot) {
        // The age is tested before dt is added. With a hold time of 2 and steps of 0.5, an event
        // reaches 2.5 in the fifth call and is erased in the sixth.
        if (e->time > eventHoldTime)
            std::erase(currentAircraftEvents, e);
        else
            e->time += dt;
    }
}

void DroneAppUI::PopUp() {
    // An index that no longer fits, for example after events expired, falls back to the oldest
    // event.
    if (_currentEvent < 0 || static_cast<size_t>(_currentEvent) >= currentAircraftEvents.size()) _currentEvent = 0;
    WarningPopUp* popUp = warningPopUp.get();
    if (!popUp) return;
    popUp->isShow = !currentAircraftEvents.empty();
    // The list must not be empty beyond this point, since the event is indexed without another
    // check.
    if (!popUp->isShow) return;
    const AircraftEvent& shown = *currentAircraftEvents[static_cast<size_t>(_currentEvent)];
    popUp->warningType = shown.eventType;
    popUp->textToDisplay = shown.message;
}

void DroneAppUI::Readouts(float dt) {
    _t1 += dt;
    if (_t1 <= velocityUpdateTime) return;
    // The remainder is discarded, so the real interval is a whole number of frames: at 0.2 s per
    // frame and an interval of 0.5, the texts refresh every 0.6 s. A missing sensor also waits for
    // the next interval.
    _t1 = 0;
    DroneController* controller = drone.get();
    DroneSensor* sensor = controller ? controller->sensors.get() : nullptr;
    if (!sensor) return;
    const engine::Vector3 v = sensor->rigidbodyV;
    float horizontal = std::sqrt(v.x * v.x + v.z * v.z);
    float vertical = v.y;
    const char* unit = "m/s";
    if (speedDisplayType == SpeedDisplayType::KilometerPerHour) {
        horizontal *= kKilometresPerHourPerMetrePerSecond;
        vertical *= kKilometresPerHourPerMetrePerSecond;
        unit = "km/h";
    }
    SetLabel(horizontalVel.get(), FormatSpeed(horizontal, unit));
    SetLabel(verticalVel.get(), FormatSpeed(vertical, unit));
    const engine::Vector3 at = sensor->gpsPosition;
    const float height = at.y - controller->home.y;
    SetLabel(verticalH.get(), ToPoint(height) + "m");
    // Kept between refreshes because HeightWarning reads it every frame. With a limit of 120 it
    // turns true above 119.7.
    _heightReachLimit = height > controller->heightLimit - kHeightWarningMargin;
    const float dx = at.x - controller->home.x, dz = at.z - controller->home.z;
    SetLabel(horizontalD.get(), ToPoint(std::sqrt(dx * dx + dz * dz)) + "m");
}

void DroneAppUI::HeightWarning() {
    // White is written back every frame too, which ends the blinking once the flag clears.
    engine::Color colour = kWhite;
    if (_heightReachLimit) {
        colour = kWarningRed;
        // Unscaled time keeps the blink rate independent of the game's time scale.
        colour.a = blinkCurve.Evaluate(static_cast<float>(runtime().time().unscaledTime));
    }
    Tint(verticalH.get(), colour);
    Tint(verticalHLabel.get(), colour);
    Tint(verticalVel.get(), colour);
}

void DroneAppUI::Battery(float dt) {
    _t2 += dt;
    if (_t2 <= batteryUpdateTime) return;
    _t2 = 0;
    DroneAdvancedController* advanced = advancedController.get();
    if (!advanced) return;
    // The display repaints each frame but gets a new value only once per interval.
    if (BatteryDisplay* battery = batteryDisplay.get()) battery->percentage = advanced->batteryPercentage;
    SetLabel(flightTimeEstimation.get(), FormatFlightTime(advanced->flightTimeEstimation));
}

std::string DroneAppUI::PromptAndStatus() {
    DroneController* controller = drone.get();
    DroneAdvancedController* advanced = advancedController.get();
    FlightStatusMonitor* status = monitor.get();
    Velmara3D::UI::Basic::BottomPromptBox* prompt = takeOffPromptBox.get();
    // Defaults are set first, so a missing drone leaves a normal status, a hidden prompt and an
    // empty text.
    if (status) status->statusType = StatusType::normal;
    if (prompt) prompt->isShow = false;
    if (!controller) return {};
    // Sampled once, so the frame in which the user restarts still shows the crash prompt and
    // status.
    const bool crashed = advanced && advanced->isCrashed;

    const char* promptText = nullptr;
    // Each later test overwrites the earlier choice, so landing wins over the aircraft state and a
    // crash over both.
    if (controller->aircraftState == AircraftState::Locked) promptText = "mode-drone-prompt-takeoff";
    if (controller->aircraftState == AircraftState::Idle) promptText = "mode-drone-prompt-lift";
    if (controller->inLanding) promptText = "mode-drone-prompt-landing";
    if (crashed) {
        promptText = "mode-drone-prompt-restart-mobile";
        auto* proxy = inputProxy.get();
        if (proxy && proxy->GetButtonDown("TakeOff")) {
            // The user's restart replaces the automatic one.
            CancelPendingRestart();
            ResetGame();
        } else if (!resetCountDownStarted) {
            // Without this flag every frame of a crash would start another restart routine.
            resetCountDownStarted = true;
            restart_ = StartRoutine(resetGameInTenSecs());
        }
    }
    if (prompt && promptText) {
        prompt->isShow = true;
        ShowText(prompt->label.get(), promptText);
    }

    const bool locked = controller->aircraftState == AircraftState::Locked;
    std::string text;
    StatusType type = StatusType::normal;
    // The base text depends on positioning and lock; the checks below replace it in rising
    // priority, so their order matters.
    if (controller->dronePositingMode == DronePositingMode::Attitude) {
        type = StatusType::warningA;
        text = locked ? "mode-drone-allow-takeoff-atti" : "mode-drone-in-flight-atti";
    } else {
        text = locked ? "mode-drone-allow-takeoff" : "mode-drone-limit-height";
    }
    if (advanced && advanced->batteryPercentage < kLowBatteryFraction) {
        // Raised every frame while the battery is low, which renews the live event; it expires
        // only after the condition ends.
        AddEvent(Event(AircraftEventType::Error, kLowBatteryEventText));
        type = StatusType::error;
        text = "mode-drone-low-battery-severe";
    }
    if (controller->OutOfFence()) {
        type = StatusType::error;
        text = "mode-drone-no-fly-zone";
    }
    if (crashed) {
        type = StatusType::error;
        AddEvent(Event(AircraftEventType::Error, "mode-drone-prompt-crash"));
        text = "mode-drone-rotor-crash";
    }
    if (status) status->statusType = type;

    // Raises an event without touching the status text. With a limit of 120 it starts at 119.9,
    // inside the band where the readout is already red.
    if (DroneSensor* sensor = controller->sensors.get())
        if (sensor->gpsPosition.y - controller->home.y >= controller->heightLimit - kHeightEventMargin)
            AddEvent(Event(AircraftEventType::Error, "mode-drone-prompt-over-120"));
    return text;
}

void DroneAppUI::Update() {
    const float dt = static_cast<float>(runtime().time().deltaTime);
    Badge();
    // Ageing comes before the pop-up so that an event expiring in this frame is not shown again.
    AgeEvents(dt);
    PopUp();
    Readouts(dt);
    HeightWarning();
    Battery(dt);
    std::string text = PromptAndStatus();
    if (FlightStatusMonitor* status = monitor.get()) status->displayText = std::move(text);
}

}  // namespace Tolvik::VavodIdudazore
