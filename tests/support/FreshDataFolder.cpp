// SPDX-License-Identifier: MIT
#include "tests/support/FreshDataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Preferences.h"

namespace velmara_test {

// Names the folder after the prefix, the process id and the running test, or "suite" outside a
// test, where current_test_info() is null.
std::filesystem::path UseFreshDataFolder(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   (prefix + "-" + std::to_string(::getpid()) + "-" + (test ? test->name() : "suite"));
    // Must come before the preferences are opened, or their file would vanish beneath the open
    // store.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder);
    engine::Preferences::Open(folder / "prefs.json");
    engine::Preferences::DeleteAll();
    return folder;
}

}  // namespace velmara_test
