// SPDX-License-Identifier: MIT
#include "tools/webapi-dev/GameServerStore.h"

#include <algorithm>
#include <set>

#include "tools/webapi-dev/ReadJsonFile.h"

namespace webapi_dev {

// Loads the server list from a JSON file, hands out slices of it and replaces a server's status
// when a report arrives. Load builds the list before any sharing; afterwards List and Report take
// the same mutex and return copies, so callers hold no reference into the list. CheckReport has to
// pass before Report, which copies the fields without testing their types.
std::optional<GameServerStore> GameServerStore::Load(const std::string& dataDir,
                                                     std::string* error) {
    const std::string path = dataDir + "/game_servers.json";
    auto json = ReadJsonFile(path, error);
    if (!json) return std::nullopt;
    if (!json->is_array()) {
        *error = path + " must hold a JSON array";
        return std::nullopt;
    }
    GameServerStore store;
    std::set<long long> ids;
    for (std::size_t i = 0; i < json->size(); ++i) {
        const auto& entry = (*json)[i];
        const bool hasId =
            entry.is_object() && entry.contains("id") && entry["id"].is_number_integer();
        // The id is read only if hasId holds. insert yields false for a repeat: with ids 3, 7, 3
        // the load fails at entry 2.
        if (!hasId || !ids.insert(entry["id"].get<long long>()).second) {
            *error = path + " entry " + std::to_string(i) + ": needs a unique integer \"id\"";
            return std::nullopt;
        }
        // Keeps the entire entry, so keys this code never reads still reach the clients.
        store.servers_.push_back(entry);
    }
    return store;
}

// A mutex cannot be moved, so the new store gets its own. The source is not locked, so moving must
// happen before threads use it.
GameServerStore::GameServerStore(GameServerStore&& other) noexcept
    : servers_(std::move(other.servers_)) {}

nlohmann::ordered_json GameServerStore::List(long long skip, long long limit) const {
    std::lock_guard lock(mutex_);
    auto result = nlohmann::ordered_json::array();
    const auto count = static_cast<long long>(servers_.size());
    const long long first = std::clamp(skip, 0LL, count);
    // With 5 servers, skip 3 and limit 10 give first 3 and last 5, so two entries; skip 9 gives 5
    // and 5, an empty array.
    const long long last = std::clamp(first + std::max(limit, 0LL), first, count);
    for (long long i = first; i < last; ++i) result.push_back(servers_[i]);
    return result;
}

std::string GameServerStore::CheckReport(const nlohmann::ordered_json& report) {
    if (!report.is_object()) return "body must be a JSON object";
    auto has = [&](const char* key) { return report.contains(key); };
    // Presence is tested before each read, because operator[] on a const object requires the key
    // to exist.
    if (!has("state") || !report["state"].is_string()) return "\"state\" must be a string";
    if (!has("player_count") || !report["player_count"].is_number_integer() ||
        report["player_count"].get<long long>() < 0) {
        return "\"player_count\" must be an integer >= 0";
    }
    if (!has("game_time") || !(report["game_time"].is_string() || report["game_time"].is_null())) {
        return "\"game_time\" must be a string or null";
    }
    for (const char* key : {"day_length", "night_length"}) {
        if (!has(key) || !report[key].is_number())
            return std::string("\"") + key + "\" must be a number";
    }
    if (has("detail") && !report["detail"].is_string()) return "\"detail\" must be a string";
    return {};
}

std::optional<nlohmann::ordered_json> GameServerStore::Report(
    long long id, const nlohmann::ordered_json& report) {
    std::lock_guard lock(mutex_);
    for (auto& server : servers_) {
        if (server["id"].get<long long>() != id) continue;
        // Built afresh from the listed keys: other keys in the report are dropped, and an earlier
        // "detail" vanishes if the new report has none.
        nlohmann::ordered_json status;
        for (const char* key :
             {"state", "player_count", "game_time", "day_length", "night_length", "detail"}) {
            if (report.contains(key)) status[key] = report[key];
        }
        server["status"] = std::move(status);
        return server;
    }
    return std::nullopt;
}

}  // namespace webapi_dev
