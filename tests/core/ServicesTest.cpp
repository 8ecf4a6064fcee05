// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(Events, TokensUnsubscribeAndEditsDuringInvokeAreSafe) {
    Event<int> e;
    int sum = 0;
    {
        Subscription s = e.Subscribe([&](int v) { sum += v; });
        e(1);
    }
    e(10);
    EXPECT_EQ(sum, 1);
    uint64_t second = 0;
    e.AddListener([&](int) { e.RemoveListener(second); });
    second = e.AddListener([&](int v) { sum += v; });
    e(100);
    EXPECT_EQ(sum, 1) << "a listener removed during the raise is not called";
    Subscription outlives;
    {
        Event<> shortLived;
        outlives = shortLived.Subscribe([] {});
    }
    outlives.Reset();  // the event is gone: nothing happens
}

TEST(Application, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {{"https://example.org/help", true}, {"HTTP://example.org", true},
                 {"file:///etc/passwd", false},      {"javascript:alert(1)", false},
                 {"https://", false},                {"https://a b", false},
                 {"https://a\nb", false},            {"--help", false},
                 {"", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Application::OpenURL(c.url), c.ok);
    }
    EXPECT_EQ(opened.size(), 2u);
    Application::SetUrlOpener(nullptr);
    EXPECT_TRUE(fs::exists(Application::AssetPath("localization"))) << "found from the test's own folder";
    EXPECT_EQ(Application::productName(), "Velmara3D");
    EXPECT_FALSE(Application::version().empty());
}

// An installed program (<prefix>/bin) reads <prefix>/share/velmara3d/assets,
// even when an "assets" folder lies further up; a program in a build or
// source tree takes the nearest "assets" at or above its folder.
TEST(Application, FindsTheAssetsOfAnInstalledProgramAndOfATree) {
    const fs::path root = fs::temp_directory_path() / ("velmara-assets-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets");
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "prefix/share/velmara3d/assets");
    fs::create_directories(root / "build/apps/velmara3d");
    fs::create_directories(root / "build/assets");
    EXPECT_EQ(Application::AssetsFolderFor(root / "prefix/bin/velmara3d"),
              root / "prefix/share/velmara3d/assets");
    EXPECT_EQ(Application::AssetsFolderFor(root / "build/apps/velmara3d/velmara3d"),
              root / "build/assets");
    EXPECT_EQ(Application::AssetsFolderFor(root / "tools/velmara3d"), root / "assets");
    fs::remove_all(root);
}

TEST(Preferences, PersistsIntsAndStringsAndSetsACorruptFileAside) {
    fs::path dir = fs::temp_directory_path() / ("velmara-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path file = dir / "prefs.json";
    Preferences::Open(file);
    Preferences::SetInt("auto_login", 1);
    Preferences::SetString("alun_1", "abc");
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("auto_login"), 1);
    EXPECT_EQ(Preferences::GetString("alun_1"), "abc");
    EXPECT_EQ(Preferences::GetInt("alun_1", 7), 7) << "a string is not an int";
    Preferences::DeleteKey("alun_1");
    EXPECT_FALSE(Preferences::HasKey("alun_1"));

    WriteFileAtomic(file, "{ not json");
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("auto_login"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt"));
    Preferences::SetInt("x", 2);
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("x"), 2);
    Preferences::Open({});
    fs::remove_all(dir);
}
