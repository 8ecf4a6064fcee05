// SPDX-License-Identifier: MIT
// The settings page of the main menu over a real settings manager and file:
// rows show the file's values without reporting them, a change is saved and
// applied at once, and the language row switches the interface's language.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "src/menu/MainMenuBuilder.h"
#include "src/settings/SettingsItem.h"
#include "src/settings/SettingsManager.h"
#include "src/settings/SettingsPanel.h"
#include "tests/interface/InterfaceFixture.h"

namespace Velmara3D::UI::Menu {
namespace {

namespace fs = std::filesystem;
using Settings::SettingsItem;
using Settings::SettingsManager;
using Settings::SettingsProfile;

// Points the application's data path at a temporary folder, writes a settings file there, starts a
// manager over it and builds the page on a canvas. The order matters: SetUp redirects the path
// before Start creates the manager, and the page is built after the manager has run for two
// frames. Tests then work the rows by pointer or by setting a value, and compare the row, the
// running state and the file read back from disk. TearDown puts the earlier path back and deletes
// the folder.
class SettingsPage : public InterfaceFixture {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running side by side out of each
        // other's folder.
        folder_ = fs::temp_directory_path() / ("velmara-settings-page-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "Profiles");
        // The data path is held by the application, not by this fixture, so the old value is kept
        // here and restored in TearDown.
        previousData_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(folder_);
    }
    void TearDown() override {
        engine::Application::SetPersistentDataPath(previousData_);
        fs::remove_all(folder_);
    }
    // Starts the settings manager over a file with `language`, then the page.
    void Start(const std::string& language) {
        SettingsProfile file;
        // The numbers differ from the defaults set below (0.25 against 0.8, 1 against 2), so a row
        // that showed a default instead of the file's value would fail.
        file.settingValues = {{"interface-language", language}, {"audio-bgm", "0.25"}, {"graphics-fps", "1"}};
        engine::WriteFileAtomic(folder_ / "Profiles" / "Settings.json", file.ToJson());
        engine::Object* o = rt.CreateObject("Settings");
        // Kept inactive until the mixer and the default profile are assigned, so the manager does
        // not become active without them.
        o->SetActive(false);
        settings = o->AddComponent<SettingsManager>();
        settings->bgmMixer = std::make_shared<engine::audio::AudioMixer>("bgm");
        settings->bgmMixer->ExposeParameter("music_volume_2", 0);
        settings->defaultProfile.settingValues = {
            {"interface-language", "zh-CN"}, {"audio-bgm", "0.8"}, {"graphics-fps", "2"}};
        o->SetActive(true);
        rt.StepFrames(2);
        // Read after the manager's first frames, so whatever it writes while starting is part of
        // the baseline and a later difference comes from the page.
        fileAtStart = FileText();

        // This text stands outside the settings page, so a change in it shows that the language
        // switch reaches beyond the page.
        tab = engine::ui::CreateUIObject("Tab", nullptr);
        tab->AddComponent<engine::ui::Text>();
        tab->AddComponent<Basic::Localization::LocalizedText>()->text = "menu-tab-home";
        engine::Object* canvas = engine::ui::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        ScaleWithScreen(*canvas);
        engine::Object* page = engine::ui::CreateUIObject("SettingsPage", canvas);
        engine::ui::GetRectTransform(page)->Stretch();
        MainMenuOptions options;
        options.languages = {{"zh-CN", "中文"}, {"en-US", "English"}};
        BuildSettingsPage(*page, options);
        rt.StepFrames(3);
        panel = page->GetComponent<Settings::SettingsPanel>();
    }
    std::string FileText() const { return engine::ReadFile(folder_ / "Profiles" / "Settings.json").value_or(""); }
    // Gives the first row with this id, or null if there is none. It reads the panel, so Start
    // must have run.
    SettingsItem* Row(const char* key) {
        for (auto& item : panel->settingsItems)
            if (item->settingItemID == key) return item.get();
        return nullptr;
    }
    std::string TabText() { return tab->GetComponent<engine::ui::Text>()->text(); }

    fs::path folder_, previousData_;
    SettingsManager* settings = nullptr;
    Settings::SettingsPanel* panel = nullptr;
    engine::Object* tab = nullptr;
    std::string fileAtStart;
};

TEST_F(SettingsPage, RowsShowTheFilesValuesWithoutSavingThem) {
    Start("en-US");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->settingsItems.size(), 10u);
    EXPECT_EQ(Row("interface-language")->horizontalSelector->index, 1);
    EXPECT_FLOAT_EQ(Row("audio-bgm")->slider->value(), 0.25f);
    // The extra frames give a delayed save the chance to happen before the file is compared.
    rt.StepFrames(3);
    EXPECT_EQ(Row("audio-bgm")->sliderLabel->text(), "0.25");
    EXPECT_EQ(FileText(), fileAtStart) << "filling the rows saved something";
}

TEST_F(SettingsPage, ALanguageTheRowLacksShowsTheFirstAndReportsNothing) {
    Start("fr-FR");
    EXPECT_EQ(Row("interface-language")->horizontalSelector->index, 0);
    rt.StepFrames(3);
    EXPECT_EQ(FileText(), fileAtStart);
    // The row falls back to index 0, but the profile keeps the language it cannot show.
    EXPECT_EQ(settings->profile.GetValue("interface-language").value_or(""), "fr-FR");
}

TEST_F(SettingsPage, ChangingARowSavesTheFileAndAppliesAtOnce) {
    Start("en-US");
    EXPECT_EQ(TabText(), "Home");
    // The file's en-US is index 1 of the two languages, so one step back selects zh-CN at index 0.
    pointer.Click(*Row("interface-language")->horizontalSelector->object().Find("Previous"));
    rt.StepFrames(3);
    EXPECT_EQ(TabText(), "主页") << "the language row changes the interface's texts";
    auto saved = SettingsProfile::FromJson(FileText());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetValue("interface-language").value_or(""), "zh-CN");

    // No frame is stepped between this change and the checks below, so both the mixer and the file
    // must be updated within the call.
    Row("audio-bgm")->slider->SetValue(1);
    float volume = -1;
    ASSERT_TRUE(settings->bgmMixer->GetFloat("music_volume_2", volume));
    EXPECT_FLOAT_EQ(volume, settings->VolumeDecibels(1));
    saved = SettingsProfile::FromJson(FileText());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetValue("audio-bgm").value_or(""), "1");
}

TEST_F(SettingsPage, TheFrameRateDropdownShowsTheFilesChoiceStopsAtFourRowsAndSavesANewOne) {
    Start("en-US");
    SettingsItem* row = Row("graphics-fps");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->dropdown);
    EXPECT_EQ(row->dropdown->value(), 1);
    EXPECT_EQ(row->dropdown->captionText->text(), "50");
    pointer.Click(row->dropdown->object());
    rt.StepFrames(3);
    engine::Object* list = row->dropdown->list();
    ASSERT_NE(list, nullptr) << "the list did not open";
    EXPECT_FLOAT_EQ(engine::ui::GetRectTransform(list)->rect().height, 4 * 32.0f) << "six choices, capped at four";
    // Options count from 0: Option3 is the fourth choice, saved as "3" and applied as 90 frames
    // per second, just as the file's "1" shows 50.
    engine::Object* ninety = list->Find("Content/Option3");
    ASSERT_NE(ninety, nullptr);
    pointer.Click(*ninety);
    // The list needs time to go away after the click, so its absence is checked only after these
    // frames.
    rt.StepFrames(30);
    EXPECT_EQ(row->dropdown->list(), nullptr) << "choosing closes the list";
    EXPECT_EQ(rt.targetFrameRate(), 90);
    auto saved = SettingsProfile::FromJson(FileText());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetValue("graphics-fps").value_or(""), "3");
}

}  // namespace
}  // namespace Velmara3D::UI::Menu
