// SPDX-License-Identifier: MIT
#include "tests/e2e/CredentialCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace velmara_test {

namespace {

// Turns credential text into its stored Base64 form and back with OpenSSL. Both directions share
// one cipher routine, and the key's length alone picks the AES variant. Encrypt runs the cipher
// and then encodes; Decrypt undoes the encoding, cuts the bytes that stand for "=" and then runs
// the cipher. A failure in any step comes back as an empty optional.
const EVP_CIPHER* CipherFor(const std::string& key) {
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

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> Run(const std::string& in, const std::string& key, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key);
    if (!cipher) return std::nullopt;
    const unsigned char iv[16] = {};
    Context ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // OpenSSL gets no key length and reads as many bytes as the cipher needs, so the length must
    // have been matched by CipherFor first.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr,
                                  reinterpret_cast<const unsigned char*>(key.data()), iv,
                                  encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Leaves room for the padding block: 20 bytes of plain text become 32, 16 from the update and
    // 16 from the final step.
    std::vector<unsigned char> out(in.size() + 32);
    int n = 0, tail = 0;
    // The final step writes after the n bytes already there. When decrypting it also checks the
    // padding, so a wrong key fails here unless its padding happens to look valid.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n,
                         reinterpret_cast<const unsigned char*>(in.data()), int(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), size_t(n + tail));
}

}  // namespace

std::optional<std::string> CredentialCipher::Encrypt(const std::string& plain,
                                                     const std::string& key) {
    std::optional<std::string> bytes = Run(plain, key, true);
    if (!bytes) return std::nullopt;
    // The extra byte is for the terminating zero that EVP_EncodeBlock writes but does not count:
    // 16 bytes need 25 here, and n is 24.
    std::string text(4 * ((bytes->size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes->data()), int(bytes->size()));
    text.resize(size_t(n));
    return text;
}

std::optional<std::string> CredentialCipher::Decrypt(const std::string& base64,
                                                     const std::string& key) {
    if (base64.empty() || base64.size() % 4 != 0) return std::nullopt;
    std::string bytes(base64.size() / 4 * 3, '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(base64.data()), int(base64.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock keeps the padding's zero bytes; drop one per "=".
    size_t pad = base64.size() - base64.find_last_not_of('=') - 1;
    // 24 characters ending in "==" decode to 18 bytes, of which 16 are real; the cipher would
    // reject 18 as not a whole number of blocks.
    bytes.resize(size_t(n) - pad);
    return Run(bytes, key, false);
}

}  // namespace velmara_test
