// SPDX-License-Identifier: MIT
#include "src/app/ApplicationVersionController.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "src/app/ObjectInfo.h"

namespace Velmara3D::ApplicationManagement {
namespace {

TEST(ApplicationVersionController, PublishesTheBuildVersionFromStart) {
    engine::Runtime rt;
    auto* controller = engine::Object::Create("Version")->AddComponent<ApplicationVersionController>();
    EXPECT_EQ(ApplicationVersionController::Instance, controller) << "set when it wakes";
    EXPECT_EQ(controller->version, "");
    rt.Step(1.0 / 60);
    EXPECT_FALSE(controller->version.empty());
    EXPECT_EQ(controller->version, engine::Application::version());
    rt.DestroyImmediate(controller->gameObject());
    EXPECT_EQ(ApplicationVersionController::Instance, nullptr);
}

TEST(ObjectInfo, FindsTheObjectByItsLabel) {
    engine::Runtime rt;
    engine::Object* target = engine::Object::Create("Target");
    engine::Object* input = engine::Object::Create("Input");
    auto* info = input->AddComponent<Utility::ObjectInfo>();
    info->info1 = "Zedev Input";
    info->Info4 = target;
    engine::Object::Create("Other")->AddComponent<Utility::ObjectInfo>()->info1 = "other";
    Utility::ObjectInfo* found = nullptr;
    for (auto* candidate : rt.FindObjectsOfType<Utility::ObjectInfo>()) {
        if (candidate->info1 == "Zedev Input") found = candidate;
    }
    ASSERT_EQ(found, info);
    EXPECT_TRUE(found->Info4);
    rt.DestroyImmediate(target);
    EXPECT_FALSE(found->Info4) << "the free reference reads as none once its target is gone";
}

}  // namespace
}  // namespace Velmara3D::ApplicationManagement
