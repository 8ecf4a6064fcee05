// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"

using namespace engine;
namespace fs = std::filesystem;

// Exercises events, the application helpers, the preference store and atomic file writing. The URL
// opener, the open preference file and the umask are shared by the whole process, so the tests set
// them back at their end. File tests work in temporary folders named after the process id, which
// keeps parallel runs apart, and clear them before and after use. Opening the preference store
// again on the same path makes it read from disk, which is how saved values are told from values
// in memory.
TEST(Events, TokensUnsubscribeAndEditsDuringInvokeAreSafe) {
    Event<int> e;
    int sum = 0;
    {
        // The subscription lives only in this block and its end removes the listener, so e(10)
        // leaves the sum at 1.
        Subscription s = e.Subscribe([&](int v) { sum += v; });
        e(1);
    }
    e(10);
    EXPECT_EQ(sum, 1);
    uint64_t second = 0;
    // Captures second by reference because the token is known only after the next line. This
    // listener was added first and runs first, so it removes the other before its turn; otherwise
    // the sum would be 101.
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
    // The replacement opener records the address instead of starting a browser, and its true
    // result is passed on as success.
    Application::SetUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    // The scheme is compared without regard to case. An address with nothing after the scheme, or
    // with a space or line break in it, is refused, as is text that looks like a command-line
    // option.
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
    // Two entries match the two accepted cases, so a refused address did not reach the opener at
    // all.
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
    // Only folders were created, not the programs, so the search works from the path alone. The
    // shared folder wins here although root/assets lies further up.
    EXPECT_EQ(Application::AssetsFolderFor(root / "prefix/bin/velmara3d"),
              root / "prefix/share/velmara3d/assets");
    // Both build/assets and root/assets lie above the program, and the nearer one is taken.
    EXPECT_EQ(Application::AssetsFolderFor(root / "build/apps/velmara3d/velmara3d"),
              root / "build/assets");
    // The tools folder does not exist, yet the walk upwards from it still arrives at root.
    EXPECT_EQ(Application::AssetsFolderFor(root / "tools/velmara3d"), root / "assets");
    fs::remove_all(root);
}

TEST(Preferences, PersistsIntsAndStringsAndSetsACorruptFileAside) {
    fs::path dir = fs::temp_directory_path() / ("velmara-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path file = dir / "prefs.json";
    // The folder was just removed, so the store has to create it before its first save can
    // succeed.
    Preferences::Open(file);
    Preferences::SetInt("auto_login", 1);
    Preferences::SetString("alun_1", "abc");
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("auto_login"), 1);
    EXPECT_EQ(Preferences::GetString("alun_1"), "abc");
    // A value of the wrong type gives the caller's default, 7, instead of a conversion or an
    // error.
    EXPECT_EQ(Preferences::GetInt("alun_1", 7), 7) << "a string is not an int";
    Preferences::DeleteKey("alun_1");
    EXPECT_FALSE(Preferences::HasKey("alun_1"));

    WriteFileAtomic(file, "{ not json");
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("auto_login"));
    // The unreadable file is kept under a new name and the store starts empty, so the next SetInt
    // can write a fresh file without overwriting the old content.
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt"));
    Preferences::SetInt("x", 2);
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("x"), 2);
    Preferences::Open({});
    fs::remove_all(dir);
}

namespace {
// The file's permission bits, as `ls -l` shows them in octal.
unsigned ModeOf(const fs::path& file) {
    // The word struct is needed because the function stat has the same name and hides the type.
    struct stat st {};
    // A missing file gives 0, which matches none of the expected modes, so the check fails instead
    // of passing unnoticed.
    if (::stat(file.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}
}  // namespace

// With no umask to hide it, the mode is the one the writer chose: files that
// hold secrets are the owner's alone, also when they replace a readable file.
TEST(Files, SecretFilesAreWrittenForTheirOwnerOnly) {
    fs::path dir = fs::temp_directory_path() / ("velmara-modes-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A common mask of 0077 would turn 0644 into 0600 and make the two kinds of file look alike.
    const mode_t oldMask = ::umask(0);
    const fs::path shared = dir / "shared.json", secret = dir / "secret.json";
    ASSERT_TRUE(WriteFileAtomic(shared, "{}"));
    EXPECT_EQ(ModeOf(shared), 0644u);
    ASSERT_TRUE(WriteFileAtomic(secret, "{}", FileAccess::OwnerOnly));
    EXPECT_EQ(ModeOf(secret), 0600u);
    ASSERT_TRUE(WriteFileAtomic(shared, "{\"password\":1}", FileAccess::OwnerOnly));
    EXPECT_EQ(ModeOf(shared), 0600u) << "a replaced file keeps no mode of the old one";
    EXPECT_EQ(ReadFile(shared), "{\"password\":1}");

    // The preference store keeps the remembered credentials.
    const fs::path prefs = dir / "prefs.json";
    std::ofstream(prefs) << "{}";
    // Sets the readable mode explicitly, so the 0600 seen later must come from the store's own
    // save and not from how the file was first created.
    fs::permissions(prefs, fs::perms(0644));
    Preferences::Open(prefs);
    Preferences::SetString("alup_2", "enciphered");
    EXPECT_EQ(ModeOf(prefs), 0600u);
    Preferences::Open({});
    ::umask(oldMask);
    size_t leftovers = 0;
    for (auto& e : fs::directory_iterator(dir))
        leftovers += e.path().string().find(".tmp") != std::string::npos;
    EXPECT_EQ(leftovers, 0u) << "no temporary file stays behind";
    fs::remove_all(dir);
}
