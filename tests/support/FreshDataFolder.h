// SPDX-License-Identifier: MIT
#pragma once
// Gives the running test a data folder of its own: an emptied folder
// "<prefix>-<pid>-<test name>" below the temporary folder, made the
// program's persistent data folder, with an empty preference store in it.
// Returns the folder.

#include <filesystem>
#include <string>

namespace velmara_test {

std::filesystem::path UseFreshDataFolder(const std::string& prefix);

}  // namespace velmara_test
