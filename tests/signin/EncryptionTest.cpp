// SPDX-License-Identifier: MIT
// The credential cipher: round trips, agreement with the openssl command line
// for each key size, and what it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "src/accounts/Encryption.h"

namespace {

using Velmara3D::AccountManagement::Encryption;

// Writes the high half of each byte first, so "a", byte 0x61, becomes "61". The loop takes bytes
// as unsigned, because a negative char would index outside the digits.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// What `openssl enc` makes of `plain` under `key` with a zero vector; empty
// when the command cannot run.
std::string OpensslEncrypt(const std::string& plain, const std::string& key) {
    // The key size picks the cipher: 16 bytes give aes-128-cbc, 24 give aes-192-cbc and 32 give
    // aes-256-cbc.
    const std::string cipher = "aes-" + std::to_string(key.size() * 8) + "-cbc";
    // The text stands between single quotes, so callers pass text that has none. printf adds no
    // line end, which would be enciphered too, and -A keeps the base64 on one line so that it
    // compares directly.
    const std::string command = "printf '%s' '" + plain + "' | openssl enc -" + cipher + " -K " +
                                Hex(key) +
                                " -iv 00000000000000000000000000000000 -base64 -A 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// One key for each AES key size: 16, 24 and 32 bytes.
const std::string kKey16 = "0123456789abcdef";
const std::string kKey24 = "0123456789abcdefghijklmn";
const std::string kKey32 = "0123456789abcdefghijklmnopqrstuv";

TEST(Encryption, RoundTripsAndIsTheSameEveryTime) {
    // Length is counted in bytes, not characters: four Chinese characters of three bytes and four
    // digits make 16.
    const std::string keys[] = {kKey16, kKey24, kKey32,
                                "密钥密钥1234"};  // the last: 16 UTF-8 bytes
    // The empty text and the one of exactly 16 bytes are the edges of padding: each gains a whole
    // block of it, so the second becomes 32 bytes, or 44 characters of base64.
    const std::string texts[] = {
        "", "a", "alice", "exactly16bytes!!", "用户名🙂 with spaces", std::string(100, 'x')};
    for (const auto& key : keys) {
        for (const auto& text : texts) {
            SCOPED_TRACE(key + " / " + text);
            const auto once = Encryption::Encrypt(text, key);
            ASSERT_TRUE(once);
            EXPECT_EQ(Encryption::Encrypt(text, key), once)
                << "a fixed vector gives one cipher text";
            EXPECT_NE(*once, text);
            EXPECT_EQ(once->size() % 4, 0u);
            EXPECT_EQ(Encryption::Decrypt(*once, key), text);
        }
    }
}

TEST(Encryption, AgreesWithTheOpensslCommandLine) {
    for (const auto& key : {kKey16, kKey24, kKey32}) {
        for (const std::string text : {"alice", "alice-demo-pass", "exactly16bytes!!"}) {
            SCOPED_TRACE(std::to_string(key.size()) + " / " + text);
            const std::string expected = OpensslEncrypt(text, key);
            // Even an empty text would encipher to one block, so an empty answer means that the
            // command did not work. The test is then skipped, not failed.
            if (expected.empty()) GTEST_SKIP() << "the openssl command is not available";
            EXPECT_EQ(Encryption::Encrypt(text, key), expected);
        }
    }
}

TEST(Encryption, RefusesKeysOfTheWrongLengthAndBrokenCipherTexts) {
    // "alice" fits in one block of 16 bytes, which is 24 characters of base64 ending in "==". With
    // the last four replaced by "AAAA" it has no padding and decodes to 18 bytes.
    const auto good = *Encryption::Encrypt("alice", kKey16);
    // The lengths are 0, 5, 15, 17, 33 and 18 bytes, so both neighbours of 16 and the one above 32
    // are covered. The last key has only six characters but 18 bytes.
    for (const std::string key : {"", "short", "0123456789abcde", "0123456789abcdef0",
                                  "0123456789abcdefghijklmnopqrstuvw", "密钥密钥密钥"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Encryption::Encrypt("alice", key));
        EXPECT_FALSE(Encryption::Decrypt(good, key));
    }
    const std::string broken[] = {
        "",                                         // no block at all
        "not base64!",                              // not the alphabet
        "QUJD",                                     // three bytes: not a whole block
        good.substr(1),                             // length not a multiple of 4
        "=" + good.substr(1),                       // padding in front
        good.substr(0, good.size() - 4) + "AAAA"};  // a damaged last block
    for (const auto& text : broken) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Encryption::Decrypt(text, kKey16));
    }
}

TEST(Encryption, ADifferentKeyOrABadUtf8ResultDoesNotDecipher) {
    const auto cipher = *Encryption::Encrypt("alice-demo-pass", kKey16);
    // The key has a valid length, so the refusal must come from what the deciphering yields. Key
    // and text are fixed, which makes the outcome the same on each run.
    EXPECT_FALSE(Encryption::Decrypt(cipher, "fedcba9876543210"));
    // Encrypt takes any bytes, even ones that are not UTF-8. The check is made on the way back.
    const auto notText = *Encryption::Encrypt(std::string("\xff\xfe\xfd"), kKey16);
    EXPECT_FALSE(Encryption::Decrypt(notText, kKey16)) << "the result must read as UTF-8 text";
}

}  // namespace
