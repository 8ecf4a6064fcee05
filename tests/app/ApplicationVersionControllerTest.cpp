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

// Labels are searched for in scenes whose objects are often switched off, and Info4 names an
// object or a component that may go away first: the label is found on an inactive object, and
// Info4 holds its target until the end of the frame that destroys it, then reads as none.
TEST(ObjectInfo, ALabelOnAnInactiveObjectIsFoundAndItsReferenceLetsGoOfADestroyedTarget) {
    engine::Runtime rt;
    engine::Object* character = engine::Object::Create("Character");
    auto* adapter = character->AddComponent<ApplicationVersionController>();
    engine::Object* input = engine::Object::Create("Input");
    auto* info = input->AddComponent<Utility::ObjectInfo>();
    info->info1 = "Zedev Input";
    info->Info4 = adapter;
    input->SetActive(false);
    engine::Object::Create("Other")->AddComponent<Utility::ObjectInfo>()->info1 = "other";
    auto labelled = [&rt](const std::string& label) -> Utility::ObjectInfo* {
        for (auto* candidate : rt.FindObjectsOfType<Utility::ObjectInfo>(true))
            if (candidate->info1 == label) return candidate;
        return nullptr;
    };
    ASSERT_EQ(labelled("Zedev Input"), info);
    EXPECT_EQ(rt.FindObjectsOfType<Utility::ObjectInfo>().size(), 1u) << "only the active one without asking";
    rt.Destroy(character);
    EXPECT_EQ(info->Info4.get(), adapter) << "a destroy waits for the end of the frame";
    rt.Step(1.0 / 60);
    EXPECT_FALSE(info->Info4) << "the component went with its object";
}

}  // namespace
}  // namespace Velmara3D::ApplicationManagement
