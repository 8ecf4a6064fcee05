// SPDX-License-Identifier: MIT
#pragma once
// The user's settings as string values by string key, kept in insertion order
// in "./Profiles/Settings.json" ({"settingValues":[{"keyName":..,"value":..}]}),
// which lies in the data folder on platforms that keep it relative.
// Keys compare ordinally; when a key occurs twice, the first pair wins. Every
// SetValue rewrites the whole file atomically (a temporary file renamed over
// the old one). A file that is not valid JSON of this shape is moved aside to
// "Settings.json.broken" and reads as no file. Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/settings/SettingsKeyPair.h"

namespace Velmara3D::UI::Settings {

inline constexpr const char* kSettingsFilePath = "./Profiles/Settings.json";
inline constexpr const char* kProfilesFolder = "./Profiles/";

// The platform's place for a "./Profiles/..." path (the settings, the avatar
// choice): under the data folder where the platform keeps such paths relative.
std::filesystem::path ProfilePath(const char* relative);

class SettingsProfile {
public:
    std::vector<SettingsKeyPair> settingValues;

    // The value of the first pair with `key`, or nullopt.
    std::optional<std::string> GetValue(std::string_view key) const;
    // Replaces the first pair's value or appends a pair, then saves the file.
    void SetValue(std::string_view key, std::string value);
    // True when a pair has `key`.
    bool Has(std::string_view key) const { return GetValue(key).has_value(); }

    // Ensures the folder and reads the file; nullopt when there is none (or it
    // was broken and has been set aside).
    static std::optional<SettingsProfile> ReadProfile();
    // Ensures the folder and writes the whole profile. False (logged) on failure.
    bool SaveProfile() const;
    static void CheckDirectory();
    SettingsProfile Copy() const { return *this; }

    // The file's text for this profile (indented JSON).
    std::string ToJson() const;
    // Parses the file's text; nullopt when it is not JSON of the profile's shape.
    static std::optional<SettingsProfile> FromJson(std::string_view text);
    // Where the file lives for the running platform.
    static std::string FilePath();
};

}  // namespace Velmara3D::UI::Settings
