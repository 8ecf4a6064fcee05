// SPDX-License-Identifier: MIT
#pragma once
// The key text of the remembered-credentials cipher, one per installation:
// 32 random characters (a 256-bit AES key with 192 bits of chance) kept in
// the file kFileName of the data folder, readable and writable by its owner
// only. It is made on first use; a key file that cannot be read, or whose
// contents are not a key of kKeyLength characters, is replaced by a new key,
// and whatever was enciphered with the old one then no longer deciphers
// (the sign-in dialog treats that as "nothing remembered").
//
// The file is written to a temporary file created 0600, flushed, and then
// linked into place (a first key: never over a key another process has just
// made, which is read instead) or renamed over the bad one. Main thread only.

#include <filesystem>
#include <string>

namespace Velmara3D::AccountManagement {

class CredentialKey {
  public:
    static constexpr const char* kFileName = "credential.key";
    static constexpr size_t kKeyLength = 32;

    // The key of the data folder `folder`, made there when missing or bad.
    // Empty (after logging why) only when no key can be read or written.
    static std::string LoadOrCreate(const std::filesystem::path& folder);
    // The same for engine::Application::persistentDataPath().
    static std::string LoadOrCreate();

    // True when `text` is a key this class makes: kKeyLength characters of
    // the Base64 URL alphabet.
    static bool IsWellFormed(const std::string& text);
};

}  // namespace Velmara3D::AccountManagement
