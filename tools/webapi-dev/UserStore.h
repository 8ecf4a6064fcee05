// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/webapi-dev/PasswordHash.h"

namespace webapi_dev {

// One account of users.json.
struct DevUser {
    nlohmann::json id;       // as written in the file: a number or a string
    std::string idText;      // the id as text: a number's digits, or the string
    std::string username;    // sign-in name, answered by "user/me"
    std::string nickname;    // display name, answered by "user/{id}"
    std::string avatarPath;  // below the base address, starting with "/"; may be empty
    PasswordRecord password;
};

// The accounts of the data folder, read once at start and never changed, so
// any server thread may read it.
class UserStore {
  public:
    // Reads DIR/users.json: an array of {"id", "username", "nickname",
    // "avatar_path", "password": {"salt", "iterations", "hash"}}. Nothing on a
    // missing or malformed file, a bad entry, or a repeated id or user name;
    // *error says which.
    static std::optional<UserStore> Load(const std::string& dataDir, std::string* error);

    const DevUser* FindByName(const std::string& username) const;
    const DevUser* FindById(const std::string& idText) const;
    std::size_t Count() const { return users_.size(); }

  private:
    std::vector<DevUser> users_;
};

}  // namespace webapi_dev
