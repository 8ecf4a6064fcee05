// SPDX-License-Identifier: MIT
#pragma once
// The lobby page's list of dedicated game servers. While its object is active
// a step routine waits `refreshLobbyDataRate` real seconds, fetches
// "game_server/?skip=0&limit=100" from the web API (no token), drops the
// stopped servers at the head of the answer and brings the cells in line
// with the rest: one cell per server id, kept across refreshes in the order
// they first appeared. A failed request, an answer that is not a JSON array
// or one slower than kLobbyAnswerWaitSeconds (game time) counts as an empty
// list for that refresh, so the cells go and the next refresh tries again.
// `loadingHolder` is shown while a request runs. One request at a time.
// Scene component; main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/multiplayer/ServerInfo.h"
#include "src/multiplayer/lobby/ServerInfoHolder.h"
#include "src/web/Task.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

inline constexpr const char* kGetGameServersPath = "game_server/?skip={0}&limit={1}";
inline constexpr float kDefaultLobbyRefreshSeconds = 10;
inline constexpr float kMinLobbyRefreshSeconds = 1;
// Game seconds the loop waits for one answer before it shows an empty list.
inline constexpr float kLobbyAnswerWaitSeconds = 5;
inline constexpr const char* kLobbySlowAnswerLog =
    "[LobbyManager.UpdateLobbyLoopCoroutine] 获取服务器列表失败";

class LobbyManager : public engine::Component {
  public:
    std::string GetGameServersPath = kGetGameServersPath;
    float refreshLobbyDataRate = kDefaultLobbyRefreshSeconds;  // raised to 1 when smaller
    std::vector<ServerInfo> currentServersInfo;                 // the list last shown
    std::map<int, engine::Ref<ServerInfoHolder>> _serverInfoHolders;
    std::string serverInfoHolderTemplate;  // runtime template id of one cell
    engine::Ref<engine::Object> serverInfoHolderTransformRoot;
    engine::Ref<engine::Object> loadingHolder;

    // The list from the web API: an empty list for a status other than 200;
    // fails when there is no web API connection, the request fails or the
    // body is not a JSON array.
    ServerConnection::Task<std::vector<ServerInfo>> GetLobbyData();
    // Gives each server's cell its record (a new cell at the end for a new
    // id), removes the cells of ids not in `servers`, rebuilds the layout.
    void UpdateLobbyDisplay(const std::vector<ServerInfo>& servers);

    void OnEnable() override;

  private:
    engine::Routine UpdateLobbyLoopCoroutine();
    void ShowLoading(bool shown);
};

}  // namespace Velmara3D::Multiplayer::GameServerManagement
