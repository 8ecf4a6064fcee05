// SPDX-License-Identifier: MIT
#include "src/multiplayer/lobby/LobbyManager.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/LayoutRebuilder.h"
#include "src/multiplayer/lobby/ParseLobbyAnswer.h"
#include "src/ui/localization/FormatText.h"
#include "src/web/ServerConnectionManager.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

using ServerConnection::Task;

// Keeps the cells of the server list in step with the web lobby. Enabling starts a loop that
// waits, fetches through GetLobbyData and passes the result to UpdateLobbyDisplay, which updates,
// adds and removes cells by server id. _serverInfoHolders carries the cells from one round to the
// next. The fetch is a polled task, so the loop can give up on it at a deadline.
Task<std::vector<ServerInfo>> LobbyManager::GetLobbyData() {
    auto* web = ServerConnection::ServerConnectionManager::Instance;
    if (!web) return Task<std::vector<ServerInfo>>::Failed("there is no web API connection in this scene");
    const std::string url =
        web->rootServerPath + UI::Basic::Localization::FormatText(GetGameServersPath, {"0", "100"});
    Task<ServerConnection::Response> response = web->SendGetRequestAsync(url, false);
    // The response is captured by value because the polling goes on after this method has
    // returned. Each poll leaves the state untouched until the response is done, then fails or
    // completes it.
    return Task<std::vector<ServerInfo>>::Polled([response](Task<std::vector<ServerInfo>>::State& state) {
        if (!response.done()) return;
        if (response.failed()) return state.Fail(response.error());
        const ServerConnection::Response& r = response.result();
        auto servers = ParseLobbyAnswer(r.responseCode, r.responseBody.value_or(""));
        if (!servers) return state.Fail("the lobby answer is not a JSON array");
        state.Complete(std::move(*servers));
    });
}

void LobbyManager::UpdateLobbyDisplay(const std::vector<ServerInfo>& servers) {
    engine::Object* root = serverInfoHolderTransformRoot.get();
    std::set<int> listed;
    for (const ServerInfo& s : servers) {
        listed.insert(s.id);
        // With cells for 1, 2 and 3 and a list of 2, 3 and 4, this loop refreshes 2 and 3 and
        // creates 4, and the removal below drops 1. An id whose cell no longer exists gets a new
        // one.
        auto it = _serverInfoHolders.find(s.id);
        if (it != _serverInfoHolders.end() && it->second) {
            it->second->serverInfo = s;
            continue;
        }
        engine::Object* cell = runtime().Instantiate(serverInfoHolderTemplate, root);
        ServerInfoHolder* holder = cell ? cell->GetComponent<ServerInfoHolder>() : nullptr;
        // A cell without a holder is destroyed and not recorded, so the next refresh tries that
        // server again.
        if (!holder) {
            engine::Log::Error("[LobbyManager] The cell template \"" + serverInfoHolderTemplate +
                               "\" makes no ServerInfoHolder.");
            if (cell) runtime().Destroy(cell);
            continue;
        }
        holder->serverInfo = s;
        _serverInfoHolders[s.id] = holder;
    }
    // Ids are collected first because erasing from the map while iterating over it would
    // invalidate the iterator in use.
    std::vector<int> gone;
    for (const auto& [id, holder] : _serverInfoHolders)
        if (!listed.count(id) || !holder) gone.push_back(id);
    for (int id : gone) {
        if (ServerInfoHolder* holder = _serverInfoHolders[id].get()) {
            engine::Object& cell = holder->object();
            // Out of the layout at once; destroyed at the end of the frame.
            cell.SetActive(false);
            cell.SetParent(nullptr, false);
            runtime().Destroy(&cell);
        }
        _serverInfoHolders.erase(id);
    }
    // Done once, after all cells have been added and removed.
    if (root) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
}

void LobbyManager::OnEnable() { StartRoutine(UpdateLobbyLoopCoroutine()); }

void LobbyManager::ShowLoading(bool shown) {
    if (engine::Object* o = loadingHolder.get()) o->SetActive(shown);
}

engine::Routine LobbyManager::UpdateLobbyLoopCoroutine() {
    while (true) {
        // Checked every round, so a rate lowered while the loop runs is raised to the minimum as
        // well.
        if (refreshLobbyDataRate < kMinLobbyRefreshSeconds) refreshLobbyDataRate = kMinLobbyRefreshSeconds;
        co_await engine::RealSeconds(refreshLobbyDataRate);
        ShowLoading(true);
        Task<std::vector<ServerInfo>> task = GetLobbyData();
        const double deadline = runtime().time().time + kLobbyAnswerWaitSeconds;
        engine::Runtime* rt = &runtime();
        // The task is captured by value and ends the wait on success, failure or the deadline. An
        // answer that comes after the deadline is not used, since the next round starts a task of
        // its own.
        auto answeredOrLate = [task, deadline, rt] { return task.done() || rt->time().time >= deadline; };
        co_await engine::Until(answeredOrLate);
        // Stays empty after a failure or a late answer, so that round removes every cell instead
        // of leaving old servers on show.
        std::vector<ServerInfo> servers;
        if (task.failed()) {
            engine::Log::Error("[LobbyManager.UpdateLobbyLoopCoroutine] " + task.error());
        } else if (task.succeeded()) {
            servers = task.result();
        } else {
            engine::Log::Warning(kLobbySlowAnswerLog);
        }
        DropLeadingStopped(servers);
        currentServersInfo = servers;
        UpdateLobbyDisplay(currentServersInfo);
        ShowLoading(false);
    }
}

}  // namespace Velmara3D::Multiplayer::GameServerManagement
