// SPDX-License-Identifier: MIT
#include "tools/webapi-dev/TokenStore.h"

#include <openssl/rand.h>

#include <vector>

#include "tools/webapi-dev/Hex.h"

namespace webapi_dev {

std::optional<std::string> TokenStore::Issue(const std::string& userId) {
    std::vector<std::uint8_t> bytes(kTokenBytes);
    // RAND_bytes reports success only with 1. It runs before the lock is taken, so other threads
    // wait only for the map work.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
    std::string token = ToHex(bytes);
    std::lock_guard lock(mutex_);
    // Both containers hold the same tokens, so the oldest leaves both before the new one enters
    // and neither passes kMaxTokens.
    if (order_.size() >= kMaxTokens) {
        users_.erase(order_.front());
        order_.pop_front();
    }
    users_[token] = userId;
    order_.push_back(token);
    return token;
}

std::optional<std::string> TokenStore::Find(const std::string& token) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(token);
    if (it == users_.end()) return std::nullopt;
    return it->second;
}

}  // namespace webapi_dev
