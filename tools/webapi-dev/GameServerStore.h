// SPDX-License-Identifier: MIT
#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace webapi_dev {

// Most servers answered by one lobby request.
inline constexpr int kMaxLobbyLimit = 1000;

// The game servers of the lobby list. Read from DIR/game_servers.json at
// start; status reports replace a server's "status" in memory only. Safe to
// use from every server thread.
//
// A server is {"id": int, "admin_id", "name", "description", "address":
// "host:port", "status": {"state", "player_count", "game_time",
// "day_length", "night_length"}}.
class GameServerStore {
  public:
    // Nothing on a missing or malformed file, an entry without an integer
    // "id", or a repeated id; *error says which.
    static std::optional<GameServerStore> Load(const std::string& dataDir, std::string* error);

    GameServerStore() = default;
    GameServerStore(GameServerStore&& other) noexcept;

    // Servers [skip, skip + limit) in file order, as a JSON array.
    nlohmann::ordered_json List(long long skip, long long limit) const;

    // Stores a status report for server `id`: "state" (string),
    // "player_count" (integer >= 0), "game_time" (string or null),
    // "day_length" and "night_length" (numbers) and "detail" (string,
    // optional). Returns the updated server, nothing for an unknown id.
    // The report must have been checked with CheckReport first.
    std::optional<nlohmann::ordered_json> Report(long long id,
                                                 const nlohmann::ordered_json& report);

    // Empty text when the body is a well-formed report, else the reason.
    static std::string CheckReport(const nlohmann::ordered_json& report);

  private:
    mutable std::mutex mutex_;
    std::vector<nlohmann::ordered_json> servers_;
};

}  // namespace webapi_dev
