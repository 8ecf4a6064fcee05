// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace webapi_dev {

// Most tokens kept; the oldest is forgotten when a new one would pass it, so
// a loop of sign-ins cannot grow the server without bound.
inline constexpr std::size_t kMaxTokens = 10000;
// Random bytes per token (hex-encoded, so twice as many characters).
inline constexpr std::size_t kTokenBytes = 32;

// Bearer tokens handed out by "auth/login", in memory only: a restart signs
// everyone out. Safe to use from every server thread. Tokens are secrets:
// nothing here logs them.
class TokenStore {
  public:
    // A fresh random token for the user; nothing when the random source fails.
    std::optional<std::string> Issue(const std::string& userId);
    // The user id of a token, or nothing for an unknown one.
    std::optional<std::string> Find(const std::string& token) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> users_;  // token -> user id
    std::deque<std::string> order_;             // tokens, oldest first
};

}  // namespace webapi_dev
