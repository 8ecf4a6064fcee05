// SPDX-License-Identifier: MIT
#include "src/ui/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "src/ui/localization/LocalizedText.h"
#include "tests/localization/LocalizationTestSupport.h"

namespace Velmara3D::UI::Basic::Localization {
namespace {

// Checks how a LocalizationManager loads its table, serves texts through the static GetText and
// stays the only one of its kind. Tests build managers with AddManager, which sets table and
// language before the object wakes. GetText goes through the static instance pointer, which the
// first manager takes and which is null again once that manager is destroyed. Failed loads are
// observed through captured log entries.
class LocalizationManagerTest : public testing::Test {
protected:
    // gtest builds a new fixture for each test, so no two tests share a runtime.
    engine::Runtime rt;
};

TEST_F(LocalizationManagerTest, GetTextFallsBackToTheIdAndNeverGoesBlankForIt) {
    EXPECT_EQ(LocalizationManager::GetText("hello"), "hello") << "no manager";

    AddManager(kTwoLanguageTable, "zh-CN");
    struct Case {
        const char* id;
        const char* expected;
    };
    // The table has "blank" but not "blank-missing", so the latter comes back as its own id.
    const Case cases[] = {
        {"hello", "你好"},
        {"blank-missing", "blank-missing"},
        {"确定", "确定"},  // a ready sentence passed as an id shows as itself
        {"", ""},
        {"Hello", "Hello"},  // ordinal: case matters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(LocalizationManager::GetText(c.id), c.expected);
    }
    // The English cell of "blank" is empty while the Chinese one is not, so this switch separates
    // an entry with empty text from an id with no entry.
    LocalizationManager::instance->LoadLocalization("en-US");
    EXPECT_EQ(LocalizationManager::GetText(std::string("blank")), "") << "an empty cell is kept";
    // The argument type picks the overload: an optional without a value stays without one, while a
    // null C string becomes an empty string.
    EXPECT_EQ(LocalizationManager::GetText(std::optional<std::string>{}), std::nullopt);
    EXPECT_EQ(LocalizationManager::GetText(static_cast<const char*>(nullptr)), "");
}

TEST_F(LocalizationManagerTest, BrokenTableKeepsThePreviousProfileWithAnError) {
    LocalizationManager* manager = AddManager(kTwoLanguageTable, "en-US");
    engine::ScopedLogCapture log;
    // The manager woke with a good table, so there is an earlier profile to keep. The replacement
    // has a single row and therefore no row of language codes.
    manager->mainLocalesAsset = "only one row\n";
    manager->LoadLocalization("zh-CN");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
    EXPECT_TRUE(log.Contains("[LocalizationProfile] Broken localization table"));
    // After a failed load the language field and the loaded profile differ: the field says zh-CN
    // while the texts are still English.
    EXPECT_EQ(manager->currentLanguage, "zh-CN");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello") << "the English profile stays";
}

TEST_F(LocalizationManagerTest, BrokenTableAtFirstStartShowsIds) {
    // The table is loaded while AddManager activates the object, so the capture has to start
    // first.
    engine::ScopedLogCapture log;
    LocalizationManager* manager = AddManager("a,b,c\n", "en-US");
    EXPECT_FALSE(manager->mainProfile.has_value());
    EXPECT_EQ(log.Count("[LocalizationProfile] Broken localization table"), 1);
    EXPECT_EQ(LocalizationManager::GetText("hello"), "hello");
}

TEST_F(LocalizationManagerTest, OneManagerPerProcessSurvivingSceneLoads) {
    LocalizationManager* first = AddManager(kTwoLanguageTable, "en-US", "First");
    EXPECT_EQ(LocalizationManager::instance, first);
    EXPECT_EQ(first->gameObject()->scene(), &rt.persistentScene());

    LocalizationManager* second = AddManager(kTwoLanguageTable, "zh-CN", "Second");
    // The step destroys the second object, so its fate is read through a Ref and not through the
    // raw pointer.
    engine::Ref<engine::Object> secondObject(second->gameObject());
    rt.Step(1.0 / 60);
    EXPECT_FALSE(secondObject) << "the newcomer removes itself";
    EXPECT_EQ(LocalizationManager::instance, first);
    // The second manager asked for zh-CN, so an English text shows that it did not replace the
    // loaded profile.
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello");

    rt.DestroyImmediate(first->gameObject());
    EXPECT_EQ(LocalizationManager::instance, nullptr);
}

TEST_F(LocalizationManagerTest, RefreshAllRedrawsInactiveTextsInTheNewLanguage) {
    LocalizationManager* manager = AddManager(kTwoLanguageTable, "en-US");
    engine::Object* hidden = engine::Object::Create("Hidden");
    auto* label = hidden->AddComponent<engine::ui::Text>();
    auto* text = hidden->AddComponent<LocalizedText>();
    text->text = "hello";
    rt.Step(1.0 / 60);
    EXPECT_EQ(label->text(), "Hello");
    // The label is hidden before the language changes and no frame follows, so the new text has to
    // come from the refresh call itself.
    hidden->SetActive(false);

    // Only the field is set here, without LoadLocalization, so the refresh has to load the profile
    // for it.
    manager->currentLanguage = "zh-CN";
    manager->RefreshAllLocalizations();
    EXPECT_EQ(label->text(), "你好");
}

TEST_F(LocalizationManagerTest, FindUnassignedListsTextsWithoutAnEntry) {
    LocalizationManager* manager = AddManager(kTwoLanguageTable, "en-US");
    // "hello" has an entry and must be left out, the inactive object must still be listed, and the
    // quotes in the last id must come out escaped.
    for (const char* id : {"hello", "missing-one", "say \"x\""}) {
        engine::Object* o = engine::Object::Create(id);
        o->AddComponent<LocalizedText>()->text = id;
        if (std::string(id) == "missing-one") o->SetActive(false);
    }
    engine::ScopedLogCapture log;
    const std::string listing = manager->FindUnassignedLocalizations();
    EXPECT_EQ(listing,
              "{\"id\":\"missing-one\",\"text\":\"\"}\n"
              "{\"id\":\"say \\\"x\\\"\",\"text\":\"\"}\n");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, listing);
}

}  // namespace
}  // namespace Velmara3D::UI::Basic::Localization
