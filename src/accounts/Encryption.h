// SPDX-License-Identifier: MIT
#pragma once
// The cipher of the remembered sign-in credentials: AES in CBC mode with
// PKCS#7 padding over the UTF-8 bytes of the text, a zero initialisation
// vector, and the UTF-8 bytes of a key text of 16, 24 or 32 bytes as the key
// (AES-128, -192 or -256); the stored form is standard Base64 with padding.
// The fixed vector makes the same text under the same key give the same
// cipher text every time, which is all the store needs (it only has to
// recognise its own values). Stateless; any thread.

#include <optional>
#include <string>
#include <string_view>

namespace Velmara3D::AccountManagement {

class Encryption {
  public:
    // Base64 of the enciphered text; none when the key is not 16, 24 or 32
    // bytes long (or the cipher library fails).
    static std::optional<std::string> Encrypt(std::string_view plainText, std::string_view key);
    // The text back; none for a key of the wrong length, cipher text that is
    // not Base64 or not whole blocks, a padding that does not check (most
    // often a different key), or a result that is not valid UTF-8.
    static std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view key);

    // True when the key text can key the cipher (16, 24 or 32 UTF-8 bytes).
    static bool IsValidKey(std::string_view key);
};

}  // namespace Velmara3D::AccountManagement
