// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace webapi_dev {

// PBKDF2-HMAC-SHA256 rounds for new hashes. About a quarter of a second per
// sign-in on a desktop, which makes guessing slow and costs a dev server little.
inline constexpr int kPasswordIterations = 310000;
// Accepted round counts when reading users.json.
inline constexpr int kMinPasswordIterations = 10000;
inline constexpr int kMaxPasswordIterations = 10000000;
inline constexpr std::size_t kSaltBytes = 16;
inline constexpr std::size_t kHashBytes = 32;

// A salted password hash as kept in users.json:
// {"salt": hex, "iterations": n, "hash": hex}.
struct PasswordRecord {
    std::vector<std::uint8_t> salt;
    int iterations = kPasswordIterations;
    std::vector<std::uint8_t> hash;
};

// Hashes a password under a fresh random salt. Nothing when the system's
// random source or OpenSSL fails.
std::optional<PasswordRecord> HashPassword(std::string_view password,
                                           int iterations = kPasswordIterations);

// True when the password gives the record's hash; compares in constant time.
bool VerifyPassword(std::string_view password, const PasswordRecord& record);

// Runs one full hash on a fixed record so that a sign-in with an unknown user
// name takes as long as one with a wrong password.
void BurnPasswordTime(std::string_view password);

nlohmann::json ToJson(const PasswordRecord& record);
// Nothing for a record with missing keys, bad hex, a salt or hash of the wrong
// length, or a round count outside the accepted range.
std::optional<PasswordRecord> PasswordRecordFromJson(const nlohmann::json& json);

}  // namespace webapi_dev
