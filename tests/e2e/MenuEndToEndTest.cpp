// SPDX-License-Identifier: MIT
// The program's own files after a person's run of the headless client: the
// application log file and the settings file, both in the data folder.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "tests/e2e/ClientSession.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ProgramFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        webApi_ = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
        ASSERT_TRUE(webApi_) << error;
        session_ = std::make_unique<ClientSession>(
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::unique_ptr<WebApiDevProcess> webApi_;
    std::unique_ptr<ClientSession> session_;
};

TEST_F(ProgramFiles, ASignedInRunLeavesALogFileWithoutSecretsAndTheSettingsFile) {
    const std::string password = "alice-demo-pass";
    ProgramResult run = session_->Run("sign-in.json", {{"user", "alice"}, {"password", password}},
                                      webApi_->BaseUrl());
    // Whether or not this machine can draw, the run signs in and quits.
    ASSERT_NE(run.output.find("Starting single player host"), std::string::npos) << run.output;

    std::filesystem::path log = session_->dataDir() / "Log.txt";
    ASSERT_TRUE(std::filesystem::exists(log)) << "no log file in " << session_->dataDir();
    std::string text = ReadText(log);
    EXPECT_EQ(text.rfind("[Velmara3D] - ", 0), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find("-[Log]日志系统已启动\n"), std::string::npos) << "the writer's first line";
    EXPECT_NE(text.find("Starting single player host"), std::string::npos)
        << "messages of the main scene reach the file";
    EXPECT_EQ(text.find(password), std::string::npos) << "the password reached the log file";
    EXPECT_EQ(text.find("Bearer "), std::string::npos) << "an authorization header reached it";
    EXPECT_EQ(text.find("access_token"), std::string::npos) << "a token reached it";

    std::string settings = ReadText(session_->dataDir() / "Profiles" / "Settings.json");
    EXPECT_NE(settings.find("\"keyName\": \"interface-language\""), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"keyName\": \"graphics-fps\""), std::string::npos) << settings;
}

}  // namespace
}  // namespace velmara_test
