// SPDX-License-Identifier: MIT
// The per-install key of the credential cipher: made once, private, kept, and
// replaced when its file is not a key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "src/accounts/CredentialKey.h"
#include "src/accounts/Encryption.h"

namespace {

namespace fs = std::filesystem;
using Velmara3D::AccountManagement::CredentialKey;
using Velmara3D::AccountManagement::Encryption;

// Gives each test a path of its own and removes whatever stands there, but does not create the
// folder: making it is left to LoadOrCreate.
class CredentialKeyTest : public ::testing::Test {
  protected:
    CredentialKeyTest() {
        folder_ = fs::temp_directory_path() /
                  ("velmara-key-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
    }
    ~CredentialKeyTest() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / CredentialKey::kFileName; }
    // Keeps only the permission bits and drops the file type. The record starts zeroed, so a
    // missing file gives 0 and fails the comparison with 0600.
    unsigned Mode() const {
        struct stat info {};
        ::stat(file().c_str(), &info);
        return info.st_mode & 0777;
    }

    fs::path folder_;
};

TEST_F(CredentialKeyTest, MakesOnePrivateKeyAndKeepsIt) {
    const std::string key = CredentialKey::LoadOrCreate(folder_);
    ASSERT_TRUE(CredentialKey::IsWellFormed(key));
    EXPECT_TRUE(Encryption::IsValidKey(key));
    EXPECT_EQ(Mode(), 0600u);
    EXPECT_EQ(engine::ReadFile(file()), key);
    // The second call finds the file just written and must return the same key, or texts
    // enciphered earlier could no longer be read.
    EXPECT_EQ(CredentialKey::LoadOrCreate(folder_), key);
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename(), CredentialKey::kFileName) << "no temporary file is left";

    fs::remove_all(folder_ / "other");
    EXPECT_NE(CredentialKey::LoadOrCreate(folder_ / "other"), key)
        << "each installation has its own key";
}

TEST_F(CredentialKeyTest, ReplacesAFileThatIsNotAKey) {
    // Four ways to be wrong: empty, too short, the right length with characters that do not
    // belong, and one character too long.
    const std::string bad[] = {"", "short", std::string(CredentialKey::kKeyLength, '*'),
                               std::string(CredentialKey::kKeyLength + 1, 'a')};
    for (const auto& contents : bad) {
        SCOPED_TRACE(contents);
        fs::create_directories(folder_);
        // The folder still holds the good key of the round before, so the file is emptied before
        // the bad contents are written.
        std::ofstream(file(), std::ios::trunc) << contents;
        const std::string key = CredentialKey::LoadOrCreate(folder_);
        EXPECT_TRUE(CredentialKey::IsWellFormed(key));
        EXPECT_EQ(engine::ReadFile(file()), key);
        EXPECT_EQ(Mode(), 0600u);
    }
}

TEST_F(CredentialKeyTest, AKeyReadableByOthersIsMadePrivate) {
    const std::string key = CredentialKey::LoadOrCreate(folder_);
    // This makes the mode 0604. Loading must then narrow it to 0600 and keep the key, since the
    // contents are still well formed.
    fs::permissions(file(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_EQ(CredentialKey::LoadOrCreate(folder_), key);
    EXPECT_EQ(Mode(), 0600u);
}

}  // namespace
