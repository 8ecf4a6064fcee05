// SPDX-License-Identifier: MIT
#include "tools/webapi-dev/UserStore.h"

#include "tools/webapi-dev/ReadJsonFile.h"

namespace webapi_dev {

namespace {

// Nothing means the entry is bad, while an empty string means an optional field is absent or null.
// A value of another type is bad even when the field is optional.
std::optional<std::string> StringField(const nlohmann::ordered_json& entry, const char* key,
                                       bool required) {
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) {
        if (required) return std::nullopt;
        return std::string();
    }
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<DevUser> ParseUser(const nlohmann::ordered_json& entry, std::string* why) {
    DevUser user;
    if (!entry.is_object()) {
        *why = "not an object";
        return std::nullopt;
    }
    auto id = entry.find("id");
    // Floating-point ids such as 7.0 are refused. The integer 7 and the string "7" both become the
    // text "7", so they count as the same id.
    if (id != entry.end() && id->is_number_integer()) {
        user.idText = std::to_string(id->get<long long>());
    } else if (id != entry.end() && id->is_string() && !id->get<std::string>().empty()) {
        user.idText = id->get<std::string>();
    } else {
        *why = "\"id\" must be an integer or a non-empty string";
        return std::nullopt;
    }
    // Going through text converts the ordered value to a plain json one and keeps whether the id
    // was a number or a string.
    user.id = nlohmann::json::parse(id->dump());
    auto username = StringField(entry, "username", true);
    auto nickname = StringField(entry, "nickname", false);
    auto avatar = StringField(entry, "avatar_path", false);
    // All three are tested before being dereferenced below. An empty user name is refused too,
    // while an empty nickname or avatar path is accepted.
    if (!username || username->empty() || !nickname || !avatar) {
        *why = "\"username\", \"nickname\" or \"avatar_path\" is not a string";
        return std::nullopt;
    }
    user.username = *username;
    // A missing, null or empty nickname falls back to the user name.
    user.nickname = nickname->empty() ? *username : *nickname;
    user.avatarPath = *avatar;
    auto password = entry.find("password");
    // A missing password takes the same error path as a malformed one, so no account loads without
    // a valid record.
    auto record = password == entry.end()
                      ? std::nullopt
                      : PasswordRecordFromJson(nlohmann::json::parse(password->dump()));
    if (!record) {
        *why = "\"password\" is not a valid {salt, iterations, hash} record";
        return std::nullopt;
    }
    user.password = std::move(*record);
    return user;
}

}  // namespace

std::optional<UserStore> UserStore::Load(const std::string& dataDir, std::string* error) {
    const std::string path = dataDir + "/users.json";
    auto json = ReadJsonFile(path, error);
    if (!json) return std::nullopt;
    if (!json->is_array()) {
        *error = path + " must hold a JSON array";
        return std::nullopt;
    }
    UserStore store;
    for (std::size_t i = 0; i < json->size(); ++i) {
        std::string why;
        auto user = ParseUser((*json)[i], &why);
        // Compares with the entries accepted so far, so the later of two duplicates is the one
        // reported. With id 7 in entries 0 and 2, the message names entry 2, counting from zero.
        // The pointers found here are only tested, since the push_back below may move the
        // accounts.
        if (user && (store.FindById(user->idText) || store.FindByName(user->username))) {
            why = "repeats an id or user name";
            user.reset();
        }
        if (!user) {
            *error = path + " entry " + std::to_string(i) + ": " + why;
            return std::nullopt;
        }
        store.users_.push_back(std::move(*user));
    }
    return store;
}

// The match is exact, including upper and lower case. The result points into the store, which
// keeps ownership, and is null for an unknown name.
const DevUser* UserStore::FindByName(const std::string& username) const {
    for (const DevUser& user : users_) {
        if (user.username == username) return &user;
    }
    return nullptr;
}

// Compares the text form, so callers can pass an id taken from a URL without knowing whether the
// file holds a number or a string.
const DevUser* UserStore::FindById(const std::string& idText) const {
    for (const DevUser& user : users_) {
        if (user.idText == idText) return &user;
    }
    return nullptr;
}

}  // namespace webapi_dev
