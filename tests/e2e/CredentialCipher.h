// SPDX-License-Identifier: MIT
#pragma once
// The stored form of remembered credentials, made independently of the
// program: Base64 text of AES-CBC with PKCS#7 padding over the UTF-8 bytes,
// the key being the UTF-8 bytes of the key text (16, 24 or 32 bytes), the
// initialisation vector 16 zero bytes. Lets a test prepare a data folder
// the way an earlier run would have, and read what a run stored.

#include <optional>
#include <string>

namespace velmara_test {

class CredentialCipher {
  public:
    // None when the key text is not 16, 24 or 32 bytes long.
    static std::optional<std::string> Encrypt(const std::string& plain, const std::string& key);
    // None for a key of the wrong length, text that is not Base64 or a
    // cipher text that does not decrypt under the key.
    static std::optional<std::string> Decrypt(const std::string& base64, const std::string& key);
};

}  // namespace velmara_test
