// SPDX-License-Identifier: MIT
#pragma once
// The dedicated server's settings: the record kept in
// ./Server/GameServerSettings.json and the scene's fallback values.
//
// The file holds one JSON object with the keys below in declaration order,
// written compactly. Reading is lenient about missing keys (0, false or empty)
// and strict about the rest: a file that is not a JSON object, or a key whose
// value has the wrong type or range (a port outside 0..65535, a length that
// is not a number), is refused with a reason, so a typo never starts a server
// on surprising values. The day and night lengths are the one exception to
// leniency: a file without them, or with 0, would run the clock a day per
// real minute, so such a file is refused naming the key. A plain value type.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmara3D::Multiplayer::GameServerManagement {

// The settings file, relative to the working directory.
inline constexpr const char* kGameServerSettingsFolder = "./Server";
inline constexpr const char* kGameServerSettingsPath = "./Server/GameServerSettings.json";

struct GameServerSettings {
    int gameServerId = 0;                         // this server's id at the web API
    bool enableGameServerTimeSimulation = false;  // the sky clock runs
    float dayTimeLength = 0;                      // minutes; length factor of the day part
    float nightTimeLength = 0;                    // minutes; length factor of the night part
    uint16_t gameServerPort = 0;                  // port of the network server
    std::string adminPassword;  // verification of admin commands; empty: commands off
    std::vector<std::string>
        clientVersionRequirement;  // accepted client versions; empty accepts all

    friend bool operator==(const GameServerSettings&, const GameServerSettings&) = default;
};

struct GameServerSettingsParse {
    std::optional<GameServerSettings> settings;  // set on success
    std::string error;                           // why it was refused; empty on success
    bool fileMissing = false;                    // files only: there is no such file (not an error)
};

// Reads the settings from JSON text. Missing keys keep 0, false or empty;
// unknown keys are ignored.
GameServerSettingsParse ParseGameServerSettings(std::string_view json);

// The compact JSON object, keys in declaration order. With `maskPassword` a
// non-empty admin password is written as "********" (for log lines).
std::string GameServerSettingsToJson(const GameServerSettings& settings, bool maskPassword = false);

// Why `minutes` cannot be the day or night length named by `key`
// ("dayTimeLength", "nightTimeLength"), or empty when it can: a length is a
// finite number of minutes above 0. The settings file reader and the admin
// commands that change a length both judge a length here.
std::string TimeLengthFault(std::string_view key, float minutes);

// Reads and parses a settings file. A missing file is not an error: the
// result has `fileMissing` set, no settings and no error text. An unreadable
// or malformed file, or one whose day or night length is missing or not
// above 0, gives an error text that names the file and the fault.
GameServerSettingsParse ReadGameServerSettingsFile(const std::filesystem::path& path);

}  // namespace Velmara3D::Multiplayer::GameServerManagement
