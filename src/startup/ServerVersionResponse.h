// SPDX-License-Identifier: MIT
#pragma once
// The update file's record ("static/checkUpdate.json" of the web API): the
// newest version, the oldest version still allowed, and the text shown under
// an update notice.

#include <optional>
#include <string>
#include <string_view>

namespace Velmara3D::UI::LoadingScenes {

struct ServerVersionResponse {
    std::string latest;
    std::string min;
    std::string description;

    // Reads the record by field name from a JSON object; a missing field reads
    // as empty, other keys are ignored. None when the body is not a JSON
    // object or a field is present but not a string.
    static std::optional<ServerVersionResponse> Parse(std::string_view body);
};

}  // namespace Velmara3D::UI::LoadingScenes
