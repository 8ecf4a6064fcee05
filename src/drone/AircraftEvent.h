// SPDX-License-Identifier: MIT
#pragma once
// What the flight controller reports to the flight screen: a kind and a
// localization id, with the event's age. Events are shared: the raiser
// creates one and every subscriber gets the same object and may keep it
// (the flight screen ages and drops them). Main thread only.

#include <functional>
#include <memory>
#include <string>

namespace Tolvik::VavodIdudazore {

enum class AircraftEventType { Normal = 0, Warning = 1, Error = 2 };

struct AircraftEvent {
    AircraftEvent(AircraftEventType type, std::string text) : eventType(type), message(std::move(text)) {}
    AircraftEventType eventType;
    std::string message;  // a localization id, or a fixed text shown as it is
    float time = 0;       // age in seconds
};

using AircraftEventPtr = std::shared_ptr<AircraftEvent>;
using AircraftEventHandler = std::function<void(const AircraftEventPtr&)>;

}  // namespace Tolvik::VavodIdudazore
