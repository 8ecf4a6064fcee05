// SPDX-License-Identifier: MIT
#pragma once
// What scripts ask of the program beyond its interface and its input: the
// local player's mode stack and the network mode. The engine knows neither;
// the program fills these hooks (its main scene does), and a script step
// whose hook is empty fails, saying so. Process-wide; main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
class Runtime;
}

namespace engine::automation {

// The network modes a script can start, by the entries a menu uses.
enum class NetworkModeRequest {
    SinglePlayerHost,  // a room of one on this machine, on the default port
    Host,              // a room others can join, on `port`
    Join,              // another machine's room at `address`:`port`
};

// Where a started network mode stands.
struct NetworkModeStatus {
    bool connecting = false;  // a change of network mode is still under way
    bool reached = false;     // the requested mode is the current one
    std::string current;      // the current mode's name, for messages
};

// A networked door as a script reads it.
struct DoorReading {
    bool isOn = false;               // its synced state: true while it is open or opening
    std::vector<Quaternion> leaves;  // each leaf's current local rotation, in leaf order
};

struct ScriptHooks {
    // The id of the local player's current mode; "" when its path is empty,
    // none when there is no local player.
    static inline std::function<std::optional<std::string>()> currentModeId;
    // Asks the local player's stack to enter the mode with this id; false
    // with `why` set when it cannot (no local player, no such mode).
    static inline std::function<bool(const std::string& modeId, std::string* why)> enterMode;
    // Starts a change of network mode; false with `why` set when none starts.
    static inline std::function<bool(NetworkModeRequest request, const std::string& address,
                                     std::uint16_t port, std::string* why)>
        startNetworkMode;
    // How the change for `request` stands.
    static inline std::function<NetworkModeStatus(NetworkModeRequest request)> networkModeStatus;
    // Turns the local person's view to `yaw` and `pitch` (degrees, pitch down
    // positive); false with `why` set when there is no person to turn.
    static inline std::function<bool(float yaw, float pitch, std::string* why)> look;
    // Turns the local person's view towards the world point `target`.
    static inline std::function<bool(Vector3 target, std::string* why)> lookAt;
    // The door with this stable id (the id it has on every peer); none when
    // the runtime has no such door.
    static inline std::function<std::optional<DoorReading>(Runtime& runtime, const std::string& doorId)> readDoor;
};

}  // namespace engine::automation
