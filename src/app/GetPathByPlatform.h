// SPDX-License-Identifier: MIT
#pragma once
// Where the system's relative local files (./Profiles/...) live on each platform.

#include <string>
#include <string_view>

namespace Velmara3D::FilePath {

class GetPathByPlatform {
public:
    // The path to use for the relative `filePath`:
    //  - Android: the full normalised path of `filePath` under the persistent data folder;
    //  - Windows desktop player: the full normalised path under the current working directory;
    //  - every other platform (Linux players and the servers): `filePath` unchanged.
    // Reads engine::Application's platform and data folder; main thread.
    static std::string GetFullFilePath(std::string_view filePath);
};

}  // namespace Velmara3D::FilePath
