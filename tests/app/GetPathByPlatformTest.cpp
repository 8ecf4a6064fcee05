// SPDX-License-Identifier: MIT
#include "src/app/GetPathByPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"

namespace Velmara3D::FilePath {
namespace {

// Restores the process-wide platform and data folder after each test.
class GetPathByPlatformTest : public testing::Test {
protected:
    // The setters change static state shared by the whole test binary. GoogleTest calls TearDown
    // even after a failed assertion, so one failing test does not pass its platform on to the
    // next.
    void TearDown() override {
        engine::Application::SetPlatform(platform_);
        engine::Application::SetPersistentDataPath(dataPath_);
    }

private:
    // GoogleTest builds a new fixture for each test, so these initialisers read the values before
    // the test body changes them.
    engine::RuntimePlatform platform_ = engine::Application::platform();
    std::filesystem::path dataPath_ = engine::Application::persistentDataPath();
};

TEST_F(GetPathByPlatformTest, LinuxAndServersKeepThePathUnchanged) {
    for (auto platform : {engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::LinuxServer,
                          engine::RuntimePlatform::WindowsServer}) {
        SCOPED_TRACE(static_cast<int>(platform));
        engine::Application::SetPlatform(platform);
        // The text must come back character for character: the leading "./" stays here, while the
        // Android branch removes it.
        EXPECT_EQ(GetPathByPlatform::GetFullFilePath("./Profiles/Settings.json"),
                  "./Profiles/Settings.json");
        EXPECT_EQ(GetPathByPlatform::GetFullFilePath("./Profiles/"), "./Profiles/");
    }
}

TEST_F(GetPathByPlatformTest, AndroidPutsThePathUnderTheDataFolderNormalised) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Application::SetPersistentDataPath("/data/user/0/velmara/files");
    EXPECT_EQ(GetPathByPlatform::GetFullFilePath("./Profiles/Settings.json"),
              "/data/user/0/velmara/files/Profiles/Settings.json");
    // Normalising works on the text of the path: "Profiles/.." cancels out and "." is dropped,
    // which leaves Profiles/Avatar.json under the data folder.
    EXPECT_EQ(GetPathByPlatform::GetFullFilePath("./Profiles/../Profiles/./Avatar.json"),
              "/data/user/0/velmara/files/Profiles/Avatar.json");
    // The trailing slash survives normalisation, so a caller can still append a file name to a
    // folder path.
    EXPECT_EQ(GetPathByPlatform::GetFullFilePath("./Profiles/"),
              "/data/user/0/velmara/files/Profiles/");
}

TEST_F(GetPathByPlatformTest, WindowsPlayerPutsThePathUnderTheWorkingFolder) {
    engine::Application::SetPlatform(engine::RuntimePlatform::WindowsPlayer);
    const std::string full = GetPathByPlatform::GetFullFilePath("./Profiles/Settings.json");
    // The expected text is computed because the working folder depends on where the tests are run.
    // It is joined without "./", so the result matches only if the method has removed that prefix.
    EXPECT_EQ(full, (std::filesystem::current_path() / "Profiles/Settings.json")
                        .lexically_normal()
                        .string());
}

}  // namespace
}  // namespace Velmara3D::FilePath
