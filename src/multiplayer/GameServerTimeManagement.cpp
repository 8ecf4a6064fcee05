// SPDX-License-Identifier: MIT
#include "src/multiplayer/GameServerTimeManagement.h"

#include <string>

#include "engine/core/Log.h"
#include "src/multiplayer/GameServerManager.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

namespace {
// The day-cycle length the driver sets: the length factors are then minutes per day.
constexpr float kDriverCycleMinutes = 1;
}  // namespace

void GameServerTimeManagement::Update() {
    if (enableGameServerTimeControl) DriveClock();
}

void GameServerTimeManagement::DriveClock() {
    GameServerManager* manager = gameServerManager.get();
    if (!manager) manager = GameServerManager::Instance;
    engine::env::SkyTimeWeather* sky = environmentManager ? environmentManager() : nullptr;
    if (!manager || !sky) return;
    const GameServerSettings& settings = manager->gameServerSettings;
    dayTimeLength = settings.dayTimeLength;
    nightTimeLength = settings.nightTimeLength;
    simulate = settings.enableGameServerTimeSimulation;

    engine::env::SkyClock& clock = sky->Clock();
    clock.SetSimulating(simulate);
    clock.SetDayCycleMinutes(kDriverCycleMinutes);
    if (!bothFactorsSet_) {
        // The clock's own day ends at sunset, which may come before the end
        // of the day range: the factor of the part not yet driven must not
        // stay at the clock's default until that part begins.
        bothFactorsSet_ = true;
        if (!clock.SetDayLengthFactor(dayTimeLength))
            WarnRefused("day", dayTimeLength, lastRefusedDay_);
        if (!clock.SetNightLengthFactor(nightTimeLength))
            WarnRefused("night", nightTimeLength, lastRefusedNight_);
        return;
    }
    const double hours = clock.TimeOfDay();
    if (hours > dayTimeRangeStart && hours < dayTimeRangeEnd) {
        if (!clock.SetDayLengthFactor(dayTimeLength))
            WarnRefused("day", dayTimeLength, lastRefusedDay_);
    } else if (!clock.SetNightLengthFactor(nightTimeLength)) {
        WarnRefused("night", nightTimeLength, lastRefusedNight_);
    }
}

void GameServerTimeManagement::WarnRefused(const char* which, float value, float& lastRefused) {
    if (value == lastRefused) return;
    lastRefused = value;
    engine::Log::Warning(std::string("[GameServerTimeManagement] The ") + which + " length " +
                         std::to_string(value) + " is not above 0; the clock keeps its previous " +
                         which + " pace.");
}

}  // namespace Velmara3D::Multiplayer::GameServerManagement
