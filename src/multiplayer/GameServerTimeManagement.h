// SPDX-License-Identifier: MIT
#pragma once
// Drives the sky clock of a dedicated server from its settings: every frame
// while `enableGameServerTimeControl` is set it copies the day and night
// lengths and the simulation switch from the game server manager's settings,
// switches the clock's simulation, and sets the day-cycle length to one
// minute with the day length factor by day (time of day strictly between
// `dayTimeRangeStart` and `dayTimeRangeEnd` hours) or the night length factor
// otherwise. So a length in the settings reads as minutes per whole day. The
// first step sets both factors, so neither part of the day runs at the
// clock's default pace before the driver first reaches it.
//
// A scene component beside the game server manager. The sky model belongs to
// the scene's sky owner and is reached through `environmentManager`. A length
// the clock refuses (0 or negative, as a missing key gives) leaves the clock's
// factor as it was, with one warning per refused value. Main thread only.

#include <functional>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/env/SkyTimeWeather.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

class GameServerManager;

// Hours of the day's bounds: 6 and 19 themselves count as night.
inline constexpr float kDayTimeRangeStartHours = 6;
inline constexpr float kDayTimeRangeEndHours = 19;

class GameServerTimeManagement : public engine::Component {
  public:
    // The scene's sky, time and weather model; empty or null: nothing to drive.
    std::function<engine::env::SkyTimeWeather*()> environmentManager;
    engine::Ref<GameServerManager> gameServerManager;  // null: GameServerManager::Instance
    bool enableGameServerTimeControl = false;
    bool simulate = true;
    float dayTimeLength = 0;    // copied from the settings each frame
    float nightTimeLength = 0;  // copied from the settings each frame
    float dayTimeRangeStart = kDayTimeRangeStartHours;
    float dayTimeRangeEnd = kDayTimeRangeEndHours;

    // One step of the clock driver (what Update runs while the control is on).
    void DriveClock();

    void Update() override;

  private:
    void WarnRefused(const char* which, float value, float& lastRefused);

    bool bothFactorsSet_ = false;
    float lastRefusedDay_ = std::numeric_limits<float>::quiet_NaN();
    float lastRefusedNight_ = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace Velmara3D::Multiplayer::GameServerManagement
