// SPDX-License-Identifier: MIT
#pragma once
// A runtime with the localization table (English), the interface hub and a pointer driver.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Files.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/localization/LocalizationManager.h"

namespace Velmara3D::UI {

// Runs step routines for a test.
class RoutineRunner : public engine::Component {};

class InterfaceFixture : public ::testing::Test {
protected:
    InterfaceFixture() {
        engine::Object* loc = rt.CreateObject("Localization");
        loc->SetActive(false);
        auto* manager = loc->AddComponent<Basic::Localization::LocalizationManager>();
        manager->currentLanguage = "en-US";
        manager->mainLocalesAsset =
            engine::ReadFile(std::string(VELMARA_SOURCE_DIR) + "/assets/localization/MainLocales.csv").value_or("");
        loc->SetActive(true);
        hub = CreateInterfaceHub(rt);
        runner = rt.CreateObject("Runner")->AddComponent<RoutineRunner>();
        rt.StepFrames(2);
    }

    // What a label under `o` shows (the first Text found, inactive ones included).
    static std::string TextUnder(const engine::Object* o) {
        auto* text = o ? o->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->text() : "<no text>";
    }
    static engine::ui::Rect WorldRect(const engine::Object* o) {
        auto c = engine::ui::GetRectTransform(const_cast<engine::Object*>(o))->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }

    engine::Runtime rt;
    engine::ui::PointerDriver pointer{rt};
    UIInterfaceManager* hub = nullptr;
    RoutineRunner* runner = nullptr;
};

}  // namespace Velmara3D::UI
