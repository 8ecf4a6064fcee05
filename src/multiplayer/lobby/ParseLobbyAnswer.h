// SPDX-License-Identifier: MIT
#pragma once
// The lobby list's answer from the web API ("game_server/?skip=0&limit=100")
// read into ServerInfo records. Plain functions, any thread.

#include <optional>
#include <string_view>
#include <vector>

#include "src/multiplayer/ServerInfo.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

inline constexpr const char* kServerDetailFailedLog =
    "[LobbyManager.GetLobbyData] 获取服务器详情数据失败";

// The whole answer: an empty list for a status other than 200; nothing (the
// request counts as failed) when the body is not a JSON array; else every
// element that parses, in order, each other one skipped with the error log
// kServerDetailFailedLog. An element parses when it has a numeric "id", a
// "status" object with a numeric "player_count", and "game_time",
// "day_length" and "night_length" that are null or parse (a date and time,
// numbers). Missing or null text keys ("address", "name", "description",
// "admin_id", "status"."state") give ""; a null "game_time" gives
// kEarliestServerTime, a null length 0.
std::optional<std::vector<ServerInfo>> ParseLobbyAnswer(int status, std::string_view body);

// Removes the servers at the head of the list whose status is "stopped", up
// to the first one that is not; later stopped servers stay.
void DropLeadingStopped(std::vector<ServerInfo>& servers);

}  // namespace Velmara3D::Multiplayer::GameServerManagement
