// SPDX-License-Identifier: MIT
#pragma once
// A runtime with a LocalizationManager over a small two-language table.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "src/ui/localization/LocalizationManager.h"

namespace Velmara3D::UI::Basic::Localization {

inline const std::string kTwoLanguageTable =
    "remark,id,English,中文\n"
    ",,en-US,zh-CN\n"
    ",hello,Hello,你好\n"
    ",joined,{0} joined,{0} 加入了\n"
    ",blank,,空\n";

// Adds a manager on a fresh inactive object, sets its table and language, then activates the
// object so that it wakes with them.
inline LocalizationManager* AddManager(const std::string& table, const std::string& language,
                                       const char* name = "Localization") {
    engine::Object* o = engine::Object::Create(name);
    o->SetActive(false);
    auto* manager = o->AddComponent<LocalizationManager>();
    manager->mainLocalesAsset = table;
    manager->currentLanguage = language;
    o->SetActive(true);
    return manager;
}

}  // namespace Velmara3D::UI::Basic::Localization
