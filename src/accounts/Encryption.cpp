// SPDX-License-Identifier: MIT
#include "src/accounts/Encryption.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "engine/net/Utf8.h"

namespace Velmara3D::AccountManagement {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Turns text into AES-CBC cipher text in Base64 and back. Encrypt enciphers and then encodes;
// Decrypt decodes and then deciphers, checking the key length, the Base64 form, whole blocks, the
// padding and finally UTF-8. Run does the cipher work for both directions, and the key's length in
// bytes selects AES-128, AES-192 or AES-256. Failures come back as an empty optional without a
// reason, and nothing is kept between calls.
const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

// Runs the whole input through the cipher in one direction; none on failure
// (for decryption that includes a padding that does not check).
std::optional<std::string> Run(std::string_view input, std::string_view key, bool encrypt) {
    // Must precede the initialisation: OpenSSL gets only a pointer to the key and reads as many
    // bytes as the cipher needs.
    const EVP_CIPHER* cipher = CipherFor(key);
    if (!cipher) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const std::array<unsigned char, 16> iv{};
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so one extra block is enough: 5 bytes become 16, and 16 become
    // 32.
    std::string out(input.size() + 16, '\0');
    int written = 0;
    int tail = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // Writes the last block behind what the update produced. Enciphering 20 bytes gives 16 from
    // the update and 16 here, so the text is cut to 32 below.
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

std::string ToBase64(std::string_view bytes) {
    // Rounds up to groups of three bytes, four characters each, plus one for the zero byte
    // EVP_EncodeBlock appends. 16 bytes need 24 + 1; the returned 24 leaves that zero out.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// Leaves out '=', so a padding sign anywhere but in the counted end is refused.
bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Strict standard Base64: length a multiple of 4, padding only at the end.
std::optional<std::string> FromBase64(std::string_view text) {
    // Empty text passes and decodes to an empty string; Decrypt turns that away.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // Counts two signs at most; in "A===" the third is then caught by the loop below.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    // Needed before decoding, because EVP_DecodeBlock itself tolerates white space around the
    // text.
    for (size_t i = 0; i + padding < text.size(); ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;
    // Four characters give three bytes. "QUI=" decodes to 3 bytes including one zero for the
    // padding, and is cut to 2, "AB".
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace

bool Encryption::IsValidKey(std::string_view key) { return CipherFor(key) != nullptr; }

std::optional<std::string> Encryption::Encrypt(std::string_view plainText, std::string_view key) {
    // Empty text still yields a full block of padding, so the result is never empty.
    auto bytes = Run(plainText, key, true);
    if (!bytes) return std::nullopt;
    return ToBase64(*bytes);
}

std::optional<std::string> Encryption::Decrypt(std::string_view cipherText, std::string_view key) {
    if (!IsValidKey(key)) return std::nullopt;
    auto bytes = FromBase64(cipherText);
    // Padded cipher text is at least one block and always whole blocks, so other lengths are cut
    // off or foreign.
    if (!bytes || bytes->empty() || bytes->size() % 16 != 0) return std::nullopt;
    auto plain = Run(*bytes, key, false);
    // A wrong key can by chance leave valid padding; bytes that are not UTF-8 then count as a
    // failure too.
    if (!plain || !engine::net::IsValidUtf8(*plain)) return std::nullopt;
    return plain;
}

}  // namespace Velmara3D::AccountManagement
