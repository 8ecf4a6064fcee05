// SPDX-License-Identifier: MIT
// The player state: the local player's mode path, root first, with each
// mode's own state, as indented JSON text held in memory across one change
// of network mode.

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "src/modes/ModesManager.h"

namespace Velmara3D::Modes {

// Turns the local player's mode path into JSON text and back. Saving walks ModePath in order and
// skips empty places; restoring walks the array in the same order, queues each known mode's state
// and asks the server for that mode.
std::string ModesManager::SerializePlayerState() {
    if (!isLocalPlayer()) {
        engine::Log::Warning("[ModesManager.SerializePlayerState] 仅本地玩家可以序列化模式状态");
        return "";
    }
    nlohmann::ordered_json states = nlohmann::ordered_json::array();
    for (size_t i = 0; i < ModePath.size(); ++i) {
        Mode* m = ModeAt(i);
        if (!m) continue;
        nlohmann::ordered_json entry;
        entry["modeId"] = m->modeId;
        std::optional<std::string> state = m->SerializeModeState();
        // The mode's state goes in as a JSON string, not as nested JSON; null marks a mode that
        // gave no state.
        entry["modeState"] = state ? nlohmann::ordered_json(*state) : nlohmann::ordered_json(nullptr);
        states.push_back(std::move(entry));
    }
    return states.dump(2);
}

size_t ModesManager::DeserializePlayerState(const std::string& serializedState) {
    if (!isLocalPlayer()) {
        engine::Log::Warning("[ModesManager.DeserializePlayerState] Only the local player can restore mode states.");
        return 0;
    }
    // Bad text or a non-array throws here, before any state is queued or command sent.
    nlohmann::json states = nlohmann::json::parse(serializedState);  // throws on bad text
    if (!states.is_array()) throw std::invalid_argument("a player state must be a JSON array");
    size_t entered = 0;
    for (auto& element : states) {
        if (!element.is_object() || !element.contains("modeId") || !element["modeId"].is_string()) continue;
        const ModeTemplate* t = FindTemplate(element["modeId"].get<std::string>());
        if (!t) continue;
        std::optional<std::string> state;
        // A null or non-string state does not drop the entry: the mode is still requested, with no
        // state.
        if (auto it = element.find("modeState"); it != element.end() && it->is_string()) state = it->get<std::string>();
        pendingModeStates_.push_back({t->modeId, std::move(state)});
        SendCommand(kServerSpawnShadowPlayer, t->modeId);
        // Counts requests sent, not modes already running: three entries with one unknown id give
        // 2.
        ++entered;
    }
    return entered;
}

}  // namespace Velmara3D::Modes
