// SPDX-License-Identifier: MIT
#include "tools/webapi-dev/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "tools/webapi-dev/Hex.h"

namespace webapi_dev {

namespace {
// Derives, checks and stores salted password hashes. Hashing, verifying and the timing run all go
// through Derive, so they share one algorithm and output length. A record carries its own salt and
// round count, which lets VerifyPassword repeat the exact derivation; the JSON functions convert
// the record to and from text.
std::optional<std::vector<std::uint8_t>> Derive(std::string_view password,
                                                const std::vector<std::uint8_t>& salt,
                                                int iterations) {
    std::vector<std::uint8_t> out(kHashBytes);
    const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                     salt.data(), static_cast<int>(salt.size()), iterations,
                                     EVP_sha256(), static_cast<int>(out.size()), out.data());
    if (ok != 1) return std::nullopt;
    return out;
}
}  // namespace

std::optional<PasswordRecord> HashPassword(std::string_view password, int iterations) {
    PasswordRecord record;
    // Stored with the hash, so old records still verify if the default count changes.
    record.iterations = iterations;
    record.salt.resize(kSaltBytes);
    if (RAND_bytes(record.salt.data(), static_cast<int>(record.salt.size())) != 1) {
        return std::nullopt;
    }
    auto hash = Derive(password, record.salt, iterations);
    if (!hash) return std::nullopt;
    record.hash = std::move(*hash);
    return record;
}

bool VerifyPassword(std::string_view password, const PasswordRecord& record) {
    auto hash = Derive(password, record.salt, record.iterations);
    // Sizes must match first, as the comparison reads that many bytes from both buffers. A failed
    // derivation counts as a wrong password.
    if (!hash || hash->size() != record.hash.size()) return false;
    return CRYPTO_memcmp(hash->data(), record.hash.data(), hash->size()) == 0;
}

void BurnPasswordTime(std::string_view password) {
    // Built once, on the first call; initialising a local static is thread-safe.
    static const std::vector<std::uint8_t> salt(kSaltBytes, 0);
    (void)Derive(password, salt, kPasswordIterations);
}

nlohmann::json ToJson(const PasswordRecord& record) {
    return {{"salt", ToHex(record.salt)},
            {"iterations", record.iterations},
            {"hash", ToHex(record.hash)}};
}

std::optional<PasswordRecord> PasswordRecordFromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto salt = json.find("salt");
    const auto iterations = json.find("iterations");
    const auto hash = json.find("hash");
    if (salt == json.end() || !salt->is_string() || iterations == json.end() ||
        !iterations->is_number_integer() || hash == json.end() || !hash->is_string()) {
        return std::nullopt;
    }
    const auto rounds = iterations->get<long long>();
    // Checked while still a long long, so the later cast to int cannot lose digits.
    if (rounds < kMinPasswordIterations || rounds > kMaxPasswordIterations) return std::nullopt;
    auto saltBytes = FromHex(salt->get<std::string>());
    auto hashBytes = FromHex(hash->get<std::string>());
    // Salts of 8 bytes or more are accepted, though new ones have 16. The hash must be exactly 32
    // bytes, or 64 hex digits.
    if (!saltBytes || saltBytes->size() < 8 || !hashBytes || hashBytes->size() != kHashBytes) {
        return std::nullopt;
    }
    return PasswordRecord{std::move(*saltBytes), static_cast<int>(rounds), std::move(*hashBytes)};
}

}  // namespace webapi_dev
