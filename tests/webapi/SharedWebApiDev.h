// SPDX-License-Identifier: MIT
#pragma once
// A test fixture whose tests share one velmara3d-webapi-dev on loopback,
// started before the suite's first test and stopped after its last
// (`kTestHooks` also serves the /test/ routes). A failed start leaves
// server_ null with the reason reported; each test should assert it.

#include <gtest/gtest.h>

#include <string>

#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {

template <bool kTestHooks>
class SharedWebApiDev : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        server_ = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), kTestHooks, &error).release();
        ASSERT_NE(server_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static inline WebApiDevProcess* server_ = nullptr;
};

}  // namespace velmara_test
