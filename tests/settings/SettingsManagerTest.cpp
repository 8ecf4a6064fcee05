// SPDX-License-Identifier: MIT
#include "src/settings/SettingsManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"
#include "src/settings/SettingsValue.h"

namespace Velmara3D::UI::Settings {
namespace {

namespace fs = std::filesystem;

// Runs in a fresh folder of its own, both the working and the data folder: the
// settings file lives at "Profiles/Settings.json" of the data folder here.
class SettingsFile : public ::testing::Test {
protected:
    // The process id and the test name keep the folders of tests running side by side apart. The
    // old working and data folders are remembered before they are replaced, so that TearDown can
    // put them back.
    void SetUp() override {
        previous_ = fs::current_path();
        folder_ = fs::temp_directory_path() /
                  ("velmara-settings-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
        previousData_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(folder_);
    }
    // The runtime goes first, while the paths still lead to the test's folder. The working folder
    // is changed back before the test's folder is deleted, so the process never stands in a
    // removed folder.
    void TearDown() override {
        rt_.reset();
        fs::current_path(previous_);
        engine::Application::SetPersistentDataPath(previousData_);
        fs::remove_all(folder_);
    }
    // The relative path works because SetUp made the data folder the working folder too. That
    // folder starts empty, hence the creation of "Profiles".
    static void WriteFile(const std::string& text) {
        fs::create_directories("Profiles");
        engine::WriteFileAtomic("Profiles/Settings.json", text);
    }
    // Takes a list of pairs and not a map, so a test can repeat a key and choose the order. The
    // text comes from the profile's own ToJson, so it has the form the manager reads.
    static std::string FileOf(std::vector<std::pair<std::string, std::string>> pairs) {
        SettingsProfile p;
        for (auto& [k, v] : pairs) p.settingValues.push_back({k, v});
        return p.ToJson();
    }
    // The object stays inactive while its component is filled in, so the mixers, levels and
    // defaults are in place before SetActive(true) lets it run. Callers write the settings file
    // before this call and step the runtime after it.
    SettingsManager* Start() {
        engine::Object* o = rt_->CreateObject("Settings");
        o->SetActive(false);
        manager_ = o->AddComponent<SettingsManager>();
        manager_->useLog = true;
        manager_->bgmMixer = std::make_shared<engine::audio::AudioMixer>("bgm");
        manager_->bgmMixer->ExposeParameter("music_volume_2", 0);
        manager_->sfxMixer = std::make_shared<engine::audio::AudioMixer>("sfx");
        manager_->sfxMixer->ExposeParameter("sfx_volume", 0);
        // Three levels make 0 to 2 the valid indices, which is why "9" counts as a bad value in a
        // later test.
        manager_->qualityLevels = {{0}, {1}, {2}};
        // The order matters: the tests expect settings to be applied and saved in this order, with
        // audio-bgm at index 2 and debug-showfps at index 5.
        for (auto [k, v] : std::vector<std::pair<const char*, const char*>>{
                 {"graphics-fps", "2"},
                 {"graphics-vsync", "1"},
                 {"audio-bgm", "0.8"},
                 {"audio-sfx", "0.5"},
                 {"graphics-generalquality", "1"},
                 {"debug-showfps", "0"}})
            manager_->defaultProfile.settingValues.push_back({k, v});
        o->SetActive(true);
        return manager_;
    }
    // Rebuilds what was applied, and in which order, from the log, so it depends on useLog being
    // set in Start. A line that ends in "graphics-fps, value : 5" after the prefix becomes
    // "graphics-fps=5".
    std::vector<std::string> AppliedKeys(const engine::ScopedLogCapture& capture) const {
        std::vector<std::string> out;
        const std::string prefix = "[SettingsManager] Applying setting, name : ";
        for (auto& e : capture.Entries())
            if (e.message.rfind(prefix, 0) == 0) {
                // The key runs up to the first comma. The 8 is the length of "value : ", so the
                // second part starts at the value itself.
                std::string rest = e.message.substr(prefix.size());
                out.push_back(rest.substr(0, rest.find(',')) + "=" +
                              rest.substr(rest.find("value : ") + 8));
            }
        return out;
    }
    // The odd starting number shows up in a failed check if GetFloat leaves the variable alone,
    // where a zero could pass for a real level.
    float Param(engine::audio::AudioMixer& m, const char* name) {
        float v = 12345;
        m.GetFloat(name, v);
        return v;
    }

    // Held by pointer so that TearDown can end it early and a test can replace it to play a second
    // start.
    std::unique_ptr<engine::Runtime> rt_ = std::make_unique<engine::Runtime>();
    SettingsManager* manager_ = nullptr;
    fs::path folder_, previous_, previousData_;
};

TEST_F(SettingsFile, AFileWithOneKeyGetsEveryDefaultAppliedInOrderAndTheNextChangeWritesAll) {
    WriteFile(FileOf({{"graphics-fps", "5"}}));
    engine::ScopedLogCapture capture;
    Start();
    rt_->Step(1.0 / 60);
    EXPECT_EQ(AppliedKeys(capture),
              (std::vector<std::string>{"graphics-fps=5", "graphics-vsync=1", "audio-bgm=0.8",
                                        "audio-sfx=0.5", "graphics-generalquality=1",
                                        "debug-showfps=0"}));
    EXPECT_EQ(rt_->targetFrameRate(), -1) << "index 5 is the platform's default rate";
    EXPECT_NE(engine::ReadFile("Profiles/Settings.json")->find("graphics-fps"), std::string::npos);
    EXPECT_EQ(engine::ReadFile("Profiles/Settings.json")->find("audio-bgm"), std::string::npos)
        << "filling in defaults does not rewrite the file";
    // One change saves the merged profile, not just the changed key: the file grows from one pair
    // to six, keeping "5" from the old file beside the defaults.
    manager_->profile.SetValue("audio-bgm", "0.25");
    // The ordered form keeps members as they stand in the file, so the comparison below also
    // requires keyName to come before value.
    auto json = nlohmann::ordered_json::parse(*engine::ReadFile("Profiles/Settings.json"));
    ASSERT_EQ(json.size(), 1u);
    ASSERT_EQ(json["settingValues"].size(), 6u);
    EXPECT_EQ(json["settingValues"][0], (nlohmann::ordered_json{{"keyName", "graphics-fps"}, {"value", "5"}}));
    EXPECT_EQ(json["settingValues"][2]["value"], "0.25");
    EXPECT_EQ(json["settingValues"][5]["keyName"], "debug-showfps");
}

TEST_F(SettingsFile, NoFileSavesTheDefaultsAndADuplicatedKeyKeepsTheFirst) {
    Start();
    rt_->Step(1.0 / 60);
    auto saved = SettingsProfile::FromJson(*engine::ReadFile("Profiles/Settings.json"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settingValues.size(), 6u);
    // A new runtime stands for a second start of the program. manager_ still points at the old
    // component here and must not be used until Start sets it again.
    rt_ = std::make_unique<engine::Runtime>();
    WriteFile(FileOf({{"graphics-fps", "1"}, {"graphics-fps", "4"}}));
    Start();
    rt_->Step(1.0 / 60);
    EXPECT_EQ(rt_->targetFrameRate(), 50);
    // Changes the first of the two pairs, the same one that was applied: index 1 gave the rate of
    // 50 above.
    manager_->profile.SetValue("graphics-fps", "3");
    auto reread = SettingsProfile::ReadProfile();
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->settingValues[0].value, "3");
    EXPECT_EQ(reread->settingValues[1].value, "4") << "the second pair is kept, untouched";
}

TEST_F(SettingsFile, ABadValueFallsBackToItsDefaultAndTheLaterKeysAreStillApplied) {
    // "x", "NaN" and "9" are the three values refused, which gives the count of 3 at the end.
    // "0,5" is read as 0.5 and is not counted.
    WriteFile(FileOf({{"graphics-fps", "3"}, {"graphics-vsync", "x"}, {"audio-bgm", "NaN"},
                      {"graphics-generalquality", "9"}, {"audio-sfx", "0,5"}}));
    // 7 is neither the default nor a value from the file, so finding 1 afterwards proves that the
    // default was written during this run.
    engine::render::QualitySettings::vSyncCount = 7;
    engine::ScopedLogCapture capture;
    Start();
    rt_->Step(1.0 / 60);
    EXPECT_EQ(rt_->targetFrameRate(), 90);
    EXPECT_EQ(engine::render::QualitySettings::vSyncCount, 1) << "the default of the bad value";
    // The expected level comes from the manager's own conversion, so this checks which value
    // reached the mixer and not the shape of the curve.
    EXPECT_FLOAT_EQ(Param(*manager_->bgmMixer, "music_volume_2"), manager_->VolumeDecibels(0.8f));
    EXPECT_EQ(engine::render::QualitySettings::qualityLevel, 1) << "an index outside the levels";
    EXPECT_FLOAT_EQ(Param(*manager_->sfxMixer, "sfx_volume"), manager_->VolumeDecibels(0.5f))
        << "a decimal comma written by an older build still reads";
    EXPECT_EQ(capture.Count("is not valid"), 3);
}

TEST_F(SettingsFile, ABrokenFileIsSetAsideAndTheDefaultsUsed) {
    // The text stops in the middle of an object, so it cannot be parsed at all, unlike a readable
    // file with a bad value in it.
    WriteFile("{\"settingValues\": [ {\"keyName\": \"graphics-fps\", ");
    engine::ScopedLogCapture capture;
    Start();
    rt_->Step(1.0 / 60);
    EXPECT_TRUE(fs::exists("Profiles/Settings.json.broken"));
    // The default for graphics-fps is "2", which stands for 60 frames per second.
    EXPECT_EQ(rt_->targetFrameRate(), 60);
    EXPECT_TRUE(SettingsProfile::ReadProfile().has_value()) << "the defaults were saved";
    EXPECT_TRUE(capture.Contains("could not be read"));
}

TEST_F(SettingsFile, VolumesGoThroughTheCurveAndTheMainSceneLoadAppliesAgain) {
    Start();
    rt_->Step(1.0 / 60);
    // The curve gives 0.5 for a volume of 1 and 0 for a volume of 0, and the checks tie these to 0
    // and -40. It is replaced after the start, so it must take effect at the next ApplySetting.
    manager_->volumeCurve = engine::AnimationCurve{{0, 0, 0, 0}, {1, 0.5f, 0, 0}};
    manager_->ApplySetting("audio-bgm", "1");
    EXPECT_FLOAT_EQ(Param(*manager_->bgmMixer, "music_volume_2"), -0.f);
    manager_->ApplySetting("audio-bgm", "0");
    EXPECT_FLOAT_EQ(Param(*manager_->bgmMixer, "music_volume_2"), -40);
    {
        engine::ScopedLogCapture capture;
        // A missing value is logged but still reported as handled, unlike the unreadable text in
        // the window test, which returns false.
        EXPECT_TRUE(manager_->ApplySetting("graphics-fps", std::nullopt));
        EXPECT_TRUE(capture.Contains("Setting value is null!"));
    }
    // 12 is not a rate the settings ask for here, and the scene's builder does nothing, so the
    // return to 60 must come from the manager applying its settings after the load.
    rt_->SetTargetFrameRate(12);
    rt_->RegisterScene(0, "Main", [](engine::Scene&, engine::Runtime&) {});
    rt_->LoadSceneNow(0);
    rt_->Step(1.0 / 60);
    EXPECT_EQ(rt_->targetFrameRate(), 60);
}

TEST_F(SettingsFile, TheWindowSettingAsksForFullScreenOnlyWithZero) {
    Start();
    rt_->Step(1.0 / 60);
    struct Case {
        const char* value;
        bool valid, fullScreen;
    };
    // The cases build on each other. The third sets full screen again so that "x" has a mode to
    // keep that differs from windowed. "2" is a valid number and not zero, so it is accepted and
    // gives a window.
    for (const Case& c : {Case{"0", true, true}, Case{"1", true, false}, Case{"0", true, true}, Case{"x", false, true},
                          Case{"2", true, false}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(manager_->ApplySetting("graphics-window", c.value), c.valid);
        EXPECT_EQ(engine::render::QualitySettings::fullScreen, c.fullScreen) << "a bad value keeps the mode";
    }
    // The quality settings are static and outlive the fixture, so the mode is put back for the
    // tests that follow.
    engine::render::QualitySettings::fullScreen = false;
}

TEST(SettingsValue, NumbersReadInTheInvariantFormOrWithADecimalComma) {
    EXPECT_EQ(ParseSettingFloat("0.5"), 0.5f);
    EXPECT_EQ(ParseSettingFloat("0,5"), 0.5f);
    // With both a comma and a point the text is refused, where "0,5" alone reads as 0.5.
    EXPECT_EQ(ParseSettingFloat("1,000.5"), std::nullopt);
    EXPECT_EQ(ParseSettingFloat("inf"), std::nullopt);
    EXPECT_EQ(ParseSettingFloat(""), std::nullopt);
    EXPECT_EQ(ParseSettingInt("5"), 5);
    // Whole numbers must be written as such: a fraction is refused even when it is zero.
    EXPECT_EQ(ParseSettingInt("5.0"), std::nullopt);
    EXPECT_EQ(ParseSettingBool("TRUE"), true);
    EXPECT_EQ(FormatSettingFloat(0.25f), "0.25");
}

}  // namespace
}  // namespace Velmara3D::UI::Settings
