// SPDX-License-Identifier: MIT
#pragma once
// A test that runs one client against its own development web API: SetUp
// starts the web API and a client session named after the test, and Shot
// reads a screenshot the run wrote, failing the test when it cannot.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/e2e/ClientSession.h"
#include "tests/e2e/Screenshot.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {

class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        webApi_ = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
        ASSERT_TRUE(webApi_) << error;
        session_ = std::make_unique<ClientSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::optional<Screenshot> Shot(const std::string& file) {
        std::string error;
        std::optional<Screenshot> shot = session_->Shot(file, &error);
        if (!shot) ADD_FAILURE() << error;
        return shot;
    }

    std::unique_ptr<WebApiDevProcess> webApi_;
    std::unique_ptr<ClientSession> session_;
};

}  // namespace velmara_test
