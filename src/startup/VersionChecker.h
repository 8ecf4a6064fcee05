// SPDX-License-Identifier: MIT
#pragma once
// Compares dotted version texts part by part as numbers ("1.2" equals
// "1.2.0", "1.10" is newer than "1.9") and decides whether an update is
// optional or forced. A version with a part that is not a number (empty, not
// digits, or past the int range) is logged and counts as older than every
// numeric version, so that a broken current version still meets a forced
// update rather than skipping it.

#include <string_view>

namespace Velmara3D::UI::LoadingScenes {

enum class UpdateStatus { UpToDate = 0, OptionalUpdate = 1, ForceUpdate = 2 };

class VersionChecker {
public:
    // 1 when version1 is newer, -1 when older, 0 when equal or when either is empty.
    static int CompareVersions(std::string_view version1, std::string_view version2);
    // ForceUpdate when current is older than min, else OptionalUpdate when
    // older than latest, else UpToDate.
    static UpdateStatus CheckUpdateStatus(std::string_view currentVersion, std::string_view minVersion,
                                          std::string_view latestVersion);
    // Every part of the text is a whole number from 0 to 2147483647; an empty
    // part ("1..2", "1.") is not a number.
    static bool IsNumericVersion(std::string_view version);
};

}  // namespace Velmara3D::UI::LoadingScenes
